/*
 * Checks invoice output from the company's pictures down to the finished PDF bytes, and the page
 * layout underneath. The tests build an InvoiceSheet from sample data, turn it into a PageFlow
 * with invoiceFlow and let doc::layOut place its blocks on pages, while InvoicePdf::render takes a
 * sheet straight to bytes. Comparing these stages shows that the sheet on screen and the PDF break
 * at the same line count, that no block is lost between pages, and what design settings and
 * unreadable pictures do. The helpers measure footers, count pages in raw bytes and make heavy
 * pictures.
 */
#include "features/invoices/presentation/invoice_pdf.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QPainter>
#include <QRandomGenerator>

#include "features/invoices/data/invoice_mail.h"
#include "features/invoices/presentation/invoice_document.h"
#include "features/settings/domain/ink_image.h"
#include "platform/async/wait_for.h"
#include "platform/l10n/app_l10n_sq.h"
#include "support/sample_invoice.h"

namespace vt {

namespace {

// Builds the footer of one page and measures it at the width between the side margins; with
// margins of 48 on both sides that is the page width less 96. `page` counts from 1, so page ==
// count asks for the last page's footer.
qreal footerHeight(const doc::PageFlow& flow, int page, int count) {
  return flow.footer(page, count)->height(flow.pageSize.width() - flow.margins.left() - flow.margins.right());
}

int pdfPages(const QByteArray& pdf) {
  // Page objects, not the page tree ("/Type /Pages").
  int count = 0;
  for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0; at = pdf.indexOf("/Type /Page", at + 1)) {
    // The searched text is 11 characters long, so at + 11 is the character right after it, and an
    // "s" there means the page tree. At the very end of the data mid() gives an empty array, which
    // still counts as a page.
    if (pdf.mid(at + 11, 1) != "s") ++count;
  }
  return count;
}

// A camera's picture of `size`: a gradient with sensor noise, and a dark
// shape drawn over it; `clear` makes the background transparent instead, as
// a scanned stamp cut out.
QByteArray photographed(QSize size, bool clear = false) {
  QImage image(size, clear ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  // Seeded from the size alone, so a size gives the same noise on each run: 4000 x 3000 seeds with
  // 127000. Without noise the smooth gradient would compress far better and the pictures would be
  // too light for the mail test.
  QRandomGenerator noise(size.width() * 31 + size.height());
  for (int y = 0; y < size.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < size.width(); ++x) {
      const int grain = static_cast<int>(noise.bounded(24));
      // Stays within a byte: the gradient adds at most 39 and the grain at most 11, so level runs
      // from 200 to 250 and the lowest blue is 188.
      const int level = 200 + (x + y) * 40 / (size.width() + size.height()) + grain / 2;
      // In the transparent case 3 of the 24 grain values give alpha 1, about one pixel in eight,
      // so the background looks empty but its alpha channel is still noisy.
      line[x] = clear ? qRgba(0, 0, 0, grain < 3 ? 1 : 0) : qRgb(level, level - 6, level - 12);
    }
  }
  QPainter painter(&image);
  painter.setPen(QPen(QColor(30, 40, 150), size.height() / 40.0));
  painter.drawEllipse(QRectF(QPointF(0, 0), QSizeF(size)).adjusted(20, 20, -20, -20));
  painter.drawText(QRectF(QPointF(0, 0), QSizeF(size)), Qt::AlignCenter, QStringLiteral("VULA"));
  // Painting has to end before the image is read for saving.
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // JPG has no alpha channel, so the transparent picture has to be a PNG.
  image.save(&buffer, clear ? "PNG" : "JPG", 95);
  return bytes;
}

}  // namespace

TEST(InvoicePdf, ATwentyLineInvoiceWithPhotographedPicturesMailsWellUnderTheLimit) {
  const QByteArray logo = photographed({4000, 3000});
  const QByteArray stamp = photographed({3000, 3000}, true);
  const QByteArray signature = photographed({4000, 1500});
  // Guards the premise: if the raw pictures were light, a small mail would prove nothing about how
  // they are shrunk.
  ASSERT_GT(logo.size() + stamp.size() + signature.size(), 3'000'000);
  Company company = test::sampleCompany();
  company.logoBase64 = QString::fromLatin1(InkImage::normalizeLogo(logo).toBase64());
  company.stampBase64 = QString::fromLatin1(InkImage::normalizeInk(stamp).toBase64());
  company.signatureBase64 = QString::fromLatin1(InkImage::normalizeInk(signature).toBase64());
  company.invoiceDesign.logoSize = 72;
  const InvoiceSheet sheet(test::sampleInvoice(20), company, std::nullopt, AppLanguage::sq, test::sampleCoupon());
  const QByteArray pdf = InvoicePdf::render(sheet);
  ASSERT_TRUE(pdf.startsWith("%PDF-"));
  const qsizetype body =
      SupabaseInvoiceMail::bodyBytes("F-2026-001.pdf", "inv-1", QString(500, u'x'), pdf, "Fatura", "a@b.com");
  RecordProperty("mailBytes", static_cast<int>(body));
  // A tenth of what the server takes.
  EXPECT_LT(body, InvoiceMail::kMaxBodyBytes / 10);
}

TEST(InvoicePdf, TheSheetOnScreenBreaksWhereThePdfDoes) {
  // From one line to past the length that fills a page, with and without
  // the signature boxes; the first line count whose PDF needs a second page
  // must be the first whose sheet on screen is cut.
  for (const bool signatures : {true, false}) {
    Company company = test::sampleCompany();
    company.invoiceDesign.showSignatures = signatures;
    bool overflowed = false;
    // Ends at the first line count that overflows. 40 is only a ceiling: reaching it with a single
    // page fails the check after the loop, since no break would have been compared.
    for (int lines = 1; lines <= 40 && !overflowed; ++lines) {
      SCOPED_TRACE(testing::Message() << lines << " lines, signatures " << signatures);
      const InvoiceSheet sheet(test::sampleInvoice(lines), company, std::nullopt, AppLanguage::sq,
                               test::sampleCoupon());
      const doc::PageFlow pdf = invoiceFlow(sheet, doc::kA4, InvoiceMedium::pdf);
      const doc::PageFlow paper = invoiceFlow(sheet, doc::kA4, InvoiceMedium::paper);
      const doc::PagedLayout printed = doc::layOut(pdf);
      const doc::PagedLayout shown = doc::layOut(paper);
      // Only whether the invoice still fits on one page has to agree, so the two answers are
      // compared and not the page counts.
      ASSERT_EQ(shown.pageCount() == 1, printed.pageCount() == 1);
      overflowed = printed.pageCount() > 1;
      if (overflowed) break;
      // Page 1 of 1 is also the last page, so both media show the last page's footer here.
      EXPECT_DOUBLE_EQ(footerHeight(paper, 1, 1), footerHeight(pdf, 1, 1));
      // The sizes must match before the loop uses one index for both lists.
      ASSERT_EQ(shown.pages[0].size(), printed.pages[0].size());
      for (std::size_t i = 0; i < shown.pages[0].size(); ++i)
        EXPECT_DOUBLE_EQ(shown.pages[0][i].top, printed.pages[0][i].top) << "block " << i;
    }
    EXPECT_TRUE(overflowed) << "no line count filled a page";
  }
}

TEST(InvoicePdf, LongInvoiceFlowsOverPagesWithSignaturesOnTheLast) {
  const InvoiceSheet sheet(test::sampleInvoice(200), test::sampleCompany(), std::nullopt, AppLanguage::sq,
                           test::sampleCoupon());
  const doc::PageFlow flow = invoiceFlow(sheet);
  const doc::PagedLayout layout = doc::layOut(flow);
  ASSERT_GE(layout.pageCount(), 5);
  // The signature row stands only in the last page's footer.
  EXPECT_GT(footerHeight(flow, 3, 3), footerHeight(flow, 1, 3) + 52);
  // Every body block is placed once, in order, above its page's footer.
  std::size_t next = 0;
  for (int page = 0; page < layout.pageCount(); ++page) {
    // The footer stands on the bottom margin, so its top is the page height less that margin and
    // its own height. `page` counts from 0 here but footers count from 1, hence page + 1.
    const qreal footerTop = flow.pageSize.height() - flow.margins.bottom() -
                            footerHeight(flow, page + 1, layout.pageCount());
    for (const doc::PlacedBlock& placed : layout.pages[static_cast<std::size_t>(page)]) {
      // `next` runs on across the pages, so a skipped, repeated or swapped block fails here;
      // blocks missing at the end are caught by the comparison with the body's size after the
      // loops.
      EXPECT_EQ(placed.index, next++);
      EXPECT_LE(placed.top + placed.height, footerTop + 1e-6) << "page " << page + 1;
    }
  }
  EXPECT_EQ(next, flow.body.size());
  const QByteArray pdf = InvoicePdf::render(sheet);
  ASSERT_TRUE(pdf.startsWith("%PDF-"));
  EXPECT_EQ(pdfPages(pdf), layout.pageCount());
}

TEST(InvoicePdf, DesignSwitchesShapeThePage) {
  Company company = test::sampleCompany("band");
  const InvoiceSheet shortSheet(test::sampleInvoice(3), company, std::nullopt, AppLanguage::en);
  doc::PageFlow flow = invoiceFlow(shortSheet);
  EXPECT_EQ(doc::layOut(flow).pageCount(), 1);
  EXPECT_TRUE(flow.background);
  EXPECT_EQ(flow.margins, QMarginsF(48, 48, 48, 36));
  EXPECT_EQ(flow.title, "INVOICE F-2026-007");
  // A layout name that is not recognized has to match classic and minimal here: no background and
  // a top margin of 42.
  for (const char* layout : {"classic", "minimal", "unknown"}) {
    company.invoiceDesign.layout = layout;
    // The sheet is a temporary that is gone after this statement, so whatever the flow is asked
    // for later must not depend on it.
    flow = invoiceFlow(InvoiceSheet(test::sampleInvoice(3), company, std::nullopt, AppLanguage::en));
    EXPECT_FALSE(flow.background) << layout;
    EXPECT_EQ(flow.margins.top(), 42) << layout;
  }
  // Without signatures every page's footer is the same.
  company.invoiceDesign.showSignatures = false;
  flow = invoiceFlow(InvoiceSheet(test::sampleInvoice(3), company, std::nullopt, AppLanguage::en));
  EXPECT_EQ(footerHeight(flow, 2, 2), footerHeight(flow, 1, 2));
  // The paper always carries the last page's footer.
  company.invoiceDesign.showSignatures = true;
  flow = invoiceFlow(InvoiceSheet(test::sampleInvoice(3), company, std::nullopt, AppLanguage::en), doc::kA4,
                     InvoiceMedium::paper);
  EXPECT_EQ(footerHeight(flow, 1, 4), footerHeight(flow, 4, 4));
}

TEST(InvoicePdf, UnreadableImagesAreLeftOut) {
  Company company = test::sampleCompany();
  // Two kinds of unreadable picture: valid base64 whose bytes are no image, and text without a
  // single base64 character. The good signature beside them shows that a bad picture does not take
  // the others with it.
  company.logoBase64 = QString::fromLatin1(QByteArray("not an image").toBase64());
  company.stampBase64 = QStringLiteral("@@@");
  company.signatureBase64 = test::pngBase64(120, 40, Qt::darkBlue);
  const InvoiceImages images = InvoiceImages::of(company);
  EXPECT_TRUE(images.logo.isNull());
  EXPECT_TRUE(images.stamp.isNull());
  EXPECT_EQ(images.signature.size(), QSize(120, 40));
  const AppL10nSq sq;
  const QByteArray pdf = waitFor(InvoicePdf::build(company, test::sampleInvoice(2), sq, std::nullopt));
  EXPECT_TRUE(pdf.startsWith("%PDF-"));
}

}  // namespace vt
