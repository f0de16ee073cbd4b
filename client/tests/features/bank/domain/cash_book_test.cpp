/*
 * Builds the cash book from invoices' payments and till movements, and the journal entries of the
 * movements. The book keeps only cash, sorts it by date and carries a running balance from the
 * opening sum. Payments are in currency units while movements are in cents, so the two meet only
 * after a division by 100.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "features/bank/domain/bank_posting.h"
#include "features/bank/domain/cash_book.h"

namespace vt {
namespace {

Invoice invoice(const char* id, InvoiceKind kind, InvoiceStatus status, std::vector<Payment> payments) {
  return {.id = QString::fromUtf8(id),
          .kind = kind,
          .number = QStringLiteral("N-") + QString::fromUtf8(id),
          .partnerName = QStringLiteral("Partner ") + QString::fromUtf8(id),
          .status = status,
          .payments = std::move(payments),
          .cashier = QStringLiteral("Besa")};
}

Payment cash(QDate date, double amount, const char* method = "cash") {
  return {.date = date, .amount = amount, .method = QString::fromUtf8(method)};
}

CashMovement movement(const char* id, QDate date, const char* kind, qint64 amount,
                      std::optional<QDateTime> createdAt = std::nullopt) {
  return {.id = QString::fromUtf8(id),
          .companyId = "c1",
          .date = date,
          .kind = QString::fromUtf8(kind),
          .amount = amount,
          .createdAt = createdAt};
}

TEST(CashBook, RunsTheBalanceOverCashPaymentsAndMovementsInDateOrder) {
  const QDate d1(2025, 3, 1), d2(2025, 3, 2), d3(2025, 3, 3);
  QList<Invoice> invoices = {
      invoice("s1", InvoiceKind::sale, InvoiceStatus::paid, {cash(d3, 50), cash(d3, 70, "bank")}),
      invoice("s2", InvoiceKind::sale, InvoiceStatus::issued, {cash(d3, -20)}),
      invoice("p1", InvoiceKind::purchase, InvoiceStatus::draft, {cash(d3, 50)}),
      invoice("p2", InvoiceKind::purchase, InvoiceStatus::paid, {cash(d3, -20)}),
      invoice("x", InvoiceKind::sale, InvoiceStatus::paid, {cash(d1, 999)}),
  };
  // A summary invoice's payment restates its till sales': never in the till.
  invoices.last().docType = DocType::summaryInvoice;
  const QList<CashMovement> movements = {
      movement("m2", d2, "out", 2000),
      movement("m1", d1, "in", 10000),
  };
  const QList<CashBookRow> rows = CashBook::rows(invoices, movements, 350);
  // Two movements and four cash payments: the 70 paid by bank and the summary's 999 are left out,
  // while the draft purchase's payment counts.
  ASSERT_EQ(rows.size(), 6);
  EXPECT_EQ(rows.at(0).transaction, "Depozitë");
  // 350 + 10000 cents = 450, then 2000 cents out leave 430.
  EXPECT_EQ(rows.at(0).balance, 450);
  EXPECT_EQ(rows.at(0).movementId, "m1");
  EXPECT_EQ(rows.at(1).transaction, "Tërheqje");
  EXPECT_EQ(rows.at(1).balance, 430);
  struct Expected {
    const char* invoice;
    const char* label;
    double in;
    double out;
  };
  // Direction follows from kind and sign together: 50 on a sale comes in, -20 on a sale goes out
  // as a refund, and on a purchase both are reversed.
  const Expected expected[] = {{"s1", "Arkëtim", 50, 0}, {"s2", "Kthim", 0, 20}, {"p1", "Pagesë", 0, 50},
                               {"p2", "Kthim", 20, 0}};
  // Runs on from the last movement: 480, 460, 410 and back to 430.
  double balance = 430;
  for (int i = 0; i < 4; ++i) {
    const CashBookRow& row = rows.at(i + 2);
    EXPECT_EQ(row.invoiceId, expected[i].invoice);
    EXPECT_EQ(row.transaction, expected[i].label);
    EXPECT_EQ(row.moneyIn, expected[i].in);
    EXPECT_EQ(row.moneyOut, expected[i].out);
    balance += expected[i].in - expected[i].out;
    EXPECT_EQ(row.balance, balance);
    EXPECT_EQ(row.paidVia, "Arkë");
    EXPECT_EQ(row.reference, QStringLiteral("N-") + expected[i].invoice);
  }
  // An opening balance alone makes no row, so a caller cannot read the 12 from an empty book.
  EXPECT_TRUE(CashBook::rows({}, {}, 12).isEmpty());
}

TEST(CashBook, MovementsOfOneDayFollowWhenTheyWereEntered) {
  const QDate day(2025, 3, 1);
  // The later one is passed first, so only createdAt (00:01 before 01:00) can put them right.
  const QList<CashBookRow> rows = CashBook::rows(
      {}, {movement("late", day, "in", 100, day.startOfDay().addSecs(3600)), movement("early", day, "in", 100, day.startOfDay().addSecs(60))},
      0);
  EXPECT_EQ(rows.at(0).movementId, "early");
  EXPECT_EQ(rows.at(1).movementId, "late");
}

TEST(CashMovementPosting, DepositsMoveMoneyFromTheBankIntoTheTillAndWithdrawalsBack) {
  // 12345 cents are posted as 123.45, debited to the till account and credited to the bank's.
  const JournalEntry in = posting::forCashMovement(movement("m1", {2025, 3, 1}, "in", 12345), "1000", "1100");
  EXPECT_EQ(in.id, "je-cash-m1");
  EXPECT_EQ(in.description, "Depozitë në arkë");
  EXPECT_EQ(in.lines.at(0).account, "1000");
  EXPECT_EQ(in.lines.at(0).debit, 123.45);
  EXPECT_EQ(in.lines.at(1).account, "1100");
  EXPECT_EQ(in.lines.at(1).credit, 123.45);
  CashMovement out = movement("m2", {2025, 3, 1}, "out", 500);
  out.description = "Dorëzim";
  // A withdrawal swaps the two accounts, and its own description is added after the fixed text.
  const JournalEntry back = posting::forCashMovement(out, "1000", "1100");
  EXPECT_EQ(back.description, "Tërheqje nga arka · Dorëzim");
  EXPECT_EQ(back.lines.at(0).account, "1100");
  EXPECT_EQ(back.lines.at(1).account, "1000");
}

}  // namespace
}  // namespace vt
