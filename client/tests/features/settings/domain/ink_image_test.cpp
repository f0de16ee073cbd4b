#include "features/settings/domain/ink_image.h"

#include <gtest/gtest.h>

#include <QBuffer>

namespace vt {

namespace {

QByteArray encoded(QSize size, const char* format, QImage::Format pixels = QImage::Format_RGB32) {
  QImage image(size, pixels);
  image.fill(QColor(200, 40, 40));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

}  // namespace

TEST(InkImage, NormalizeReducesToPngOf720AtMost) {
  struct Case {
    QSize in;
    const char* format;
    QSize out;
  };
  const Case cases[] = {{{2000, 1000}, "JPG", {720, 360}},
                        {{1000, 2000}, "PNG", {360, 720}},
                        {{300, 200}, "JPG", {300, 200}},
                        {{720, 720}, "BMP", {720, 720}}};
  for (const Case& c : cases) {
    const QByteArray png = InkImage::normalize(encoded(c.in, c.format));
    ASSERT_TRUE(png.startsWith("\x89PNG")) << c.format;
    EXPECT_EQ(InkImage::decode(png)->size(), c.out) << c.format;
  }
  // Transparency survives.
  const QByteArray clear = InkImage::normalize(encoded({900, 100}, "PNG", QImage::Format_ARGB32));
  EXPECT_TRUE(InkImage::decode(clear)->hasAlphaChannel());
}

TEST(InkImage, BytesThatAreNoPictureAreAFormatError) {
  for (const QByteArray& bytes : {QByteArray(), QByteArray("not an image"), encoded({50, 50}, "PNG").left(40)}) {
    EXPECT_FALSE(InkImage::decode(bytes));
    try {
      InkImage::normalize(bytes);
      ADD_FAILURE() << "no error for " << bytes.size() << " bytes";
    } catch (const NotAnImage& error) {
      EXPECT_STREQ(error.what(), "not an image");
    }
  }
}

}  // namespace vt
