#include <gtest/gtest.h>

#include <QLabel>
#include <memory>

#include "features/home/domain/dashboard_figures.h"
#include "features/invoices/domain/invoice_posting.h"
#include "features/partners/domain/partner_list.h"
#include "features/reports/domain/cards.h"
#include "features/reports/presentation/statement_views.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/utils/money_format.h"
#include "support/typed_document.h"

namespace vt {
namespace {

const QString kPartner = QStringLiteral("p1");

Invoice document(const char* number, DocType type, double quantity, double price, InvoiceStatus status,
                 Json extra = Json::object()) {
  Invoice invoice = test::typedDocument(number, type, quantity, price, VatRate::standard, std::move(extra));
  invoice.partnerId = kPartner;
  invoice.partnerName = QStringLiteral("Drita");
  invoice.dueDate = QDate(2025, 4, 12);
  invoice.status = status;
  return invoice;
}

// What account 1200 holds for the partner once the ledger has posted the
// documents and their payments.
double ledgerReceivable(const QList<Invoice>& invoices) {
  double sum = 0;
  const auto add = [&sum](const JournalEntry& entry) {
    for (const JournalLine& line : entry.lines)
      if (line.account == QStringLiteral("1200") && line.partnerId == kPartner) sum += line.debit - line.credit;
  };
  for (const Invoice& invoice : invoices) {
    const std::optional<JournalEntry> entry = posting::forInvoice(invoice);
    if (!entry) continue;
    add(*entry);
    for (const Payment& payment : invoice.payments) add(posting::forPayment(invoice, payment));
  }
  return cents(sum);
}

// A month with one customer: 10 × 100 delivered and then invoiced, half of
// it paid, a pro forma of 700, a credit note of 50. The ledger holds what
// the invoice and the credit note leave owed; the delivery note and the pro
// forma were never owed. The partner card, the partner list's balance, the
// dashboard's receivables and the statements page's open items all show it.
TEST(ReceivablesAgree, EveryReceivableFigureIsWhatTheLedgerHolds) {
  Invoice invoiced = document("F-1", DocType::saleLocal, 10, 100, InvoiceStatus::partiallyPaid,
                              Json{{"deliveryNoteId", "FD-1"}});
  invoiced.payments = {
      Payment{.id = QStringLiteral("pm1"), .date = QDate(2025, 3, 20), .amount = 590, .method = "bank"}};
  Invoice offer = document("PF-1", DocType::saleLocal, 1, 700, InvoiceStatus::issued);
  offer.intro = QStringLiteral("PRO-FATURË / OFERTË");
  const QList<Invoice> month{
      document("FD-1", DocType::deliveryNote, 10, 100, InvoiceStatus::issued, Json{{"invoiceId", "F-1"}}),
      invoiced,
      offer,
      document("NKR-1", DocType::creditNote, -1, 50, InvoiceStatus::issued),
  };
  const double ledger = ledgerReceivable(month);
  EXPECT_DOUBLE_EQ(ledger, 531.0);  // 1,180 − 590 − 59

  EXPECT_DOUBLE_EQ(Cards::partner(month, kPartner, QDate(2025, 1, 1), QDate(2025, 12, 31)).closing, ledger);
  EXPECT_DOUBLE_EQ(partnerBalance(Partner{.id = kPartner, .name = QStringLiteral("Drita")}, month), ledger);
  DashboardInputs in;
  in.books.company = Company{.id = "c1", .name = "Dardania"};
  in.books.invoices = month;
  EXPECT_DOUBLE_EQ(dashboardFigures(in, QDateTime(QDate(2025, 3, 31), QTime(12, 0))).receivables, ledger);

  const AppL10nEn l10n;
  std::unique_ptr<QWidget> view(openItemsView(l10n, month, QDate(2025, 3, 31)));
  QStringList totals;
  for (QLabel* label : view->findChild<QWidget*>("openReceivables")
                           ->findChild<QWidget*>("openItemsTotal")
                           ->findChildren<QLabel*>())
    totals << label->text();
  EXPECT_TRUE(totals.contains(formatMoney(ledger))) << totals.join(" | ").toStdString();
}

}  // namespace
}  // namespace vt
