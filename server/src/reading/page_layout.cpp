/*
 * Turns words with boxes into text whose columns mirror their printed positions. Each page is
 * handled alone: boxes without area are dropped, the median character width and word height become
 * its units, words are grouped into segments and segments into lines, and each line is then padded
 * with spaces. Distances are judged against those units, so points and pixels go through the same
 * code.
 */
#include "reading/page_layout.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace vts::reading {

namespace {

// UTF-8 continuation bytes (10xxxxxx) are skipped, so "në" is three bytes long but counts as 2
// columns.
std::size_t codePoints(const std::string& text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// For an even count this is the upper middle value: {1, 2, 3, 4} gives 3. It works on a copy
// because nth_element reorders the values.
double median(std::vector<double> values, double fallback) {
  if (values.empty()) return fallback;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

struct Line {
  double centre = 0;
  double height = 0;
  std::vector<const Word*> words;
};

std::string layoutPage(const PageWords& page) {
  std::vector<const Word*> words;
  std::vector<double> widths;
  std::vector<double> heights;
  for (const Word& word : page) {
    if (word.text.empty() || word.right <= word.left || word.bottom <= word.top) continue;
    words.push_back(&word);
    const std::size_t length = codePoints(word.text);
    // Only words of two or more characters shape the width; a page of single characters falls back
    // to 1.0.
    if (length >= 2) widths.push_back((word.right - word.left) / static_cast<double>(length));
    heights.push_back(word.bottom - word.top);
  }
  if (words.empty()) return {};
  const double charWidth = std::max(median(widths, 1.0), 1e-6);
  const double wordHeight = median(heights, 1.0);

  // Segments: the words of one line as OCR found it (it follows a slanted
  // line), or single words. Lines: segments whose vertical centres lie within
  // half a word's height.
  std::vector<Line> segments;
  // Maps an OCR line number to its segment; words whose line is unknown get a segment each.
  std::map<int, std::size_t> segmentOfLine;
  for (const Word* word : words) {
    std::size_t index = segments.size();
    if (word->line >= 0) {
      const auto [found, added] = segmentOfLine.emplace(word->line, segments.size());
      index = found->second;
      if (!added) {
        segments[index].words.push_back(word);
        continue;
      }
    }
    segments.push_back({0, 0, {word}});
  }
  for (Line& segment : segments) {
    double sum = 0;
    for (const Word* word : segment.words) sum += (word->top + word->bottom) / 2;
    segment.centre = sum / static_cast<double>(segment.words.size());
  }
  // The grouping below compares a segment with the last line only, so segments must come from top
  // to bottom.
  std::sort(segments.begin(), segments.end(), [](const Line& a, const Line& b) { return a.centre < b.centre; });
  std::vector<Line> lines;
  for (Line& segment : segments) {
    if (lines.empty() || segment.centre - lines.back().centre > wordHeight * 0.5) {
      lines.push_back({segment.centre, 0, {}});
    }
    Line& line = lines.back();
    const auto before = static_cast<double>(line.words.size());
    const auto added = static_cast<double>(segment.words.size());
    // The mean is weighted by words: a line of 3 words at 100 joined by 1 word at 104 moves to
    // 101.
    line.centre = (line.centre * before + segment.centre * added) / (before + added);
    line.words.insert(line.words.end(), segment.words.begin(), segment.words.end());
  }

  double left = words.front()->left;
  for (const Word* word : words) left = std::min(left, word->left);

  std::string text;
  double previousCentre = lines.front().centre;
  for (Line& line : lines) {
    // A gap of more than a line between two lines stays visible as an empty line.
    if (line.centre - previousCentre > wordHeight * 2.2) text += '\n';
    previousCentre = line.centre;
    std::sort(line.words.begin(), line.words.end(), [](const Word* a, const Word* b) { return a->left < b->left; });
    std::string row;
    std::size_t column = 0;
    double previousRight = 0;
    bool first = true;
    for (const Word* word : line.words) {
      const auto wanted = static_cast<std::size_t>(std::max(0.0, std::round((word->left - left) / charWidth)));
      std::size_t spaces = 0;
      if (first) {
        spaces = wanted;
      } else if (word->left - previousRight < charWidth * 1.1) {
        spaces = 1;  // a space within a phrase
      } else {
        // With a character width of 6, a word 60 right of the margin wants column 10; after a row
        // of 2 characters that is 8 spaces. A row already past the wanted column still gets 2, so
        // the gap stays a column break.
        spaces = std::max<std::size_t>(2, wanted > column ? wanted - column : 0);
      }
      row.append(spaces, ' ');
      row += word->text;
      column += spaces + codePoints(word->text);
      previousRight = word->right;
      first = false;
    }
    text += row;
    text += '\n';
  }
  return text;
}

}  // namespace

std::string layoutText(const std::vector<PageWords>& pages) {
  std::string text;
  for (const PageWords& page : pages) {
    if (!text.empty()) text += '\n';
    text += layoutPage(page);
  }
  return text;
}

}  // namespace vts::reading
