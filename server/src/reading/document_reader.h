#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "reading/page_layout.h"

namespace vts::reading {

// The kinds of file an invoice is read from.
enum class MediaType { pdf, jpeg, png, webp };

// The media type of a name ("application/pdf", "image/jpeg", "image/png",
// "image/webp"); false for any other.
bool mediaTypeOf(std::string_view name, MediaType& type);

// A file that cannot be read: not of its type, damaged, encrypted or beyond
// the bounds. The message is shown to the user as it stands.
class DocumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What one read may cost.
struct ReadBounds {
  int textPages = 20;           // PDF pages whose text layer is read
  int scannedPages = 3;         // PDF pages without text that are rendered and read by OCR
  long long imagePixels = 40'000'000;  // largest image (or rendered page) decoded
  int imageSide = 12'000;       // longest side of a decoded image
  int ocrSide = 3'500;          // images are scaled down to this longest side before OCR
  int ocrMilliseconds = 30'000;  // OCR time of the whole file
};

struct DocumentWords {
  std::vector<PageWords> pages;
  bool ocr = false;  // read from page images rather than a text layer
};

// The words of a file, kept in memory throughout: the text layer of a PDF,
// or OCR of its rendered pages when it has none (a scan), or OCR of a photo.
DocumentWords readDocument(const std::string& bytes, MediaType type, const ReadBounds& bounds = {});

}  // namespace vts::reading
