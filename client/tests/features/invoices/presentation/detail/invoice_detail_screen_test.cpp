/*
 * Checks what the detail screen offers for a document and what issuing or removing a draft does.
 * The tests store an invoice with open(), run issue() or remove() on the screen, let it settle,
 * and compare the stored status, the snack bar text and the router's location. A command that is
 * refused or fails has to leave the invoice as it was and say why.
 */
#include <gtest/gtest.h>

#include "features/invoices/presentation/detail/invoice_detail_fixture.h"

namespace vt {
namespace {

TEST_F(InvoiceDetailScreenTest, ADraftOffersIssueAndTheFullMenu) {
  open(draftSale("d1", 2));
  ASSERT_NE(button("invoiceIssue"), nullptr);
  EXPECT_EQ(button("invoicePay"), nullptr);
  EXPECT_EQ(menu(), QStringList({"Edit", "Cancel invoice", "Delete"}));
}

TEST_F(InvoiceDetailScreenTest, OnlyADocumentThatPostsOffersAPayment) {
  // Sets the status directly, so the button is judged by the document alone and issue() with its
  // checks is not involved.
  const auto issued = [](const char* id, DocType type, const char* intro = "") {
    Invoice invoice = draftSale(id, 1);
    invoice.status = InvoiceStatus::issued;
    invoice.docType = type;
    invoice.intro = QString::fromUtf8(intro);
    return invoice;
  };
  // The pro forma has the same type as the ordinary sale and differs in its intro text, so the
  // type by itself does not decide whether a payment is offered.
  const struct {
    Invoice invoice;
    bool pays;
  } cases[] = {
      {issued("f1", DocType::saleLocal), true},
      {issued("pf1", DocType::saleLocal, "PRO-FATURË / OFERTË"), false},
      {issued("fd1", DocType::deliveryNote), false},
      {issued("fp1", DocType::summaryInvoice), false},
  };
  for (const auto& c : cases) {
    open(c.invoice);
    EXPECT_EQ(button("invoicePay") != nullptr, c.pays) << c.invoice.id.toStdString();
  }
}

TEST_F(InvoiceDetailScreenTest, TheLinesAreHeadedInTheActiveLanguage) {
  open(draftSale("d1", 2));
  QStringList heads;
  // Headings are picked out as texts in capitals with more than two characters. Figures such as
  // 4,00 pass too, having no case, but the checks below look for given words and are not
  // disturbed.
  for (QLabel* label : screen->findChildren<QLabel*>())
    if (label->text() == label->text().toUpper() && label->text().size() > 2) heads << label->text();
  for (const char* head : {"DESCRIPTION", "QTY", "UNIT PRICE", "VAT", "NET"})
    EXPECT_TRUE(heads.contains(QString::fromUtf8(head))) << head << ": " << heads.join(", ").toStdString();
  EXPECT_FALSE(heads.contains("TVSH"));
}

TEST_F(InvoiceDetailScreenTest, IssueRunsTheStockCheckAndShowsWhyItRefused) {
  // Nine pieces are more than the fixture's stock of Miell, while the two pieces used elsewhere
  // can be issued.
  open(draftSale("d1", 9));
  waitFor(screen->issue());
  settle();
  EXPECT_TRUE(snack().startsWith("Not enough in stock: Miell")) << snack().toStdString();
  EXPECT_EQ(stored("d1"), InvoiceStatus::draft);
}

TEST_F(InvoiceDetailScreenTest, IssuingNeedsALineWithAnAmount) {
  struct Case {
    const char* label;
    std::vector<InvoiceLine> lines;
    DocType type;
    InvoiceStatus after;
  };
  const InvoiceLine priced = draftSale("x", 2).lines.front();
  // A sale needs a line whose quantity and price are both other than zero. A delivery note may be
  // issued at price zero, so the same line that stops a sale passes there.
  for (const Case& c : {
           Case{"no line", {}, DocType::saleLocal, InvoiceStatus::draft},
           Case{"a line of no quantity", {priced.copyWith({.quantity = 0})}, DocType::saleLocal, InvoiceStatus::draft},
           Case{"a line of no price", {priced.copyWith({.unitPrice = 0})}, DocType::saleLocal, InvoiceStatus::draft},
           Case{"a delivery note priced later", {priced.copyWith({.unitPrice = 0})}, DocType::deliveryNote,
                InvoiceStatus::issued},
           Case{"a priced line", {priced}, DocType::saleLocal, InvoiceStatus::issued},
       }) {
    SCOPED_TRACE(c.label);
    Invoice draft = draftSale("d1", 2);
    draft.lines = c.lines;
    draft.docType = c.type;
    open(draft);
    waitFor(screen->issue());
    settle();
    EXPECT_EQ(stored("d1"), c.after);
    if (c.after == InvoiceStatus::draft) {
      EXPECT_EQ(snack(), "Add at least one line with an amount before issuing.");
    }
  }
}

TEST_F(InvoiceDetailScreenTest, AFailedCommandShowsItsErrorAndStaysOnTheInvoice) {
  open(draftSale("d1", 2));
  // The flag makes the repository's commands fail until it is cleared. The same screen is then
  // used again, which shows that a failed removal does not block a later one.
  invoices->failing = true;
  waitFor(screen->issue());
  settle();
  EXPECT_TRUE(snack().contains("offline")) << snack().toStdString();
  EXPECT_EQ(stored("d1"), InvoiceStatus::draft);

  waitFor(screen->remove());
  settle();
  EXPECT_EQ(router->location(), "/sales/d1");

  invoices->failing = false;
  waitFor(screen->remove());
  settle();
  EXPECT_EQ(router->location(), "/sales");
}

}  // namespace
}  // namespace vt
