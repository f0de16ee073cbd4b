/*
 * Adds up the same cash in two ways and expects one result: the balance of account 1000 in the
 * journal, and the last running balance of the cash book built from the invoices' payments. Each
 * case restarts the fixture, sends its documents through the controller, then reads both. The
 * expected sum is also given, so two wrong results that happen to agree still fail.
 */
#include <gtest/gtest.h>

#include <functional>

#include "features/bank/domain/cash_book.h"
#include "features/invoices/data/invoices_controller_fixture.h"
#include "support/typed_document.h"

namespace vt::test {
namespace {

// A till's days run through the invoices controller on the local backend:
// the cash book closes at what the till account holds in the journal.
class CashBookAgrees : public InvoicesControllerTest {
 // The cases' steps call these.
 public:
  using InvoicesControllerTest::controller;
  using InvoicesControllerTest::cancel;
  using InvoicesControllerTest::issue;
  // Exempt from VAT, so a document's total is its price and the expected till sums can be read off
  // the cases.
  static Invoice document(const char* number, DocType type, double price) {
    Invoice made = typedDocument(number, type, 1, price, VatRate::exempt);
    made.partnerId = QStringLiteral("p1");
    made.cashier = QStringLiteral("Besa");
    return made;
  }
  // The document is fetched as stored at that moment. A failed ASSERT_TRUE leaves only this
  // helper; the case's later steps still run.
  void payCash(const QString& id, double amount) {
    ASSERT_TRUE(run(controller().recordPayment(*stored(id), amount, QDate(2025, 3, 12), QStringLiteral("cash"),
                                               std::nullopt, QString())));
  }
};

TEST_F(CashBookAgrees, TheCashBookClosesAtTheTillAccountsBalance) {
  struct Case {
    const char* what;
    std::function<void(CashBookAgrees&)> days;
    // What 1000 holds.
    double till;
  };
  const std::vector<Case> cases = {
      {"a cash sale of 100.00 cancelled afterwards",
       [](CashBookAgrees& t) {
         t.issue(document("FG-1", DocType::saleCash, 100));
         // Cancelling does not take the cash back out: the till stays at 100.00.
         t.cancel("FG-1");
       },
       100.0},
      {"a purchase paid from the till and cancelled",
       [](CashBookAgrees& t) {
         t.issue(document("B-1", DocType::purchaseLocal, 50));
         t.payCash("B-1", 50);
         t.cancel("B-1");
       },
       -50.0},
      {"till sales of 10.00 and 20.00 gathered into a summary invoice",
       [](CashBookAgrees& t) {
         t.issue(document("FG-1", DocType::saleCash, 10));
         t.issue(document("FG-2", DocType::saleCash, 20));
         // The summary must not count its sales a second time: 10.00 + 20.00 stays 30.00, not
         // 60.00.
         ASSERT_TRUE(waitFor(t.controller().createSummaryInvoice(QDate(2025, 3, 1), "p1", "Drita", "",
                                                                 QDate(2025, 3, 31))));
         drainEvents();
       },
       30.0},
  };
  for (const Case& c : cases) {
    restart();
    c.days(*this);
    const double ledger = balanceOf(QStringLiteral("1000"));
    EXPECT_DOUBLE_EQ(ledger, c.till) << c.what;
    const QList<CashBookRow> rows = CashBook::rows(invoices(), {}, 0);
    EXPECT_DOUBLE_EQ(rows.isEmpty() ? 0 : rows.last().balance, ledger) << c.what;
  }
}

}  // namespace
}  // namespace vt::test
