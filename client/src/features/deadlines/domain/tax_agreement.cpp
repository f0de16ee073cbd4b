/*
 * Turns a debt into a payment plan, marks parts of it paid and derives status, sums and deadlines
 * from the result. It works on values alone: methods that change an agreement return a changed
 * copy, and storing it is left to the caller. A plan from schedule starts unpaid, so whoever
 * rebuilds one passes it through carryPayments and then statusAfter. markPaid takes the status
 * step itself.
 */
#include "features/deadlines/domain/tax_agreement.h"

#include <algorithm>

#include "features/deadlines/deadlines_texts.h"
#include "platform/utils/money_format.h"

namespace vt {
namespace {

// The same day `months` later, or the month's last day when it is shorter.
QDate monthsAfter(const QDate& day, int months) {
  // Months count from zero here so that the division carries the year: 31 January 2024 plus 13
  // gives m = 13, so year 2025, month 2, and the day is cut to 28.
  const int m = (day.month() - 1) + months;
  const int year = day.year() + m / 12;
  const int month = m % 12 + 1;
  return QDate(year, month, std::min(day.day(), QDate(year, month, 1).daysInMonth()));
}

}  // namespace

QString toName(AgreementStatus status) {
  switch (status) {
    case AgreementStatus::active: return QStringLiteral("active");
    case AgreementStatus::done: return QStringLiteral("done");
    case AgreementStatus::broken: return QStringLiteral("broken");
  }
  return {};
}

AgreementStatus parseAgreementStatus(const std::optional<QString>& name) {
  // Compares with toName, so both directions share one spelling. A status added to the enum must
  // join this list too, or its stored name reads back as active.
  for (AgreementStatus status : {AgreementStatus::active, AgreementStatus::done, AgreementStatus::broken})
    if (name && toName(status) == *name) return status;
  return AgreementStatus::active;
}

QString instalmentTitle(const Instalment& instalment, const TaxAgreement& agreement, const AppL10n& l10n) {
  if (instalment.n == 0)
    return deadlines_texts::downPaymentOf.in(l10n).arg(QString::number(agreement.downPercent, 'f', 0));
  QString title = deadlines_texts::instalmentOf.in(l10n).arg(instalment.n).arg(agreement.months);
  // Added after the arg calls, so a percent sign in the tax kind is not taken for a placeholder.
  if (!agreement.taxKind.isEmpty()) title += QStringLiteral(" (") + agreement.taxKind + QLatin1Char(')');
  return title;
}

QString instalmentReference(const Instalment& instalment, const TaxAgreement& agreement) {
  QString reference = QString::number(instalment.n) + QLatin1Char('/') + QString::number(agreement.months);
  if (!agreement.taxKind.isEmpty()) reference += QStringLiteral(" (") + agreement.taxKind + QLatin1Char(')');
  return reference;
}

QList<Instalment> TaxAgreement::schedule(double total, double downPercent, int months, const QDate& firstDue,
                                         const QDate& signedOn) {
  QList<Instalment> plan;
  const double down = cents(downPercent * total / 100);
  // No row 0 without a down payment; the plan then begins at n = 1.
  if (down > 0) plan << Instalment{.n = 0, .due = signedOn, .amount = down};
  const double rest = cents(total - down);
  // A down payment of 100 percent leaves nothing to split, and the plan is that one row.
  if (months <= 0 || rest <= 0) return plan;
  const double part = cents(rest / months);
  double sum = 0;
  for (int i = 0; i < months; ++i) {
    // 1000 in 3 parts without a down payment gives 333.33 twice; the last part is 1000 - 666.66 =
    // 333.34, so the plan adds up to the debt.
    const double amount = i == months - 1 ? cents(rest - sum) : part;
    sum = cents(sum + amount);
    // Each date is counted from `firstDue`, not from the part before, so a first due day of 31
    // January gives 28 February and then 31 March again.
    plan << Instalment{.n = i + 1, .due = monthsAfter(firstDue, i), .amount = amount};
  }
  return plan;
}

QList<Deadline> TaxAgreement::deadlines() const {
  QList<Deadline> result;
  for (const Instalment& instalment : instalments) {
    if (instalment.paidOn) continue;
    const auto titleIn = [&](const char* language) {
      // A Deadline carries its title in three languages at once, so each is looked up by code
      // instead of taking the window's.
      return instalmentTitle(instalment, *this, *lookupAppL10n(QString::fromLatin1(language)));
    };
    result << Deadline{.code = QStringLiteral("ATK"),
                       .title = titleIn("sq"),
                       .date = instalment.due,
                       .period = !number.isEmpty() ? number
                                                   : QString::number(instalment.n) + QLatin1Char('/') +
                                                         QString::number(instalments.size()),
                       .titleEn = titleIn("en"),
                       .titleSr = titleIn("sr")};
  }
  return result;
}

TaxAgreement TaxAgreement::markPaid(int n, const std::optional<QDate>& on) const {
  TaxAgreement copy = *this;
  for (Instalment& instalment : copy.instalments)
    if (instalment.n == n) instalment.paidOn = on;
  // Runs after the ticks are set, as the status is read from them.
  copy.status = statusAfter(copy.instalments, status);
  return copy;
}

AgreementStatus TaxAgreement::statusAfter(const QList<Instalment>& plan, AgreementStatus status) {
  // True for an empty plan as well. It is tested before `status` is looked at, so a broken
  // agreement with every instalment paid also becomes done.
  const bool allPaid = std::all_of(plan.begin(), plan.end(), [](const Instalment& each) { return each.paidOn.has_value(); });
  if (allPaid) return AgreementStatus::done;
  return status == AgreementStatus::done ? AgreementStatus::active : status;
}

QList<Instalment> TaxAgreement::overdue(const QDate& today) const {
  QList<Instalment> late;
  for (const Instalment& instalment : instalments)
    if (!instalment.paidOn && instalment.due < today) late << instalment;
  return late;
}

double TaxAgreement::paid() const {
  double sum = 0;
  for (const Instalment& instalment : instalments)
    if (instalment.paidOn) sum = cents(sum + instalment.amount);
  return sum;
}

std::optional<Instalment> TaxAgreement::next() const {
  for (const Instalment& instalment : instalments)
    if (!instalment.paidOn) return instalment;
  return std::nullopt;
}

CarriedPlan carryPayments(const QList<Instalment>& old, const QList<Instalment>& plan) {
  CarriedPlan carried{.instalments = plan};
  for (const Instalment& before : old) {
    if (!before.paidOn) continue;
    bool kept = false;
    for (Instalment& after : carried.instalments) {
      // Amounts are compared in cents because recomputed doubles can differ in their last bits.
      // The due date is not compared: moving the first due day keeps the ticks, while raising four
      // parts from 250 to 300 loses them.
      if (after.n == before.n && cents(after.amount) == cents(before.amount)) {
        after.paidOn = before.paidOn;
        kept = true;
      }
    }
    if (!kept) carried.unticked << before;
  }
  return carried;
}

QList<Deadline> agreementDeadlines(const QList<TaxAgreement>& agreements) {
  QList<Deadline> result;
  for (const TaxAgreement& agreement : agreements)
    if (agreement.status != AgreementStatus::broken) result << agreement.deadlines();
  return result;
}

}  // namespace vt
