#include <functional>

#include "features/bank/domain/statement_matching.h"
#include "features/home/domain/dashboard_figures.h"
#include "features/invoices/data/invoices_controller_fixture.h"
#include "features/ledger/domain/account_codes.h"
#include "features/ledger/domain/operations.h"
#include "features/partners/domain/partner_list.h"
#include "features/reports/domain/cards.h"

// What is open on a document and every figure made of it agree with what the
// ledger holds on the partner's accounts.

namespace vt::test {
namespace {

const QString kPartner = QStringLiteral("p1");
// Every document is due on 1 April; the figures are read in June.
QDateTime inJune() { return QDateTime(QDate(2026, 6, 1), QTime(9, 0)); }

InvoiceLine line(double net, VatRate rate, double quantity = 1) {
  return {.description = "Shërbim", .quantity = quantity, .unitPrice = net, .vatRate = rate};
}

Invoice documentOf(const QString& id, DocType type, std::vector<InvoiceLine> lines, bool reverseCharge = false) {
  Invoice made = document(type, InvoiceStatus::issued, std::move(lines));
  made.id = id;
  made.number = id;
  made.partnerId = kPartner;
  made.reverseCharge = reverseCharge;
  return made;
}

class PartnerAccountsTest : public InvoicesControllerTest {
 protected:
  void save(const Invoice& invoice) { ASSERT_TRUE(run(controller().save(invoice))) << state().errorText().toStdString(); }
  void pay(const QString& id, double amount) {
    ASSERT_TRUE(run(controller().recordPayment(*stored(id), amount, QDate(2026, 5, 4), "bank", std::nullopt, "")))
        << state().errorText().toStdString();
  }
  // What the partner owes (positive) or is owed on 1200 and 2000 together.
  double partnerLedger() { return cents(balanceOf(accounts::kReceivables) + balanceOf(accounts::kPayables)); }

  // The dashboard, the partner list and the partner card read what 1200 and
  // 2000 hold.
  void expectFiguresFollowTheLedger() {
    const QList<Invoice> listed = invoices();
    DashboardInputs in;
    in.books.company = Company{.id = kCompany, .name = "Alfa", .nui = "1", .fiscalNumber = "2", .vatNumber = "3"};
    in.books.invoices = listed;
    const DashboardFigures figures = dashboardFigures(in, inJune());
    EXPECT_DOUBLE_EQ(figures.receivables, balanceOf(accounts::kReceivables));
    EXPECT_DOUBLE_EQ(figures.payables, -balanceOf(accounts::kPayables));
    EXPECT_DOUBLE_EQ(partnerBalance(Partner{.id = kPartner}, listed), partnerLedger());
    EXPECT_DOUBLE_EQ(Cards::partner(listed, kPartner, QDate(2026, 1, 1), QDate(2026, 12, 31)).closing,
                     partnerLedger());
  }
};

// A purchase's supplier is owed what its entry credits to 2000: the rent less
// the tax withheld, a reverse-charge purchase without the VAT the buyer
// accounts for, an import without the duty and VAT owed to customs. Paid
// that, the document is paid, overdue no more and offered to no statement
// line.
TEST_F(PartnerAccountsTest, ASupplierIsOwedWhatTheEntryPutsOn2000) {
  struct Case {
    const char* what;
    Invoice purchase;
    double on2000;
  };
  const Case cases[] = {
      {"rent withholding 9 %", documentOf("rent", DocType::purchaseRent, {line(1000, VatRate::exempt)}), 910},
      {"reverse charge", documentOf("rc", DocType::purchaseLocal, {line(500, VatRate::standard)}, true), 500},
      {"import, VAT to customs", documentOf("imp", DocType::purchaseImport, {line(2000, VatRate::standard)}), 2000},
      {"local purchase", documentOf("local", DocType::purchaseLocal, {line(500, VatRate::standard)}), 590},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    save(c.purchase);
    ASSERT_DOUBLE_EQ(balanceOf(accounts::kPayables), -c.on2000);
    Invoice open = *stored(c.purchase.id);
    EXPECT_DOUBLE_EQ(open.outstanding(), c.on2000);
    EXPECT_TRUE(open.isOverdue(inJune()));
    expectFiguresFollowTheLedger();
    const BankTransaction outgoing{.date = QDate(2026, 5, 4), .amount = -c.on2000};
    ASSERT_EQ(MatchCandidates(invoices()).suggested(outgoing).size(), 1);

    pay(c.purchase.id, -balanceOf(accounts::kPayables));
    EXPECT_DOUBLE_EQ(balanceOf(accounts::kPayables), 0);
    EXPECT_DOUBLE_EQ(balanceOf(accounts::kBank), -c.on2000);
    const Invoice paid = *stored(c.purchase.id);
    EXPECT_EQ(paid.status, InvoiceStatus::paid);
    EXPECT_DOUBLE_EQ(paid.outstanding(), 0);
    EXPECT_FALSE(paid.isOverdue(inJune()));
    expectFiguresFollowTheLedger();
    EXPECT_TRUE(MatchCandidates(invoices()).open().isEmpty());
  }
}

// Documents settled without money from the till or the bank: a credit note
// whose money goes back through the bank by a statement line, an offset of
// the partner's receivable against his payable, and an invoice credited in
// full. Each document ends where the ledger says, and so does every figure.
TEST_F(PartnerAccountsTest, SettledDocumentsFollowTheLedger) {
  struct Open {
    QString id;
    InvoiceStatus status;
    double outstanding;
  };
  struct Case {
    const char* what;
    std::function<void()> act;
    double on1200;
    double on2000;
    double inBank;
    std::vector<Open> documents;
    int overdueSales;
  };
  const Invoice sale = documentOf("S", DocType::saleLocal, {line(1000, VatRate::standard)});
  const Invoice credit = documentOf("C", DocType::creditNote, {line(1000, VatRate::standard, -1)});
  const Invoice purchase = documentOf("P", DocType::purchaseLocal, {line(500, VatRate::standard)});
  const Case cases[] = {
      {"a refund of a credit note through an outgoing statement line",
       [&] {
         save(sale);
         pay("S", 1180);
         save(credit);
         const BankTransaction outgoing{.date = QDate(2026, 5, 4), .amount = -1180};
         const QList<Invoice> offered = MatchCandidates(invoices()).suggested(outgoing);
         ASSERT_EQ(offered.size(), 1);
         ASSERT_EQ(offered.first().id, "C");
         pay("C", paymentOf(outgoing, offered.first()));
       },
       0, 0, 0, {{"S", InvoiceStatus::paid, 0}, {"C", InvoiceStatus::paid, 0}}, 0},
      {"an offset of 590.00",
       [&] {
         save(sale);
         save(purchase);
         const JournalEntry offset{.id = "je-offset",
                                   .companyId = kCompany,
                                   .date = QDate(2026, 5, 4),
                                   .lines = Operations::compensation(kPartner, "Drita", 590),
                                   .source = JournalSource::compensation};
         waitFor(journalRepo->upsert(offset));
         ASSERT_TRUE(run(controller().settleOffset(kCompany, kPartner, 590, offset.date, offset.id)));
       },
       590, 0, 0, {{"S", InvoiceStatus::partiallyPaid, 590}, {"P", InvoiceStatus::paid, 0}}, 1},
      {"an invoice credited in full",
       [&] {
         save(sale);
         save(credit);
       },
       0, 0, 0, {{"S", InvoiceStatus::paid, 0}, {"C", InvoiceStatus::paid, 0}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    c.act();
    EXPECT_DOUBLE_EQ(balanceOf(accounts::kReceivables), c.on1200);
    EXPECT_DOUBLE_EQ(balanceOf(accounts::kPayables), c.on2000);
    EXPECT_DOUBLE_EQ(balanceOf(accounts::kBank), c.inBank);
    for (const Open& expected : c.documents) {
      SCOPED_TRACE(expected.id.toStdString());
      const Invoice held = *stored(expected.id);
      EXPECT_EQ(held.status, expected.status);
      EXPECT_DOUBLE_EQ(held.outstanding(), expected.outstanding);
    }
    expectFiguresFollowTheLedger();
    DashboardInputs in;
    in.books.company = Company{.id = kCompany};
    in.books.invoices = invoices();
    EXPECT_EQ(dashboardFigures(in, inJune()).overdueSales, c.overdueSales);
    // No statement line is offered a document settled.
    const MatchCandidates candidates(invoices());
    for (const Invoice& offered : candidates.open()) {
      for (const Open& expected : c.documents) {
        if (expected.outstanding == 0) {
          EXPECT_NE(offered.id, expected.id);
        }
      }
    }
    // Settling again adds nothing.
    const QList<Invoice> before = invoices();
    for (const Invoice& each : before) save(each);
    EXPECT_EQ(invoices(), before);
  }
}

}  // namespace
}  // namespace vt::test
