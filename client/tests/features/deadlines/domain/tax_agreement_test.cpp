/*
 * Checks the life of a tax agreement: planning its instalments, listing the unpaid ones as
 * deadlines, ticking payments, finding late ones, and moving payments to a changed plan. Plans
 * come from TaxAgreement::schedule, and the later tests build on them. Instalments are addressed
 * by their number, where 0 is the down payment, so number and list index agree only when a down
 * payment exists. The last test covers how a Deadline counts its days.
 */
#include "features/deadlines/domain/tax_agreement.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vt::test {
namespace {

QStringList plan(const QList<Instalment>& instalments) {
  QStringList lines;
  for (const Instalment& i : instalments)
    lines << QString::number(i.n) + ' ' + i.due.toString(Qt::ISODate) + ' ' + QString::number(i.amount, 'f', 2);
  return lines;
}

TEST(TaxAgreementTest, ScheduleSplitsTheRestMonthlyAndTheLastInstalmentTakesTheRounding) {
  // 1000 / 3 rounds to 333.33; two of these leave 333.34 for the last. Each due day is reckoned
  // from the first, not from the one before, so after 28 February the plan returns to the 31st.
  EXPECT_EQ(plan(TaxAgreement::schedule(1000, 0, 3, QDate(2025, 1, 31), QDate(2025, 1, 10))),
            (QStringList{"1 2025-01-31 333.33", "2 2025-02-28 333.33", "3 2025-03-31 333.34"}));
  // Rounding up works the other way: five parts of 0.17 make 0.85, which leaves 0.15.
  EXPECT_EQ(plan(TaxAgreement::schedule(1, 0, 6, QDate(2024, 11, 30), QDate(2024, 11, 1))),
            (QStringList{"1 2024-11-30 0.17", "2 2024-12-30 0.17", "3 2025-01-30 0.17", "4 2025-02-28 0.17",
                         "5 2025-03-30 0.17", "6 2025-04-30 0.15"}));
  // The down payment of 1200 falls on the signing day. The remaining 4800 makes twelve parts of
  // 400, hence 13 entries.
  const QList<Instalment> withDown = TaxAgreement::schedule(6000, 20, 12, QDate(2025, 4, 15), QDate(2025, 3, 10));
  ASSERT_EQ(withDown.size(), 13);
  EXPECT_EQ(plan({withDown.first(), withDown.last()}), (QStringList{"0 2025-03-10 1200.00", "12 2026-03-15 400.00"}));
  // A down payment of 100 percent leaves nothing to split, so no monthly entries of zero appear.
  EXPECT_EQ(plan(TaxAgreement::schedule(500, 100, 12, QDate(2025, 4, 15), QDate(2025, 3, 10))),
            (QStringList{"0 2025-03-10 500.00"}));
  // Zero months must not divide by zero; only the down payment is planned.
  EXPECT_EQ(plan(TaxAgreement::schedule(500, 10, 0, QDate(2025, 4, 15), QDate(2025, 3, 10))),
            (QStringList{"0 2025-03-10 50.00"}));
}

TEST(TaxAgreementTest, UnpaidInstalmentsOfAgreementsNotBrokenAreDeadlines) {
  TaxAgreement agreement{.id = "a",
                         .companyId = "c1",
                         .taxKind = "TVSH",
                         .signedOn = QDate(2025, 3, 10),
                         .total = 6000,
                         .downPercent = 20,
                         .months = 12,
                         .firstDue = QDate(2025, 4, 15)};
  agreement.instalments = TaxAgreement::schedule(6000, 20, 12, agreement.firstDue, agreement.signedOn);
  agreement.instalments[1].paidOn = QDate(2025, 4, 15);
  TaxAgreement broken = agreement;
  broken.status = AgreementStatus::broken;

  const QList<Deadline> deadlines = agreementDeadlines({agreement, broken});
  // Thirteen entries less the paid one; the broken copy adds none.
  ASSERT_EQ(deadlines.size(), 12);
  EXPECT_EQ(deadlines[0], (Deadline{"ATK", "Paradhënia 20 % · marrëveshja me ATK", QDate(2025, 3, 10), "0/13",
                                    "Down payment 20 % · agreement with ATK", "Učešće 20 % · sporazum sa PAK"}));
  // Instalment 1 is paid, so number 2 follows the down payment. The title counts it among the 12
  // monthly parts, the period among all 13 entries.
  EXPECT_EQ(deadlines[1], (Deadline{"ATK", "Kësti 2/12 · marrëveshja me ATK (TVSH)", QDate(2025, 5, 15), "2/13",
                                    "Instalment 2/12 · agreement with ATK (TVSH)", "Rata 2/12 · sporazum sa PAK (TVSH)"}));
  // An agreement number takes the place of the "n/13" period.
  agreement.number = "MP-1";
  EXPECT_EQ(agreement.deadlines().first().period, "MP-1");
}

// Three parts of 300 due on 15 April, May and June, without a down payment, so instalment n sits
// at index n - 1.
TaxAgreement threeMonths() {
  TaxAgreement agreement{.id = "a", .companyId = "c1", .signedOn = QDate(2025, 3, 10), .total = 900, .months = 3,
                         .firstDue = QDate(2025, 4, 15)};
  agreement.instalments = TaxAgreement::schedule(900, 0, 3, agreement.firstDue, agreement.signedOn);
  return agreement;
}

TEST(TaxAgreementTest, MarkPaidSettlesAndReopensButNeverRevivesABrokenOne) {
  // markPaid returns a changed copy, so calls can be chained but the result must be kept.
  TaxAgreement agreement = threeMonths().markPaid(1, QDate(2025, 4, 14)).markPaid(2, QDate(2025, 5, 2));
  EXPECT_EQ(agreement.status, AgreementStatus::active);
  EXPECT_EQ(agreement.paid(), 600);
  EXPECT_EQ(agreement.next()->n, 3);

  agreement = agreement.markPaid(3, QDate(2025, 6, 1));
  EXPECT_EQ(agreement.status, AgreementStatus::done);
  EXPECT_FALSE(agreement.next());

  // An empty day takes the payment back, and with one part open the agreement is active again.
  agreement = agreement.markPaid(2, std::nullopt);
  EXPECT_EQ(agreement.status, AgreementStatus::active);
  EXPECT_FALSE(agreement.instalments[1].paidOn);

  agreement.status = AgreementStatus::broken;
  // The result is dropped, so instalment 1 is still paid for the next check. There only number 2
  // is open, and paying it completes the plan.
  EXPECT_EQ(agreement.markPaid(1, std::nullopt).status, AgreementStatus::broken);
  // Paying everything settles even a voided agreement, as ticking does.
  EXPECT_EQ(agreement.markPaid(2, QDate(2025, 6, 2)).status, AgreementStatus::done);
}

TEST(TaxAgreementTest, OverdueFromTheDayAfterTheDueDay) {
  const TaxAgreement agreement = threeMonths().markPaid(1, QDate(2025, 4, 15));
  // Instalment 2 is due on this very day and is not late yet. By 1 July number 3, due on 15 June,
  // has joined it.
  EXPECT_TRUE(agreement.overdue(QDate(2025, 5, 15)).isEmpty());
  ASSERT_EQ(agreement.overdue(QDate(2025, 5, 16)).size(), 1);
  EXPECT_EQ(agreement.overdue(QDate(2025, 7, 1)).size(), 2);
}

TEST(TaxAgreementTest, ACarriedPaymentStaysOnlyOnTheSameNumberAndAmount) {
  // Twelve monthly parts of 100 with the first three paid, re-planned.
  TaxAgreement agreement{.total = 1200, .months = 12, .firstDue = QDate(2025, 1, 31)};
  agreement.instalments = TaxAgreement::schedule(1200, 0, 12, agreement.firstDue, QDate(2025, 1, 1));
  // Here n is both the instalment number and the month of payment: 28 January, February and March.
  for (int n = 1; n <= 3; ++n) agreement = agreement.markPaid(n, QDate(2025, n, 28));

  // Over six months each part doubles: no payment carries, all three are named.
  const CarriedPlan shorter = carryPayments(agreement.instalments, TaxAgreement::schedule(1200, 0, 6, agreement.firstDue, {}));
  // 1200 over six months gives 200 a part instead of 100. The lost payments are returned in
  // unticked, so the user can be told about them.
  EXPECT_EQ(shorter.unticked.size(), 3);
  EXPECT_TRUE(std::none_of(shorter.instalments.begin(), shorter.instalments.end(),
                           [](const Instalment& each) { return each.paidOn.has_value(); }));

  // The same plan with a later end keeps every payment on its instalment.
  const CarriedPlan same = carryPayments(agreement.instalments, TaxAgreement::schedule(1300, 0, 13, agreement.firstDue, {}));
  // 1300 over 13 months is again 100 a part, so numbers and amounts match.
  EXPECT_TRUE(same.unticked.isEmpty());
  EXPECT_EQ(same.instalments[2].paidOn, QDate(2025, 3, 28));
  EXPECT_FALSE(same.instalments[3].paidOn);

  // Two months: instalment 3 no longer exists and 1 and 2 are larger.
  EXPECT_EQ(carryPayments(agreement.instalments, TaxAgreement::schedule(1200, 0, 2, agreement.firstDue, {})).unticked.size(), 3);

  // Carried payments covering the whole plan settle it; none carried reopens it.
  TaxAgreement settled = agreement;
  // Three parts of 100 match the three paid ones, so all of the new plan is paid.
  settled.instalments = carryPayments(agreement.instalments, TaxAgreement::schedule(300, 0, 3, agreement.firstDue, {})).instalments;
  // The status follows from the payments, with the earlier status as the second argument: active
  // turns to done here, and done back to active below.
  EXPECT_EQ(TaxAgreement::statusAfter(settled.instalments, AgreementStatus::active), AgreementStatus::done);
  EXPECT_EQ(TaxAgreement::statusAfter(shorter.instalments, AgreementStatus::done), AgreementStatus::active);
}

TEST(DeadlineTest, CountsCalendarDaysAndIsLateOnlyAfterItsDay) {
  // daysLeft and isOverdue take a date without an hour, so the answer holds for the whole day,
  // unlike the bell's count, which truncates hours.
  const Deadline due{.code = "TV", .date = QDate(2025, 3, 20)};
  const struct {
    QDate today;
    int daysLeft;
    bool overdue;
  } cases[] = {
      {QDate(2025, 3, 18), 2, false},
      {QDate(2025, 3, 19), 1, false},  // also at 10:00: a whole day still to go
      {QDate(2025, 3, 20), 0, false},
      {QDate(2025, 3, 21), -1, true},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(due.daysLeft(each.today), each.daysLeft) << each.today.toString().toStdString();
    EXPECT_EQ(due.isOverdue(each.today), each.overdue) << each.today.toString().toStdString();
  }
  // Across the spring clock change (30 March 2025 in Kosovo) the count stays whole.
  EXPECT_EQ((Deadline{.date = QDate(2025, 3, 31)}).daysLeft(QDate(2025, 3, 29)), 2);
}

}  // namespace
}  // namespace vt::test
