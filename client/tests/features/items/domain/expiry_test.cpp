/*
 * Checks which invoice lines raise an expiry alert and how many days each has left. Alerts come
 * from issued purchases, not from drafts, cancelled ones or sales, and run from the longest
 * expired to the latest date.
 */
#include <gtest/gtest.h>

#include "features/items/domain/expiry.h"

namespace vt {
namespace {

Invoice withExpiries(InvoiceKind kind, InvoiceStatus status, QList<std::optional<QDate>> dates) {
  Invoice invoice;
  invoice.kind = kind;
  invoice.status = status;
  for (const std::optional<QDate>& date : dates) invoice.lines.push_back(InvoiceLine{.expiryDate = date});
  return invoice;
}

TEST(Expiry, CalendarDaysUpToNinetyAndExpiredOnes) {
  const QDate today(2026, 3, 20);
  // Day 91 is just outside the limit and 90 just inside; the line without a date is passed over.
  const Invoice bought = withExpiries(InvoiceKind::purchase, InvoiceStatus::issued,
                                      {today.addDays(91), today.addDays(90), today, today.addYears(-1), std::nullopt,
                                       today.addDays(30)});
  const QList<Invoice> ignored{
      withExpiries(InvoiceKind::purchase, InvoiceStatus::draft, {today}),
      withExpiries(InvoiceKind::purchase, InvoiceStatus::cancelled, {today}),
      withExpiries(InvoiceKind::sale, InvoiceStatus::issued, {today}),
  };
  QList<Invoice> all = ignored;
  all.append(bought);
  const QList<ExpiringBatch> alerts = Expiry::alerts(all, today);
  QList<int> days;
  for (const ExpiringBatch& batch : alerts) days << batch.daysLeft;
  EXPECT_EQ(days, (QList<int>{-365, 0, 30, 90}));
  // After sorting, the second alert is the one expiring today, which was the third line entered.
  EXPECT_EQ(alerts[1].key(), bought.id + ":" + bought.lines[2].id);
}

TEST(Expiry, AClockChangeMovesNoDay) {
  // The last Sunday of March moves the clock in Kosovo: still whole days.
  const QDate today(2026, 3, 28);
  // These two days last only 47 hours on the local clock, so dividing hours by 24 and cutting off
  // would give 1.
  const Invoice bought = withExpiries(InvoiceKind::purchase, InvoiceStatus::issued, {QDate(2026, 3, 30)});
  EXPECT_EQ(Expiry::alerts({bought}, today).front().daysLeft, 2);
}

}  // namespace
}  // namespace vt
