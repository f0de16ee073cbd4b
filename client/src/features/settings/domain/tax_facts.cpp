/*
 * Builds the label and value pairs of a tax overview, in display order. The VAT and profit rows
 * follow the company, the wage row follows `minimumWage`, and the other rows are fixed text.
 */
#include "features/settings/domain/tax_facts.h"

#include <cmath>

#include "features/companies/domain/company.h"
#include "platform/l10n/app_l10n.h"

namespace vt {

QList<std::pair<QString, QString>> taxFactRows(const Company* company, double minimumWage, const AppL10n& l10n) {
  // Without a company both flags are true, giving the standard rates. This also means that
  // `company` is never null inside the `!real` branch below.
  const bool inVat = company == nullptr || company->isVatRegistered;
  const bool real = company == nullptr || company->regime() == TaxRegime::real;
  const QString vat =
      inVat ? QStringLiteral("18 % · 8 %") : QStringLiteral("0 % · ") + l10n.notVatRegisteredShort;
  QString profitLabel = QStringLiteral("Tatimi në fitim");
  QString profit = QStringLiteral("10 % ") + l10n.regimeRealShort;
  if (!real) {
    profitLabel = QStringLiteral("Tatimi i paragjykuar");
    // The rate is a fraction: 0.09 shows as 9 %, and none as 0 %. Rounding matters, since a
    // product just under a whole number would be cut down.
    const long rate = std::lround(company->presumptiveRate().value_or(0.0) * 100.0);
    profit = QString::number(rate) + QStringLiteral(" % ") + l10n.regimePresumptiveShort;
  }
  // Only the first amount follows `minimumWage`, in whole euros; the date and 500 € are fixed.
  const QString wage = QString::number(std::lround(minimumWage)) + QStringLiteral(" € · ") +
                       l10n.minimumWageFrom(QStringLiteral("1.7.2026"), QStringLiteral("500 €"));
  return {
      {QStringLiteral("TVSH"), vat},
      {QStringLiteral("Prag regjistrimi TVSH"), QStringLiteral("30.000 € / vit")},
      {profitLabel, profit},
      {QStringLiteral("Trusti"), QStringLiteral("5 % + 5 %")},
      {QStringLiteral("Tatimi në paga"), QStringLiteral("0 % ≤ 250 € · 8 % ≤ 450 € · 10 % > 450 €")},
      {QStringLiteral("Paga minimale"), wage},
      {QStringLiteral("Tatim i paragjykuar (IL)"), QStringLiteral("deri 50.000 € · 3 % tregti / 9 % shërbime")},
      {QStringLiteral("Shpenzime reprezentacioni"), QStringLiteral("deri 1 % e të hyrave bruto")},
      {QStringLiteral("Tatimi në burim (qira)"), QStringLiteral("9 %")},
  };
}

}  // namespace vt
