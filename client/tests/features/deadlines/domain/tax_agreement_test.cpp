#include "features/deadlines/domain/tax_agreement.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

QStringList plan(const QList<Instalment>& instalments) {
  QStringList lines;
  for (const Instalment& i : instalments)
    lines << QString::number(i.n) + ' ' + i.due.toString(Qt::ISODate) + ' ' + QString::number(i.amount, 'f', 2);
  return lines;
}

TEST(TaxAgreementTest, ScheduleSplitsTheRestMonthlyAndTheLastInstalmentTakesTheRounding) {
  EXPECT_EQ(plan(TaxAgreement::schedule(1000, 0, 3, QDate(2025, 1, 31), QDate(2025, 1, 10))),
            (QStringList{"1 2025-01-31 333.33", "2 2025-02-28 333.33", "3 2025-03-31 333.34"}));
  EXPECT_EQ(plan(TaxAgreement::schedule(1, 0, 6, QDate(2024, 11, 30), QDate(2024, 11, 1))),
            (QStringList{"1 2024-11-30 0.17", "2 2024-12-30 0.17", "3 2025-01-30 0.17", "4 2025-02-28 0.17",
                         "5 2025-03-30 0.17", "6 2025-04-30 0.15"}));
  const QList<Instalment> withDown = TaxAgreement::schedule(6000, 20, 12, QDate(2025, 4, 15), QDate(2025, 3, 10));
  ASSERT_EQ(withDown.size(), 13);
  EXPECT_EQ(plan({withDown.first(), withDown.last()}), (QStringList{"0 2025-03-10 1200.00", "12 2026-03-15 400.00"}));
  EXPECT_EQ(plan(TaxAgreement::schedule(500, 100, 12, QDate(2025, 4, 15), QDate(2025, 3, 10))),
            (QStringList{"0 2025-03-10 500.00"}));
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
  ASSERT_EQ(deadlines.size(), 12);
  EXPECT_EQ(deadlines[0], (Deadline{"ATK", "Paradhënia 20 % · marrëveshja me ATK", QDate(2025, 3, 10), "0/13"}));
  EXPECT_EQ(deadlines[1], (Deadline{"ATK", "Kësti 2/12 · marrëveshja me ATK (TVSH)", QDate(2025, 5, 15), "2/13"}));
  agreement.number = "MP-1";
  EXPECT_EQ(agreement.deadlines().first().period, "MP-1");
}

}  // namespace
}  // namespace vt::test
