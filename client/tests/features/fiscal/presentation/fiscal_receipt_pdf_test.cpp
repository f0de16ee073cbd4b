/*
 * Checks the fiscal receipt as a layout and as a finished PDF, using coupons and tills from the
 * demo data. Most checks compare two page flows that differ in one input, such as more items, no
 * QR text or a logo, and look at the page height or the number of body blocks. The emblem and the
 * drawn shield are tested apart, the shield by painting it to an image and probing single pixels.
 */
#include "features/fiscal/presentation/fiscal_receipt_pdf.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QPainter>

#include "features/demo/domain/demo_seed.h"

namespace vt {
namespace {

// At namespace scope because a Qt message handler is a plain function pointer and cannot capture a
// local list. The test that uses it clears it first.
QStringList warnings;

void collect(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtWarningMsg) warnings << message;
}

Company shop() {
  return Company{.id = "c1", .name = "Drini Market SH.P.K.", .nui = "811234567", .city = "Prishtinë"};
}

// Builds a valid picture in memory in the base64 form the company's logo field takes, so no image
// file is needed.
QString png() {
  QImage image(60, 20, QImage::Format_ARGB32);
  image.fill(Qt::darkBlue);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return QString::fromLatin1(bytes.toBase64());
}

TEST(FiscalReceiptPdfTest, OneRollPageThatGrowsWithTheItems) {
  const FiscalCoupon coupon = DemoSeed::fiscalCoupons().front();
  const FiscalDevice till = DemoSeed::fiscalDevices().front();
  const doc::PageFlow two = FiscalReceiptPdf::flow(shop(), true, coupon, till);
  FiscalCoupon longer = coupon;
  for (int i = 0; i < 40; ++i) longer.items.append(coupon.items.front());
  const doc::PageFlow many = FiscalReceiptPdf::flow(shop(), true, longer, till);
  EXPECT_DOUBLE_EQ(two.pageSize.width(), 226.77);
  EXPECT_GT(two.pageSize.height(), two.pageSize.width());
  // Forty more items must add over 600 pt, at least 15 pt each, since the page grows instead of
  // breaking.
  EXPECT_GT(many.pageSize.height(), two.pageSize.height() + 40 * 15);
  EXPECT_EQ(doc::layOut(two).pageCount(), 1);
  EXPECT_EQ(doc::layOut(many).pageCount(), 1) << "a receipt never breaks onto a second page";
  EXPECT_TRUE(FiscalReceiptPdf::render(shop(), false, longer, till).startsWith("%PDF-"));

  FiscalCoupon unanswered = coupon;
  unanswered.status = "offline";
  unanswered.qrCode.clear();
  EXPECT_TRUE(FiscalReceiptPdf::render(shop(), true, unanswered, till).startsWith("%PDF-"))
      << "a coupon without QR text still prints";
  // Without QR text its space is given back too, so the page gets shorter.
  EXPECT_LT(FiscalReceiptPdf::flow(shop(), true, unanswered, till).pageSize.height(), two.pageSize.height());
}

TEST(FiscalReceiptPdfTest, ALogoThatCannotBeDecodedIsLeftOutWithAWarning) {
  const FiscalCoupon coupon = DemoSeed::fiscalCoupons().front();
  const FiscalDevice till = DemoSeed::fiscalDevices().front();
  Company broken = shop();
  broken.logoBase64 = QString::fromLatin1(QByteArray("not a picture at all").toBase64());
  Company fine = shop();
  fine.logoBase64 = png();

  warnings.clear();
  // The handler is global to the process, so it is swapped around these four calls only and put
  // back before any expectation can print or leave the test.
  const QtMessageHandler previous = qInstallMessageHandler(collect);
  const doc::PageFlow without = FiscalReceiptPdf::flow(shop(), true, coupon, till);
  const doc::PageFlow withBroken = FiscalReceiptPdf::flow(broken, true, coupon, till);
  const QByteArray pdf = FiscalReceiptPdf::render(broken, true, coupon, till);
  const doc::PageFlow withLogo = FiscalReceiptPdf::flow(fine, true, coupon, till);
  qInstallMessageHandler(previous);

  EXPECT_TRUE(pdf.startsWith("%PDF-"));
  EXPECT_EQ(withBroken.body.size(), without.body.size()) << "the broken logo takes no room";
  // A readable logo adds exactly one block to the body, which shows that the equal count above
  // comes from skipping the broken one.
  EXPECT_EQ(withLogo.body.size(), without.body.size() + 1);
  ASSERT_FALSE(warnings.isEmpty());
  EXPECT_TRUE(warnings.front().contains("logo")) << warnings.front().toStdString();
}

TEST(FiscalReceiptPdfTest, TheEmblemShipsWithTheProgram) {
  const std::optional<QImage> emblem = FiscalReceiptPdf::fiscalLogo();
  ASSERT_TRUE(emblem);
  EXPECT_FALSE(emblem->isNull());
  // Copies of a QImage share their cache key until one is changed, while a second load would get a
  // new key.
  EXPECT_EQ(FiscalReceiptPdf::fiscalLogo()->cacheKey(), emblem->cacheKey()) << "read once and kept";
  EXPECT_DOUBLE_EQ(FiscalReceiptPdf::shield()->height(198), 34);
}

TEST(FiscalReceiptPdfTest, TheDrawnShieldIsBlackWithWhiteDotsAndAPointedFoot) {
  // The shield 30 × 34 pt drawn ten times larger on white.
  QImage picture(300, 340, QImage::Format_RGB32);
  picture.fill(Qt::white);
  {
    QPainter painter(&picture);
    // Ten pixels per point, so pixel (42, 88) probes the spot at 4.2 pt across and 8.8 pt down.
    painter.scale(10, 10);
    FiscalReceiptPdf::shield()->paint(painter, QRectF(0, 0, 30, 34));
  }
  // Well below mid-grey, so a blended edge pixel that is half white does not count as black.
  auto dark = [&](int x, int y) { return qGray(picture.pixel(x, y)) < 64; };
  EXPECT_TRUE(dark(150, 200)) << "the body";
  EXPECT_TRUE(dark(5, 150)) << "the straight side";
  EXPECT_FALSE(dark(42, 88)) << "the first dot";
  // Row 56 is 5.6 pt, against 8.8 pt for the outer dots; the next check finds black at the outer
  // dots' level in this column.
  EXPECT_FALSE(dark(129, 88 - 32)) << "the arch's middle dots stand 3.2 pt higher";
  EXPECT_TRUE(dark(129, 88)) << "not level with the outer dots";
  // Row 330 is 1 pt above the bottom: white near the left edge but black in the middle, at 15 pt,
  // means the outline has closed in.
  EXPECT_FALSE(dark(5, 330)) << "the foot narrows to a point";
  EXPECT_TRUE(dark(150, 330));
}

}  // namespace
}  // namespace vt
