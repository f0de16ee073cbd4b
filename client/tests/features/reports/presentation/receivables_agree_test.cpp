/*
 * Plays short histories of sales documents through the invoices controller and checks that the
 * receivable figures shown to the user agree with the journal. A case issues, pays and cancels
 * documents; the loop then reads the balance of account 1200, compares it with a sum worked out by
 * hand, and hands that balance to expectEveryFigureIs(). The figures there are computed from the
 * invoices, so they agree only if the invoice rows and the postings tell the same story.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <functional>
#include <memory>

#include "features/home/domain/dashboard_figures.h"
#include "features/invoices/data/invoices_controller_fixture.h"
#include "features/invoices/domain/invoice_posting.h"
#include "features/invoices/invoices_texts.h"
#include "features/partners/domain/partner_list.h"
#include "features/reports/domain/cards.h"
#include "features/reports/presentation/statement_views.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/utils/money_format.h"
#include "support/typed_document.h"

namespace vt::test {
namespace {

const QString kPartner = QStringLiteral("p1");
const QString kProforma = QStringLiteral("PRO-FATURË / OFERTË");

// One customer's month run through the invoices controller on the local
// backend: every receivable figure is what account 1200 holds for the
// customer in the journal it wrote.
class ReceivablesAgree : public InvoicesControllerTest {
 // The cases' steps call these.
 public:
  using InvoicesControllerTest::controller;
  using InvoicesControllerTest::stored;
  using InvoicesControllerTest::cancel;
  using InvoicesControllerTest::issue;
  // The number also serves as the id the cases look a document up by, and the price is before VAT:
  // 10 × 100 comes to 1,180. extra adds JSON fields such as the links between a delivery note and
  // its invoice.
  static Invoice document(const char* number, DocType type, double quantity, double price,
                          Json extra = Json::object()) {
    Invoice made = typedDocument(number, type, quantity, price, VatRate::standard, std::move(extra));
    made.partnerId = kPartner;
    made.partnerName = QStringLiteral("Drita");
    made.dueDate = QDate(2025, 4, 12);
    return made;
  }
  static Invoice proforma(const char* number, double price) {
    Invoice offer = document(number, DocType::saleLocal, 1, price);
    offer.intro = kProforma;
    return offer;
  }
  static Invoice tillSale(const char* number, double price) {
    Invoice sale = document(number, DocType::saleCash, 1, price);
    sale.cashier = QStringLiteral("Besa");
    return sale;
  }

  // Hands the invoice over just as the caller holds it, so a case can also pay from an outdated
  // copy. Returns whether the controller took the payment.
  bool pay(const Invoice& invoice, double amount, const char* method = "bank") {
    return run(controller().recordPayment(invoice, amount, QDate(2025, 3, 20), QString::fromLatin1(method),
                                          std::nullopt, QString()));
  }
  // Reads the row anew, as an earlier step may have changed it; the id must exist. ASSERT_TRUE
  // leaves just this function, and the case carries on.
  void pay(const QString& id, double amount, const char* method = "bank") {
    ASSERT_TRUE(pay(*stored(id), amount, method)) << state().errorText().toStdString();
  }
  // Refused in the user's words, with nothing written.
  void payRefused(const Invoice& invoice) {
    const QList<Invoice> before = invoices();
    const QList<JournalEntry> posted = journal();
    EXPECT_FALSE(pay(invoice, 10)) << invoice.number.toStdString();
    EXPECT_EQ(state().errorText(), invoices_texts::paymentNeedsPostedDocument.in(*container->read(appL10nProvider)))
        << invoice.number.toStdString();
    EXPECT_EQ(invoices(), before) << invoice.number.toStdString();
    EXPECT_EQ(journal(), posted) << invoice.number.toStdString();
  }
  // A payment taken as the payment road took it before it refused
  // documents that do not post: on the row and in the journal.
  void paidBefore(const QString& id, double amount) {
    // Goes round the controller, which would refuse the payment now. The row and the journal entry
    // must both be written, or the figures would part from the ledger by the amount.
    Invoice invoice = *stored(id);
    const Payment payment{.date = QDate(2025, 3, 15), .amount = amount};
    invoice.payments.push_back(payment);
    waitFor(invoicesRepo->upsert(invoice));
    waitFor(journalRepo->upsert(posting::forPayment(invoice, payment)));
    drainEvents();
  }

  // The partner card, the partner list's balance, the dashboard's
  // receivables and the statements page's open items.
  void expectEveryFigureIs(double ledger, const char* what) {
    const QList<Invoice> month = invoices();
    EXPECT_DOUBLE_EQ(Cards::partner(month, kPartner, QDate(2025, 1, 1), QDate(2025, 12, 31)).closing, ledger) << what;
    EXPECT_DOUBLE_EQ(partnerBalance(Partner{.id = kPartner, .name = QStringLiteral("Drita")}, month), ledger) << what;
    DashboardInputs in;
    in.books.company = Company{.id = kCompany, .name = "Alfa"};
    in.books.invoices = month;
    EXPECT_DOUBLE_EQ(dashboardFigures(in, QDateTime(QDate(2025, 3, 31), QTime(12, 0))).receivables, ledger) << what;
    const AppL10nEn l10n;
    std::unique_ptr<QWidget> view(openItemsView(l10n, month, QDate(2025, 3, 31)));
    QStringList totals;
    // The view gives text, so the ledger is compared in its formatted form. The search narrows to
    // the total of the receivables block, so the same amount elsewhere in the view does not count.
    for (QLabel* label : view->findChild<QWidget*>("openReceivables")
                             ->findChild<QWidget*>("openItemsTotal")
                             ->findChildren<QLabel*>())
      totals << label->text();
    EXPECT_TRUE(totals.contains(formatMoney(ledger))) << what << ": " << totals.join(" | ").toStdString();
  }
};

TEST_F(ReceivablesAgree, EveryReceivableFigureIsWhatTheLedgerHolds) {
  struct Case {
    const char* what;
    std::function<void(ReceivablesAgree&)> month;
    // What 1200 holds for the customer.
    double ledger;
  };
  const std::vector<Case> cases = {
      {"10 × 100 delivered and invoiced, half of it paid, a pro forma of 700 and a credit note of 50; a payment on "
       "the pro forma or the delivery note is refused",
       [](ReceivablesAgree& t) {
         // The delivery note and the invoice point at each other, and the goods count once: 1,180
         // and not 2,360. The pro forma adds nothing; the credit note takes off 50 × 1.18 = 59.
         t.issue(document("FD-1", DocType::deliveryNote, 10, 100, Json{{"invoiceId", "F-1"}}));
         t.issue(document("F-1", DocType::saleLocal, 10, 100, Json{{"deliveryNoteId", "FD-1"}}));
         t.issue(proforma("PF-1", 700));
         t.issue(document("NKR-1", DocType::creditNote, -1, 50));
         t.pay("F-1", 590);
         t.payRefused(*t.stored("PF-1"));
         t.payRefused(*t.stored("FD-1"));
       },
       531.0},  // 1,180 − 590 − 59
      {"payments taken on a pro forma and a delivery note before such payments were refused",
       [](ReceivablesAgree& t) {
         // 118 for the invoice, less 50 and 20, leaves 48. The two other documents add nothing to
         // the balance themselves, but the money taken on them lowers it.
         t.issue(document("F-1", DocType::saleLocal, 1, 100));
         t.issue(proforma("PF-1", 200));
         t.issue(document("FD-1", DocType::deliveryNote, 1, 100));
         t.paidBefore("PF-1", 50);
         t.paidBefore("FD-1", 20);
       },
       48.0},
      {"a sale paid in cash and then cancelled; no payment is taken on it any more",
       [](ReceivablesAgree& t) {
         // +118 for the sale, −118 for the cash, −118 for the cancellation: the customer is left
         // with a credit.
         t.issue(document("F-1", DocType::saleLocal, 1, 100));
         t.pay("F-1", 118, "cash");
         t.cancel("F-1");
         t.payRefused(*t.stored("F-1"));
       },
       -118.0},
      {"an invoice paid twice over", [](ReceivablesAgree& t) {
         t.issue(document("F-1", DocType::saleLocal, 1, 100));
         t.pay("F-1", 100);
         t.pay("F-1", 30);
       },
       -12.0},
      {"a payment from a copy read before the invoice was cancelled",
       [](ReceivablesAgree& t) {
         t.issue(document("F-1", DocType::saleLocal, 1, 100));
         // The copy still looks open, so the refusal has to come from the stored invoice.
         const Invoice read = *t.stored("F-1");
         t.cancel("F-1");
         t.payRefused(read);
       },
       0.0},
      {"two till sales gathered into a summary invoice, which is then cancelled",
       [](ReceivablesAgree& t) {
         t.issue(tillSale("FG-1", 10));
         t.issue(tillSale("FG-2", 20));
         // 11.80 and 23.60 with VAT make 35.40, which the summary already counts as paid. It takes
         // no further payment, and cancelling it leaves the balance at zero.
         const std::optional<Invoice> summary =
             waitFor(t.controller().createSummaryInvoice(QDate(2025, 3, 1), kPartner, "Drita", "", QDate(2025, 3, 31)));
         drainEvents();
         ASSERT_TRUE(summary);
         EXPECT_DOUBLE_EQ(summary->paid(), 35.4);
         t.payRefused(*t.stored(summary->id));
         t.cancel(summary->id);
       },
       0.0},
  };
  for (const Case& c : cases) {
    // The cases reuse numbers such as F-1 and count from zero, so nothing may carry over from the
    // one before.
    restart();
    c.month(*this);
    const double ledger = balanceOf(QStringLiteral("1200"), kPartner);
    EXPECT_DOUBLE_EQ(ledger, c.ledger) << c.what;
    expectEveryFigureIs(ledger, c.what);
  }
}

}  // namespace
}  // namespace vt::test
