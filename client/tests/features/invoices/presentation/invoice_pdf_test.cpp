#include "features/invoices/presentation/invoice_pdf.h"

#include <gtest/gtest.h>

#include "features/invoices/presentation/invoice_document.h"
#include "platform/async/wait_for.h"
#include "platform/l10n/app_l10n_sq.h"
#include "support/sample_invoice.h"

namespace vt {

namespace {

qreal footerHeight(const doc::PageFlow& flow, int page, int count) {
  return flow.footer(page, count)->height(flow.pageSize.width() - flow.margins.left() - flow.margins.right());
}

int pdfPages(const QByteArray& pdf) {
  // Page objects, not the page tree ("/Type /Pages").
  int count = 0;
  for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0; at = pdf.indexOf("/Type /Page", at + 1)) {
    if (pdf.mid(at + 11, 1) != "s") ++count;
  }
  return count;
}

}  // namespace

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
    const qreal footerTop = flow.pageSize.height() - flow.margins.bottom() -
                            footerHeight(flow, page + 1, layout.pageCount());
    for (const doc::PlacedBlock& placed : layout.pages[static_cast<std::size_t>(page)]) {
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
  for (const char* layout : {"classic", "minimal", "unknown"}) {
    company.invoiceDesign.layout = layout;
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
