/*
 * Makes invoice inputs for tests: it loads sample files, and turns the first page of a PDF into
 * something like a photo by rendering it with Poppler, copying the pixels into a Leptonica image,
 * rotating, roughening and encoding it. Two plainer makers produce a blank and a single-colour
 * PNG. Images are held by a smart pointer, and encoded buffers are copied into strings and freed
 * in one helper.
 */
#include "support/invoice_samples.h"

#include <leptonica/allheaders.h>
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <stdexcept>

namespace vts::test {

namespace {

struct PixDeleter {
  void operator()(PIX* pix) const { pixDestroy(&pix); }
};
using PixPtr = std::unique_ptr<PIX, PixDeleter>;

// Takes over `data`, a buffer allocated by Leptonica: it is freed here after the copy, so the
// caller must not use it again.
std::string bytesOf(l_uint8* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  lept_free(data);
  return bytes;
}

}  // namespace

std::string sampleInvoice(const std::string& name) {
  std::ifstream in(std::string(VANTOREL_TEST_INVOICES) + "/" + name, std::ios::binary);
  if (!in) throw std::runtime_error("missing sample invoice " + name);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string photoOf(const std::string& pdf, PhotoKind kind, double degrees, unsigned seed) {
  std::unique_ptr<poppler::document> document(
      poppler::document::load_from_raw_data(pdf.data(), static_cast<int>(pdf.size())));
  if (!document) throw std::runtime_error("not a PDF");
  std::unique_ptr<poppler::page> page(document->create_page(0));
  poppler::page_renderer renderer;
  renderer.set_image_format(poppler::image::format_gray8);
  renderer.set_render_hints(poppler::page_renderer::antialiasing | poppler::page_renderer::text_antialiasing);
  const poppler::image image = renderer.render_page(page.get(), 150, 150);
  PixPtr pix(pixCreate(image.width(), image.height(), 8));
  for (int y = 0; y < image.height(); ++y) {
    // Rows are stepped by bytes_per_row, since a row may be padded beyond the image width.
    const auto* row = reinterpret_cast<const unsigned char*>(image.const_data()) + y * image.bytes_per_row();
    l_uint32* line = pixGetData(pix.get()) + y * pixGetWpl(pix.get());
    // Leptonica packs pixels into 32-bit words, so the byte position depends on the machine's byte
    // order; the macro handles that, where a plain row copy would not.
    for (int x = 0; x < image.width(); ++x) SET_DATA_BYTE(line, x, row[x]);
  }
  // The angle is wanted in radians. The two zeros keep the original image size, so corners turned
  // outside it are cut off.
  PixPtr turned(pixRotate(pix.get(), static_cast<float>(degrees * M_PI / 180), L_ROTATE_AREA_MAP, L_BRING_IN_WHITE,
                          0, 0));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> grain(-18, 18);
  std::uniform_int_distribution<int> speck(0, 999);
  const int width = static_cast<int>(pixGetWidth(turned.get()));
  const int height = static_cast<int>(pixGetHeight(turned.get()));
  for (int y = 0; y < height; ++y) {
    l_uint32* line = pixGetData(turned.get()) + y * pixGetWpl(turned.get());
    for (int x = 0; x < width; ++x) {
      // White paper, 255, lands between 227 and 263 here, and the clamp below brings it back to
      // 255 at most.
      int value = static_cast<int>(GET_DATA_BYTE(line, x)) - 10 + grain(random);  // a greyish sheet
      // Three of the 1000 possible draws make a dark speck, about 0.3 % of the pixels.
      if (speck(random) < 3) value = 60;
      SET_DATA_BYTE(line, x, std::clamp(value, 0, 255));
    }
  }
  l_uint8* data = nullptr;
  size_t size = 0;
  switch (kind) {
    case PhotoKind::png:
      pixWriteMem(&data, &size, turned.get(), IFF_PNG);
      break;
    case PhotoKind::jpeg:
      pixWriteMemJpeg(&data, &size, turned.get(), 80, 0);
      break;
    case PhotoKind::webp:
      pixWriteMemWebP(&data, &size, turned.get(), 85, 0);
      break;
    case PhotoKind::scannedPdf:
      pixWriteMemPdf(&data, &size, turned.get(), 150, "scan");
      break;
  }
  if (data == nullptr) throw std::runtime_error("the photo could not be written");
  return bytesOf(data, size);
}

std::string blankPng() {
  PixPtr pix(pixCreate(240, 120, 8));
  // Sets all bits, which is white at 8 bits per pixel; a new image starts out black.
  pixSetAll(pix.get());
  l_uint8* data = nullptr;
  size_t size = 0;
  pixWriteMem(&data, &size, pix.get(), IFF_PNG);
  return bytesOf(data, size);
}

std::string solidColourPng(int width, int height) {
  PixPtr pix(pixCreate(width, height, 32));
  pixSetAllArbitrary(pix.get(), 0x3060a000);
  l_uint8* data = nullptr;
  size_t size = 0;
  pixWriteMem(&data, &size, pix.get(), IFF_PNG);
  return bytesOf(data, size);
}

}  // namespace vts::test
