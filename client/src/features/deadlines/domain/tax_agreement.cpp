#include "features/deadlines/domain/tax_agreement.h"

#include <algorithm>

#include "platform/utils/money_format.h"

namespace vt {
namespace {

// The same day `months` later, or the month's last day when it is shorter.
QDate monthsAfter(const QDate& day, int months) {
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
  for (AgreementStatus status : {AgreementStatus::active, AgreementStatus::done, AgreementStatus::broken})
    if (name && toName(status) == *name) return status;
  return AgreementStatus::active;
}

QString instalmentTitle(const Instalment& instalment, const TaxAgreement& agreement) {
  if (instalment.n == 0)
    return QStringLiteral("Paradhënia ") + QString::number(agreement.downPercent, 'f', 0) +
           QStringLiteral(" % · marrëveshja me ATK");
  QString title = QStringLiteral("Kësti ") + QString::number(instalment.n) + QLatin1Char('/') +
                  QString::number(agreement.months) + QStringLiteral(" · marrëveshja me ATK");
  if (!agreement.taxKind.isEmpty()) title += QStringLiteral(" (") + agreement.taxKind + QLatin1Char(')');
  return title;
}

QList<Instalment> TaxAgreement::schedule(double total, double downPercent, int months, const QDate& firstDue,
                                         const QDate& signedOn) {
  QList<Instalment> plan;
  const double down = cents(downPercent * total / 100);
  if (down > 0) plan << Instalment{.n = 0, .due = signedOn, .amount = down};
  const double rest = cents(total - down);
  if (months <= 0 || rest <= 0) return plan;
  const double part = cents(rest / months);
  double sum = 0;
  for (int i = 0; i < months; ++i) {
    const double amount = i == months - 1 ? cents(rest - sum) : part;
    sum = cents(sum + amount);
    plan << Instalment{.n = i + 1, .due = monthsAfter(firstDue, i), .amount = amount};
  }
  return plan;
}

QList<Deadline> TaxAgreement::deadlines() const {
  QList<Deadline> result;
  for (const Instalment& instalment : instalments) {
    if (instalment.paidOn) continue;
    result << Deadline{.code = QStringLiteral("ATK"),
                       .title = instalmentTitle(instalment, *this),
                       .date = instalment.due,
                       .period = !number.isEmpty() ? number
                                                   : QString::number(instalment.n) + QLatin1Char('/') +
                                                         QString::number(instalments.size())};
  }
  return result;
}

QList<Deadline> agreementDeadlines(const QList<TaxAgreement>& agreements) {
  QList<Deadline> result;
  for (const TaxAgreement& agreement : agreements)
    if (agreement.status != AgreementStatus::broken) result << agreement.deadlines();
  return result;
}

}  // namespace vt
