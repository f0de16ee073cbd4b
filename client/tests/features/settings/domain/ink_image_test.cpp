/*
 * Exercises the picture code behind signatures, stamps and logos on images painted in memory. The
 * helpers encode a picture to bytes, the code under test works on those bytes, and the result is
 * decoded again to check its size, alpha and single pixels. The tests cover reduction to print
 * size, removal of the paper and the cutting of one sheet into two marks. Most expected sizes
 * follow from the painted rectangles, so changing a rectangle means working them out again.
 */
#include "features/settings/domain/ink_image.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <string>

namespace vt {

namespace {

// The fill is opaque, so with an alpha format the picture has an alpha channel but no transparent
// pixel. QBuffer writes straight into the byte array and must be open before the image is saved.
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

TEST(InkImage, PicturesAreKeptNoLargerThanTheyPrintAt300Dpi) {
  // The sizes in the table follow from these two boxes, so the test stops here if either changes.
  ASSERT_EQ(InkImage::pixelsFor(InkImage::kInkBox), QSize(1084, 217));
  ASSERT_EQ(InkImage::pixelsFor(InkImage::kLogoBox), QSize(792, 300));
  enum class Kind { ink, logo };
  struct Case {
    Kind kind;
    QSize in;
    const char* format;
    QImage::Format pixels;
    QSize out;
    const char* stored;
    bool alpha;
  };
  // The tighter side sets the scale and smaller pictures are not enlarged. For ink, 4000x3000 is
  // held by the height: 4000 * 217 / 3000 = 289. For a logo, 3000x500 is held by the width: 500 *
  // 792 / 3000 = 132. The stored format follows the alpha channel and not the input format, so an
  // RGB32 PNG becomes a JPEG.
  const Case cases[] = {
      {Kind::ink, {2000, 1000}, "JPG", QImage::Format_RGB32, {434, 217}, "JPEG", false},
      {Kind::ink, {300, 200}, "PNG", QImage::Format_RGB32, {300, 200}, "JPEG", false},
      {Kind::ink, {900, 100}, "PNG", QImage::Format_ARGB32, {900, 100}, "PNG", true},
      {Kind::ink, {4000, 3000}, "PNG", QImage::Format_ARGB32, {289, 217}, "PNG", true},
      {Kind::logo, {4000, 3000}, "JPG", QImage::Format_RGB32, {400, 300}, "JPEG", false},
      {Kind::logo, {3000, 500}, "BMP", QImage::Format_RGB32, {792, 132}, "JPEG", false},
      {Kind::logo, {1600, 600}, "PNG", QImage::Format_ARGB32, {792, 297}, "PNG", true},
      {Kind::logo, {120, 60}, "PNG", QImage::Format_RGB32, {120, 60}, "JPEG", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.kind == Kind::ink ? "ink " : "logo ") << c.in.width() << "x"
                                    << c.in.height() << " " << c.format);
    const QByteArray bytes = encoded(c.in, c.format, c.pixels);
    const QByteArray stored = c.kind == Kind::ink ? InkImage::normalizeInk(bytes) : InkImage::normalizeLogo(bytes);
    // Looks at the leading bytes, since decoding would hide which format was stored. Each line
    // compares two booleans, so the wrong format fails both.
    EXPECT_EQ(std::string(c.stored) == "PNG", stored.startsWith("\x89PNG"));
    EXPECT_EQ(std::string(c.stored) == "JPEG", stored.startsWith("\xFF\xD8"));
    const std::optional<QImage> image = InkImage::decode(stored);
    // Must be an ASSERT, because the optional is dereferenced below.
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), c.out);
    EXPECT_EQ(image->hasAlphaChannel(), c.alpha);
  }
}

TEST(InkImage, BytesThatAreNoPictureAreAFormatError) {
  // The last input is a PNG cut after 40 bytes: its signature and header are whole but its pixels
  // are missing, so recognising the signature is not enough.
  for (const QByteArray& bytes : {QByteArray(), QByteArray("not an image"), encoded({50, 50}, "PNG").left(40)}) {
    EXPECT_FALSE(InkImage::decode(bytes));
    // Caught by hand because the message is checked as well as the type.
    try {
      InkImage::normalizeInk(bytes);
      ADD_FAILURE() << "no error for " << bytes.size() << " bytes";
    } catch (const NotAnImage& error) {
      EXPECT_STREQ(error.what(), "not an image");
    }
  }
}

}  // namespace vt

namespace vt {

namespace {

// PNG keeps every pixel exactly, so the colours compared later are the ones painted.
QByteArray png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

QImage paper(QSize size, QColor colour = Qt::white) {
  QImage image(size, QImage::Format_RGBA8888);
  image.fill(colour);
  return image;
}

// Paints a filled rectangle of ink; the rest stays as it was.
void ink(QImage& image, QRect box, QColor colour) {
  // QRect::bottom() and right() are the last row and column inside the box, hence <=. A box {100,
  // 80, 200, 30} fills columns 100 to 299 and rows 80 to 109. Pixels are replaced and not blended,
  // so a half-transparent colour is stored with its own alpha.
  for (int y = box.top(); y <= box.bottom(); ++y) {
    for (int x = box.left(); x <= box.right(); ++x) image.setPixelColor(x, y, colour);
  }
}

QImage cleaned(const QByteArray& bytes) {
  const std::optional<QImage> image = InkImage::decode(bytes);
  // ASSERT cannot be used in a function that returns a value, so a failed decode is recorded and a
  // null image returned.
  EXPECT_TRUE(image);
  return image ? image->convertToFormat(QImage::Format_RGBA8888) : QImage();
}

int opaqueCount(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    // Faint edge pixels, with an alpha of 40 or less, are not counted as ink.
    for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y).alpha() > 40 ? 1 : 0;
  }
  return count;
}

}  // namespace

TEST(InkCleaning, ASignatureLosesItsPaperAndTakesTheInkColour) {
  QImage sheet = paper({400, 200});
  ink(sheet, {100, 80, 200, 30}, Qt::black);
  // With false the stroke comes back in kInk; the stamp test below leaves the argument out and
  // keeps its colours.
  const QImage out = cleaned(InkImage::clean(png(sheet), false));
  // Cropped to the stroke with a margin of round(0.04 * 199) = 8.
  EXPECT_EQ(out.size(), QSize(200 + 16, 30 + 16));
  EXPECT_EQ(out.pixelColor(0, 0).alpha(), 0);
  EXPECT_EQ(out.pixel(0, 0), 0u);  // the background is transparent black
  // The crop starts at (92, 72), so this is (192, 84) on the sheet, inside the stroke.
  EXPECT_EQ(out.pixelColor(100, 12), QColor::fromRgba(InkImage::kInk));

  // A grey edge gets part of the alpha: the soft edge of a stroke.
  QImage soft = paper({400, 200});
  ink(soft, {100, 80, 200, 30}, Qt::black);
  ink(soft, {100, 110, 200, 1}, QColor(190, 190, 190));
  const QImage edged = cleaned(InkImage::clean(png(soft), false));
  // Row 38 of the crop is 72 + 38 = 110 on the sheet, the grey row just under the stroke.
  const int edge = edged.pixelColor(100, 38).alpha();
  EXPECT_GT(edge, 0);
  EXPECT_LT(edge, 255);

  // A tiny mark still gets the margin of at least 4.
  QImage dot = paper({100, 100});
  ink(dot, {50, 50, 2, 2}, Qt::black);
  EXPECT_EQ(cleaned(InkImage::clean(png(dot), false)).size(), QSize(10, 10));
}

TEST(InkCleaning, AnAlreadyCleanPictureCleanedAgainStaysTransparent) {
  QImage sheet = paper({300, 200});
  ink(sheet, {40, 60, 220, 30}, QColor(20, 40, 200));
  const QByteArray once = InkImage::clean(png(sheet));
  const QImage first = cleaned(once);
  // The first result has a transparent black background, so its colour values alone would read as
  // black paper; the alpha has to be taken into account.
  const QImage again = cleaned(InkImage::clean(once));
  EXPECT_EQ(again.size(), first.size());
  EXPECT_EQ(again.pixelColor(0, 0).alpha(), 0);
  EXPECT_EQ(opaqueCount(again), opaqueCount(first));
}

TEST(InkCleaning, AStampKeepsItsColourAndStrongColoursAreRaised) {
  QImage sheet = paper({300, 300});
  ink(sheet, {50, 50, 100, 100}, QColor(40, 60, 160));   // saturated blue
  ink(sheet, {160, 50, 60, 100}, QColor(60, 60, 60));    // grey: kept as it is
  const QImage out = cleaned(InkImage::clean(png(sheet)));
  // The box starts at 50 - round(0.04 * 169) = 43.
  EXPECT_EQ(out.pixelColor(57, 57), QColor(50, 57, 200));
  EXPECT_EQ(out.pixelColor(160 - 43 + 7, 57), QColor(60, 60, 60));
}

TEST(InkCleaning, SizesAndPapersWithoutInk) {
  struct Case {
    const char* name;
    QImage picture;
    QSize out;
  };
  QImage photo = paper({4000, 3000});
  // The grey frame touches all four edges, so cropping to the ink removes nothing and the 4:3
  // shape stays: 4000x3000, then 1600x1200, then 720x540.
  ink(photo, {0, 0, 4000, 3000}, QColor(120, 120, 120));
  ink(photo, {1000, 1000, 2000, 1000}, Qt::white);
  QImage small = paper({500, 300}, QColor(90, 90, 90));
  // The longer side is brought to 720: 300 * 720 / 2000 = 108.
  QImage portrait = paper({300, 2000}, QColor(90, 90, 90));
  QImage clear(300, 200, QImage::Format_RGBA8888);
  clear.fill(Qt::transparent);
  const Case cases[] = {
      {"photo reduced to 1600 then to 720 with its ink", photo, {720, 540}},
      {"small picture not enlarged", small, {500, 300}},
      {"portrait reduced by its height", portrait, {108, 720}},
      {"all white", paper({900, 450}), {720, 360}},
      {"all transparent", clear, {300, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage out = cleaned(InkImage::clean(png(c.picture)));
    EXPECT_EQ(out.size(), c.out);
  }
  EXPECT_EQ(opaqueCount(cleaned(InkImage::clean(png(paper({900, 450}))))), 0);
  // A picture with no visible pixel counts as having white paper.
  EXPECT_EQ(InkImage::paperLuminance(clear), 255);
  EXPECT_EQ(InkImage::downscale(photo, 1600).size(), QSize(1600, 1200));
  EXPECT_EQ(InkImage::downscale(paper({1000, 1000}), 720).size(), QSize(720, 720));
  EXPECT_THROW(InkImage::clean(QByteArray("just some text")), NotAnImage);
  EXPECT_THROW(InkImage::splitSheet(QByteArray("just some text")), NotAnImage);
}

TEST(InkSplit, TheWidestBandCutsTheSheet) {
  // The canvas is transparent black and this ink is black too, so only the alpha tells them apart.
  const QColor ink40(0, 0, 0, 200);
  auto canvas = [](QSize size) {
    QImage image(size, QImage::Format_RGBA8888);
    image.fill(Qt::transparent);
    return image;
  };
  struct Case {
    const char* name;
    QImage image;
    std::optional<InkImage::Gap> gap;
  };
  QImage columns = canvas({600, 200});
  ink(columns, {0, 0, 200, 200}, ink40);
  ink(columns, {300, 0, 300, 200}, ink40);
  QImage rows = canvas({200, 600});
  ink(rows, {0, 0, 200, 200}, ink40);
  ink(rows, {0, 300, 200, 300}, ink40);
  QImage early = canvas({600, 200});  // clear only within the first 12 %
  ink(early, {60, 0, 540, 200}, ink40);
  QImage narrow = canvas({600, 200});  // a band of 17 columns, under 3 % of 600
  ink(narrow, {0, 0, 300, 200}, ink40);
  ink(narrow, {317, 0, 283, 200}, ink40);
  // Columns 200 to 399 are clear but for two marks. The one at 250 is ignored and the one at 350
  // ends the band, leaving columns 200 to 349 with their middle at 275. Had both marks counted
  // alike, the cut would lie elsewhere.
  QImage sparse = canvas({600, 600});
  ink(sparse, {0, 0, 200, 600}, ink40);
  ink(sparse, {400, 0, 200, 600}, ink40);
  ink(sparse, {250, 10, 1, 2}, ink40);   // 2 of 600: still empty
  ink(sparse, {350, 10, 1, 3}, ink40);   // 3 of 600: ink
  // A gap holds the middle of the band and whether it is made of columns: 200 to 299 gives 250.
  const Case cases[] = {
      {"a column band", columns, InkImage::Gap{250, true}},
      {"a row band", rows, InkImage::Gap{250, false}},
      {"a band inside the first 12 %", early, std::nullopt},
      {"a band under 3 %", narrow, std::nullopt},
      {"2 ink pixels count as empty, 3 do not", sparse, InkImage::Gap{275, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(InkImage::widestGap(c.image), c.gap);
  }
}

TEST(InkSplit, AStampBesideASignatureComesBackAsTwoImages) {
  QImage sheet = paper({1000, 400});
  ink(sheet, {60, 60, 280, 280}, QColor(30, 50, 180));   // a square blue stamp
  ink(sheet, {560, 180, 400, 30}, QColor(10, 10, 10));   // a long signature
  // The signature comes first in the pair and the stamp second, whatever their places on the
  // sheet.
  const auto [signature, stamp] = InkImage::splitSheet(png(sheet));
  const QImage s = cleaned(stamp);
  const QImage g = cleaned(signature);
  EXPECT_GT(s.height() * 2, s.width());
  EXPECT_GT(g.width(), g.height() * 4);
  // The stamp keeps its blue while the signature is painted in kInk.
  EXPECT_GT(s.pixelColor(s.width() / 2, s.height() / 2).blue(), 150);
  EXPECT_EQ(g.pixelColor(g.width() / 2, g.height() / 2), QColor::fromRgba(InkImage::kInk));

  // Paper only: no gap, so 701 columns are halved into 350 and 351; the
  // empty halves score alike and the left one is the stamp.
  const auto [rightHalf, leftHalf] = InkImage::splitSheet(png(paper({701, 100})));
  EXPECT_EQ(cleaned(leftHalf).width(), 350);
  EXPECT_EQ(cleaned(rightHalf).width(), 351);

  // Two equal squares: the left one is the stamp and keeps its colour.
  QImage twins = paper({700, 200});
  ink(twins, {50, 50, 100, 100}, QColor(200, 10, 10));
  ink(twins, {550, 50, 100, 100}, QColor(10, 10, 10));
  // The pair is again signature then stamp, so the left square arrives second.
  const auto [second, first] = InkImage::splitSheet(png(twins));
  EXPECT_GT(cleaned(first).pixelColor(50, 50).red(), 200);
  EXPECT_EQ(cleaned(second).pixelColor(50, 50), QColor::fromRgba(InkImage::kInk));
}

}  // namespace vt
