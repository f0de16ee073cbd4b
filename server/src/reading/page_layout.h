#pragma once

#include <string>
#include <vector>

namespace vts::reading {

// A word found on a page, with its box in the page's own units (points of a
// PDF page, pixels of an image), y growing downwards.
struct Word {
  std::string text;  // UTF-8
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  // The printed line the reader found the word on (OCR); -1 when unknown.
  int line = -1;
};

using PageWords = std::vector<Word>;

// The pages as plain text that keeps the printed layout: one text line per
// printed line, each word at the column its position gives, so that columns
// of a table or two blocks side by side stay apart by two spaces or more.
// Pages follow each other with one blank line between them.
std::string layoutText(const std::vector<PageWords>& pages);

}  // namespace vts::reading
