/*
 * Builds one tax agreement dated from the given day, has its instalments computed, and marks the
 * earliest as paid.
 */
#include "features/demo/domain/demo_dates.h"
#include "features/demo/domain/demo_seed.h"

namespace vt {

QList<TaxAgreement> DemoSeed::taxAgreements(const QDate& today) {
  const QDate signedOn = demo::monthDay(today, -3, 10);
  TaxAgreement agreement{.id = QStringLiteral("atk-1"),
                         .companyId = demoTradeId,
                         .number = QStringLiteral("MP-2026-0412"),
                         .taxKind = QStringLiteral("TVSH"),
                         .signedOn = signedOn,
                         .total = 6000,
                         .downPercent = 20,
                         .months = 12,
                         .firstDue = demo::monthDay(today, -2, 15)};
  // The schedule is computed from the agreement's own fields, so terms and instalments agree: 20
  // percent of 6000 is 1200 down, leaving 4800 for the 12 months.
  agreement.instalments = TaxAgreement::schedule(agreement.total, agreement.downPercent, agreement.months,
                                                 agreement.firstDue, agreement.signedOn);
  // Goes by reference so that the agreement's own instalments change; those numbered 2 or lower
  // are paid on their due day.
  for (Instalment& instalment : agreement.instalments)
    if (instalment.n <= 2) instalment.paidOn = instalment.due;
  return {agreement};
}

}  // namespace vt
