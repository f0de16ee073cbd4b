/*
 * Checks which till sales the summary invoice dialog offers to gather into one invoice. The
 * fixture feeds a fixed list of sales through the overridden provider and opens the dialog on
 * March 2026. The test then changes customer and period on that same dialog and reads the
 * candidate line and the state of the create button after each change.
 */
#include "features/invoices/presentation/lists/summary_invoice_dialog.h"

#include <QPushButton>

#include "features/invoices/data/invoices_repository.h"
#include "support/screen_fixture.h"

namespace vt {
namespace {

using test::company;

// The sale is exempt from VAT, so its total equals the net and the cash payment covers it exactly.
// Sums in the expected lines are therefore plain sums of the nets.
Invoice tillSale(const char* id, const char* partner, QDate date, double net) {
  Invoice sale{.id = id,
               .companyId = "c1",
               .number = QString("POS-%1").arg(id),
               .partnerId = partner,
               .partnerName = "Drita",
               .date = date,
               .dueDate = date,
               .status = InvoiceStatus::paid};
  sale.lines.push_back(InvoiceLine{.quantity = 1, .unitPrice = net, .vatRate = VatRate::exempt});
  sale.payments.push_back(Payment{.amount = net, .method = "cash"});
  return sale;
}

class SummaryInvoiceDialogTest : public test::ScreenTest {
 protected:
  void SetUp() override {
    Invoice gathered = tillSale("g", "p1", QDate(2026, 3, 4), 7);
    // This sale already belongs to a summary invoice and must not be offered again, though its
    // customer and date match.
    gathered.extra = Json{{"summaryInvoiceId", "s-1"}};
    const QList<Invoice> invoices{
        tillSale("a", "p1", QDate(2026, 3, 2), 10), tillSale("b", "p1", QDate(2026, 3, 31), 5.5),
        tillSale("c", "p1", QDate(2026, 4, 1), 100), tillSale("d", "p2", QDate(2026, 3, 3), 9), gathered};
    start({company("c1", "Alfa")}, {invoicesStreamProvider.overrideWithValue(invoices)});
    dialog = std::make_unique<SummaryInvoiceDialog>(*container);
    dialog->setPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
    settle();
  }
  bool createEnabled() { return dialog->findChild<QPushButton*>("summaryCreate")->isEnabled(); }

  std::unique_ptr<SummaryInvoiceDialog> dialog;
};

TEST_F(SummaryInvoiceDialogTest, CandidatesOfTheCustomerAndPeriod) {
  EXPECT_EQ(dialog->candidateLine(), "");
  EXPECT_FALSE(createEnabled());

  struct Case {
    const char* customer;
    QDate from;
    QDate to;
    const char* line;
  };
  // Both ends of the period count: 31 March to 1 April takes 5.50 + 100 = 105.50. A reversed
  // period finds nothing, and 4 March alone holds just the sale that is already gathered.
  const std::vector<Case> cases{
      {"p1", QDate(2026, 3, 1), QDate(2026, 3, 31), "2 coupons · 15,50\u00A0€"},
      {"p1", QDate(2026, 3, 31), QDate(2026, 4, 1), "2 coupons · 105,50\u00A0€"},
      {"p2", QDate(2026, 3, 1), QDate(2026, 3, 31), "1 coupon · 9,00\u00A0€"},
      {"p1", QDate(2026, 3, 31), QDate(2026, 3, 1),
       "No fiscal coupons without an invoice for this customer in the period."},
      {"p1", QDate(2026, 3, 4), QDate(2026, 3, 4),
       "No fiscal coupons without an invoice for this customer in the period."},
  };
  for (const Case& c : cases) {
    dialog->setCustomer(Partner{.id = c.customer, .name = "Drita"});
    dialog->setPeriod(c.from, c.to);
    EXPECT_EQ(dialog->candidateLine(), QString::fromUtf8(c.line)) << c.customer;
    // The button must be enabled exactly when the line reports coupons, which is told here by the
    // line not beginning with \"No \".
    EXPECT_EQ(createEnabled(), !QString::fromUtf8(c.line).startsWith("No ")) << c.customer;
  }
}

}  // namespace
}  // namespace vt
