/*
 * Turns the bytes of a PDF or a picture into words with their positions, page by page.
 * readDocument checks that the content fits the declared type, then sends a PDF to readPdf and a
 * picture to readImage. A picture, and a PDF with too little text of its own, goes through
 * ocrWords, which prepares the image, runs the calling thread's OCR engine and stops at a deadline
 * shared by the whole file. Input that cannot be read ends in DocumentError, while lack of memory
 * or of OCR language data leaves as another exception.
 */
#include "reading/document_reader.h"

#include <leptonica/allheaders.h>
#include <omp.h>
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>
#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <memory>
#include <mutex>
#include <new>

namespace vts::reading {

namespace {

// The languages of the invoices read here: Albanian, Serbian (Latin), English.
constexpr const char* kOcrLanguages = "sqi+srp_latn+eng";
// A PDF whose pages carry fewer letters than this has no usable text layer.
constexpr std::size_t kLeastTextLetters = 40;
// The largest page a PDF may describe: 200 inches a side.
constexpr double kLargestPagePoints = 14'400;

// These settings hold for the whole process, so the once_flag applies them a single time even when
// several threads start reading together. With the messages off, the callers below depend on
// return values to notice a failure.
void quietLibraries() {
  static std::once_flag once;
  std::call_once(once, [] {
    poppler::set_debug_error_function([](const std::string&, void*) {}, nullptr);
    setMsgSeverity(L_SEVERITY_NONE);
  });
}

bool startsWith(const std::string& bytes, std::string_view prefix) {
  return bytes.size() >= prefix.size() && std::string_view(bytes).substr(0, prefix.size()) == prefix;
}

bool contentMatches(const std::string& bytes, MediaType type) {
  switch (type) {
    case MediaType::pdf:
      // find gives npos, the largest size_t, when the marker is absent, so one comparison rejects
      // both a missing marker and one that starts too late. Up to 1023 other bytes may stand
      // before it.
      return bytes.find("%PDF-") < 1024;
    case MediaType::jpeg:
      return startsWith(bytes, "\xFF\xD8\xFF");
    case MediaType::png:
      return startsWith(bytes, "\x89PNG\r\n\x1A\n");
    case MediaType::webp:
      // RIFF is a container that other formats, such as WAV, use too; bytes 4 to 7 hold a size and
      // the format's name follows at 8. The length test comes first because compare throws when
      // its position lies past the end.
      return startsWith(bytes, "RIFF") && bytes.size() >= 12 && bytes.compare(8, 4, "WEBP") == 0;
  }
  return false;
}

const char* typeName(MediaType type) {
  switch (type) {
    case MediaType::pdf:
      return "a PDF document";
    case MediaType::jpeg:
      return "a JPEG image";
    case MediaType::png:
      return "a PNG image";
    case MediaType::webp:
      return "a WEBP image";
  }
  return "";
}

struct PixDeleter {
  // pixDestroy takes the address of a pointer and nulls it; here it gets the address of the
  // parameter, a copy of the pointer that unique_ptr is giving up.
  void operator()(PIX* pix) const { pixDestroy(&pix); }
};
using PixPtr = std::unique_ptr<PIX, PixDeleter>;

// One OCR engine per worker thread, loaded on its first read.
tesseract::TessBaseAPI& ocrEngine() {
  thread_local std::unique_ptr<tesseract::TessBaseAPI> engine;
  if (!engine) {
    auto made = std::make_unique<tesseract::TessBaseAPI>();
    if (made->Init(nullptr, kOcrLanguages, tesseract::OEM_LSTM_ONLY) != 0) {
      throw std::runtime_error("the OCR language data is not installed");
    }
    // The engine is stored only after Init has succeeded. After a failure the slot is still empty,
    // so the thread's next read tries again instead of using an engine without languages.
    engine = std::move(made);
  }
  return *engine;
}

// A point in time on the steady clock, which changes to the system time do not move. One object is
// passed to the OCR of each page of a file, so a slow first page leaves less for the next; left()
// stops at 0 and is never negative.
class Deadline {
 public:
  explicit Deadline(int milliseconds)
      : end_(std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds)) {}
  int left() const {
    const auto rest =
        std::chrono::duration_cast<std::chrono::milliseconds>(end_ - std::chrono::steady_clock::now()).count();
    return static_cast<int>(std::clamp<long long>(rest, 0, INT_MAX));
  }

 private:
  std::chrono::steady_clock::time_point end_;
};

// A picture the image library gave nothing for: out of memory when it says
// so (the reader's address space is bounded), else not a picture it reads.
[[noreturn]] void undecodable() {
  // errno tells the two cases apart only if the caller set it to 0 just before the library call,
  // as prepared and readImage do; successful calls do not reset it.
  if (errno == ENOMEM) throw std::bad_alloc();
  throw DocumentError("The image could not be decoded");
}

// Grey, straightened and of a size OCR reads well.
PixPtr prepared(PIX* source, const ReadBounds& bounds) {
  errno = 0;
  PixPtr grey(pixConvertTo8(source, 0));
  if (!grey) undecodable();
  const int side = std::max(pixGetWidth(grey.get()), pixGetHeight(grey.get()));
  // The scale brings the longest side to the bound: 7000 pixels with a bound of 3500 gives 0.5. If
  // scaling fails, the unscaled image is used, so this step cannot lose a page.
  if (side > bounds.ocrSide) {
    const float scale = static_cast<float>(bounds.ocrSide) / static_cast<float>(side);
    PixPtr scaled(pixScaleGrayLI(grey.get(), scale, scale));
    if (scaled) grey = std::move(scaled);
  } else if (side < 1200) {
    PixPtr scaled(pixScaleGrayLI(grey.get(), 2.0f, 2.0f));
    if (scaled) grey = std::move(scaled);
  }
  // The slant of the text lines, found without the specks a photo carries.
  PixPtr binary(pixConvertTo1(grey.get(), 130));
  // Only marks at least 3 pixels wide or 3 pixels high are kept. This black and white copy serves
  // to measure the angle; the rotation below works on the grey image, so OCR still sees all its
  // shades.
  PixPtr marks(binary ? pixSelectBySize(binary.get(), 3, 3, 8, L_SELECT_IF_EITHER, L_SELECT_IF_GTE, nullptr)
                      : nullptr);
  l_float32 angle = 0;
  l_float32 confidence = 0;
  // A low confidence or an angle under a tenth of a degree leaves the image as it is. pixFindSkew
  // gives degrees and pixRotate wants radians, so 2 degrees become about 0.035.
  if (marks && pixFindSkew(marks.get(), &angle, &confidence) == 0 && confidence >= 1.5f && std::abs(angle) >= 0.1f) {
    PixPtr straight(pixRotate(grey.get(), static_cast<l_float32>(angle * M_PI / 180), L_ROTATE_AREA_MAP,
                              L_BRING_IN_WHITE, 0, 0));
    if (straight) return straight;
  }
  return grey;
}

PageWords ocrWords(PIX* image, const ReadBounds& bounds, const Deadline& deadline) {
  // With no time left the page gets an empty list, and its place among the pages is kept. Boxes
  // returned further down are measured on the prepared image, so after scaling or rotation they do
  // not fit the source's pixels.
  const int milliseconds = deadline.left();
  if (milliseconds <= 0) return {};
  PixPtr page = prepared(image, bounds);
  // The OCR library splits small steps over several threads; on a busy
  // machine those threads wait on each other for most of the time (a page took
  // 40 s instead of half a second), so their number follows the load.
  omp_set_dynamic(1);
  tesseract::TessBaseAPI& engine = ocrEngine();
  engine.SetPageSegMode(tesseract::PSM_AUTO);
  engine.SetImage(page.get());
  engine.SetSourceResolution(200);
  tesseract::ETEXT_DESC monitor;
  monitor.set_deadline_msecs(milliseconds);
  PageWords words;
  if (engine.Recognize(&monitor) == 0) {
    std::unique_ptr<tesseract::ResultIterator> it(engine.GetIterator());
    if (it) {
      // Starts at -1 so that the first text line becomes 0. The count goes up before any word is
      // skipped, so a line whose first word is dropped still gets its own number, and continue
      // still reaches Next in the loop condition.
      int line = -1;
      do {
        if (it->IsAtBeginningOf(tesseract::RIL_TEXTLINE)) ++line;
        std::unique_ptr<char[]> text(it->GetUTF8Text(tesseract::RIL_WORD));
        int left = 0, top = 0, right = 0, bottom = 0;
        if (!text || !it->BoundingBox(tesseract::RIL_WORD, &left, &top, &right, &bottom)) continue;
        if (it->Confidence(tesseract::RIL_WORD) < 20) continue;
        words.push_back({text.get(), double(left), double(top), double(right), double(bottom), line});
      } while (it->Next(tesseract::RIL_WORD));
    }
  }
  // Drops the page's image and results but keeps the loaded languages for the thread's next page.
  // The iterator reads those results, which is why its scope has ended by now.
  engine.Clear();
  return words;
}

DocumentWords readImage(const std::string& bytes, const ReadBounds& bounds) {
  const auto* data = reinterpret_cast<const l_uint8*>(bytes.data());
  l_int32 format = 0, width = 0, height = 0, bps = 0, spp = 0, colormap = 0;
  // The header alone gives the dimensions, so a small file that describes a huge picture is
  // refused before memory for its pixels is needed.
  if (pixReadHeaderMem(data, bytes.size(), &format, &width, &height, &bps, &spp, &colormap) != 0) {
    throw DocumentError("The image could not be decoded");
  }
  // Both bounds are needed: 12'000 by 12'000 passes the side limit but makes 144 million pixels,
  // above the default 40 million. The product is formed as long long so that it cannot overflow
  // int.
  if (width <= 0 || height <= 0 || std::max(width, height) > bounds.imageSide ||
      static_cast<long long>(width) * height > bounds.imagePixels) {
    throw DocumentError("The image is too large: at most " + std::to_string(bounds.imageSide) + " pixels a side");
  }
  errno = 0;
  PixPtr image(pixReadMem(data, bytes.size()));
  if (!image) undecodable();
  const Deadline deadline(bounds.ocrMilliseconds);
  return {{ocrWords(image.get(), bounds, deadline)}, true};
}

// UTF-8 text with the typographic ligatures (U+FB00 to U+FB06: ﬁ, ﬂ, ...) of
// some fonts written out.
std::string utf8(const poppler::ustring& text) {
  static const char* const kLigatures[] = {"ff", "fi", "fl", "ffi", "ffl", "st", "st"};
  const poppler::byte_array bytes = text.to_utf8();
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    // The seven ligatures are the bytes EF AC 80 to EF AC 86, and the last byte picks the
    // replacement: EF AC 81 is U+FB01 and gives "fi". Other bytes are copied unchanged.
    if (b == 0xEF && i + 2 < bytes.size() && static_cast<unsigned char>(bytes[i + 1]) == 0xAC) {
      const auto last = static_cast<unsigned char>(bytes[i + 2]);
      if (last >= 0x80 && last <= 0x86) {
        out += kLigatures[last - 0x80];
        i += 2;
        continue;
      }
    }
    out += static_cast<char>(b);
  }
  return out;
}

DocumentWords readPdf(const std::string& bytes, const ReadBounds& bounds) {
  // The length is handed to poppler as an int, so a larger size must be refused before the cast.
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) throw DocumentError("The PDF is too large");
  std::unique_ptr<poppler::document> document(
      poppler::document::load_from_raw_data(bytes.data(), static_cast<int>(bytes.size())));
  if (!document) throw DocumentError("The PDF could not be opened");
  if (document->is_locked()) throw DocumentError("The PDF is protected by a password");
  const int pages = document->pages();
  if (pages <= 0) throw DocumentError("The PDF has no pages");

  DocumentWords words;
  std::size_t letters = 0;
  for (int index = 0; index < std::min(pages, bounds.textPages); ++index) {
    std::unique_ptr<poppler::page> page(document->create_page(index));
    if (!page) continue;
    PageWords pageWords;
    for (const poppler::text_box& box : page->text_list()) {
      std::string text = utf8(box.text());
      // Counts UTF-8 bytes over all the pages read, so "ë" adds two. The sum, not a single page,
      // decides between the text layer and OCR.
      letters += text.size();
      const poppler::rectf area = box.bbox();
      pageWords.push_back({std::move(text), area.left(), area.top(), area.right(), area.bottom()});
    }
    words.pages.push_back(std::move(pageWords));
  }
  if (letters >= kLeastTextLetters) return words;

  // A scan: the pages as images, each at the resolution its size allows.
  words = {{}, true};
  // The time starts here, once for all scanned pages. The assignment above has dropped whatever
  // little text was collected, so the result never mixes both sources.
  const Deadline deadline(bounds.ocrMilliseconds);
  poppler::page_renderer renderer;
  renderer.set_image_format(poppler::image::format_gray8);
  renderer.set_render_hints(poppler::page_renderer::antialiasing | poppler::page_renderer::text_antialiasing);
  for (int index = 0; index < std::min(pages, bounds.scannedPages); ++index) {
    std::unique_ptr<poppler::page> page(document->create_page(index));
    if (!page) continue;
    const poppler::rectf size = page->page_rect();
    const double longest = std::max(size.width(), size.height());
    if (!(longest > 0)) continue;
    if (longest > kLargestPagePoints) throw DocumentError("A page of the PDF is too large to read");
    // An A4 page, 842 points long, could take 299 dpi under the default bound and is held at 200;
    // a page of 2000 points gets 126 dpi and comes out 3500 pixels long.
    const double dpi = std::min(200.0, bounds.ocrSide * 72.0 / longest);
    // The image's size is known before the page is drawn into it.
    const double width = std::ceil(size.width() * dpi / 72), height = std::ceil(size.height() * dpi / 72);
    if (std::max(width, height) > bounds.imageSide || width * height > static_cast<double>(bounds.imagePixels)) {
      throw DocumentError("A page of the PDF is too large to read");
    }
    const poppler::image image = renderer.render_page(page.get(), dpi, dpi);
    if (!image.is_valid() || image.format() != poppler::image::format_gray8) continue;
    PixPtr pix(pixCreate(image.width(), image.height(), 8));
    if (!pix) continue;
    for (int y = 0; y < image.height(); ++y) {
      const auto* row = reinterpret_cast<const unsigned char*>(image.const_data()) + y * image.bytes_per_row();
      // Leptonica keeps pixels in 32-bit words, so on a little-endian machine a plain row copy
      // would reverse each group of four pixels; the macro finds the right byte. The rows of the
      // two images may also differ in padding, hence the separate strides.
      l_uint32* line = pixGetData(pix.get()) + y * pixGetWpl(pix.get());
      for (int x = 0; x < image.width(); ++x) SET_DATA_BYTE(line, x, row[x]);
    }
    words.pages.push_back(ocrWords(pix.get(), bounds, deadline));
  }
  return words;
}

}  // namespace

// Names are compared exactly, so other capitals or added parameters do not match. On false, `type`
// is left as the caller had it.
bool mediaTypeOf(std::string_view name, MediaType& type) {
  if (name == "application/pdf") type = MediaType::pdf;
  else if (name == "image/jpeg") type = MediaType::jpeg;
  else if (name == "image/png") type = MediaType::png;
  else if (name == "image/webp") type = MediaType::webp;
  else return false;
  return true;
}

DocumentWords readDocument(const std::string& bytes, MediaType type, const ReadBounds& bounds) {
  quietLibraries();
  if (!contentMatches(bytes, type)) throw DocumentError(std::string("The file is not ") + typeName(type));
  return type == MediaType::pdf ? readPdf(bytes, bounds) : readImage(bytes, bounds);
}

}  // namespace vts::reading
