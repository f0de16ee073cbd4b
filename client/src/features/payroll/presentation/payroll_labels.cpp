/*
 * Gives the payroll's enums, wage tax rules and failures their wording in the user's language. The
 * enum labels map one value to one text. The tax texts take their bands and law from KosovoTax for
 * the date passed in, and bandsText puts the bands into words for the two longer ones.
 */
#include "features/payroll/presentation/payroll_labels.h"

#include <QStringList>
#include <cmath>

#include "features/payroll/domain/payslip.h"
#include "features/payroll/payroll_texts.h"
#include "features/tax/domain/kosovo_tax.h"
#include "platform/async/async_errors.h"

namespace vt {

namespace texts = payroll_texts;

namespace {

// Rounds to a tenth of a percent: 0.08 becomes 80, then "8 %", and 0.055 becomes "5.5 %".
QString percent(double rate) { return QString::number(std::round(rate * 1000) / 10) + QStringLiteral(" %"); }

QString euros(double amount) { return QString::number(amount, 'f', 0); }

// Expects the bands in ascending order, with an infinite upper bound on the open one. Bounds of
// 250, 450 and infinity give "up to 250", "to 450" and "above", joined by commas.
QString bandsText(const AppL10n& l10n, const QDate& on) {
  QStringList parts;
  double lower = 0;
  for (const WageTaxBand& band : KosovoTax::wageBandsOn(on)) {
    if (std::isinf(band.upperBound))
      parts.append(texts::bandAbove.in(l10n).arg(percent(band.rate)));
    else if (lower == 0)
      parts.append(texts::bandUpTo.in(l10n).arg(percent(band.rate), euros(band.upperBound)));
    else
      parts.append(texts::bandTo.in(l10n).arg(percent(band.rate), euros(band.upperBound)));
    // `lower` is 0 just for the first band, which is how the loop picks the "up to" wording for
    // it.
    lower = band.upperBound;
  }
  return parts.join(QStringLiteral(", "));
}

}  // namespace

QString employmentTypeLabel(const AppL10n& l10n, EmploymentType type) {
  switch (type) {
    case EmploymentType::fullTime:
      return texts::fullTime.in(l10n);
    case EmploymentType::partTime:
      return texts::partTime.in(l10n);
    case EmploymentType::intern:
      return texts::intern.in(l10n);
  }
  // Reached just for a value outside the enum. The switch has no default, so a compiler can warn
  // when a new type lacks its label.
  return {};
}

QString leaveKindLabel(const AppL10n& l10n, LeaveKind kind) {
  switch (kind) {
    case LeaveKind::annual:
      return texts::annualLeave.in(l10n);
    case LeaveKind::medical:
      return texts::sickLeave.in(l10n);
    case LeaveKind::bereavement:
      return texts::compassionateLeave.in(l10n);
    case LeaveKind::parental:
      return texts::parentalLeave.in(l10n);
    case LeaveKind::unpaid:
      return texts::unpaidLeave.in(l10n);
  }
  return {};
}

QString leaveStatusLabel(const AppL10n& l10n, LeaveStatus status) {
  switch (status) {
    case LeaveStatus::requested:
      return texts::pending.in(l10n);
    case LeaveStatus::approved:
      return texts::approved.in(l10n);
    case LeaveStatus::modified:
      return texts::approvedWithChanges.in(l10n);
    case LeaveStatus::rejected:
      return texts::rejected.in(l10n);
  }
  return {};
}

// Words the outcome for a decision, where leaveStatusLabel has the shorter badge for the same
// status.
QString leaveDecisionLabel(const AppL10n& l10n, LeaveStatus status) {
  switch (status) {
    case LeaveStatus::requested:
      return {};
    case LeaveStatus::approved:
      return texts::approvedAsRequested.in(l10n);
    case LeaveStatus::modified:
      return texts::otherDates.in(l10n);
    case LeaveStatus::rejected:
      return texts::requestRejected.in(l10n);
  }
  return {};
}

QString primaryEmployerLabel(const AppL10n& l10n, const QDate& on) {
  QStringList rates;
  // Whole percents without a sign; the one "%" follows the last rate, as in "0 / 8 / 10 %".
  for (const WageTaxBand& band : KosovoTax::wageBandsOn(on)) rates.append(QString::number(std::round(band.rate * 100)));
  return texts::primaryEmployer.in(l10n).arg(rates.join(QStringLiteral(" / ")) + QStringLiteral(" %"));
}

QString mainJobRule(const AppL10n& l10n, const QDate& on) {
  // The bands fill the first placeholder and the law the second; wageTaxLawNote passes them the
  // other way round, so translations of the two texts are not interchangeable.
  return texts::mainJobRule.in(l10n).arg(bandsText(l10n, on), QString::fromUtf8(KosovoTax::wageTaxLawOn(on)));
}

QString wageTaxLawNote(const AppL10n& l10n, const QDate& on) {
  return texts::lawNote.in(l10n).arg(QString::fromUtf8(KosovoTax::wageTaxLawOn(on)), bandsText(l10n, on));
}

QString payrollFailureText(const AppL10n& l10n, const std::exception_ptr& failure) {
  try {
    // Rethrowing is the way to learn the type behind an exception_ptr. An invalid salary names its
    // employee; other failures drop through to the general text below.
    if (failure) std::rethrow_exception(failure);
  } catch (const InvalidSalary& invalid) {
    return texts::invalidSalaryOf.in(l10n).arg(invalid.employeeName);
  } catch (...) {
  }
  return texts::commandFailed.in(l10n) + errorMessage(failure);
}

}  // namespace vt
