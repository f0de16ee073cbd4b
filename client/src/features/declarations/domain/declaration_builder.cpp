#include "features/declarations/domain/declaration_builder.h"

#include <algorithm>
#include <string>

#include "features/reports/domain/financial_statements.h"
#include "features/reports/domain/period.h"
#include "features/vat/domain/vat_return.h"
#include "platform/utils/money_format.h"

namespace vt {

namespace {

using Boxes = QList<std::pair<QString, double>>;

QString label(const char* text) { return QString::fromUtf8(text); }

Boxes wages(const DeclarationBuilder::Input& in) {
  const QString& id = in.company.id;
  int active = 0;
  for (const Employee& employee : in.employees) {
    if (employee.companyId == id && employee.isActive) ++active;
  }
  if (in.zeroWages) {
    return {{label("Numri i punëtorëve"), active}, {label("Pagat bruto"), 0.0}, {label("Totali për pagesë"), 0.0}};
  }
  int count = 0;
  double gross = 0, employee = 0, employer = 0, tax = 0;
  for (const Payslip& slip : in.payslips) {
    if (slip.companyId != id || slip.year != in.year || slip.month != in.month) continue;
    ++count;
    gross += slip.gross + slip.bonus;
    employee += slip.pensionEmployee;
    employer += slip.pensionEmployer;
    tax += slip.incomeTax;
  }
  employee = cents(employee);
  employer = cents(employer);
  tax = cents(tax);
  return {{label("Numri i punëtorëve"), count > 0 ? count : active},
          {label("Pagat bruto"), cents(gross)},
          {label("Kontributi i punëtorit (5 %)"), employee},
          {label("Kontributi i punëdhënësit (5 %)"), employer},
          {label("Tatimi në paga"), tax},
          {label("Totali për pagesë"), cents(employee + employer + tax)}};
}

Boxes rentWithholding(const DeclarationBuilder::Input& in) {
  const QDate month(in.year, in.month, 1);
  double rent = 0, withheld = 0;
  for (const RentContract& contract : in.rents) {
    if (contract.companyId != in.company.id || !contract.isActive || !contract.withholds) continue;
    if (!contract.covers(month)) continue;
    rent += contract.monthlyRent;
    withheld += contract.withholding();
  }
  return {{label("Qiraja bruto"), cents(rent)}, {label("Tatimi në burim (9 %)"), cents(withheld)}};
}

Boxes vat(const DeclarationBuilder::Input& in, double& total) {
  QList<Invoice> own;
  for (const Invoice& invoice : in.invoices) {
    if (invoice.companyId == in.company.id) own.append(invoice);
  }
  const VatReturn position = VatReturn::forMonth(own, QDate(in.year, in.month, 1));
  // What is payable is the sum of the form's own VAT boxes (the reverse
  // charge is both owed and deducted).
  const double payable = cents(position.outputVatStandard + position.outputVatReduced - position.inputVat);
  total = payable > 0 ? payable : 0.0;
  return {{label("Shitjet 18 %"), position.salesStandard},
          {label("TVSH 18 %"), position.outputVatStandard},
          {label("Shitjet 8 %"), position.salesReduced},
          {label("TVSH 8 %"), position.outputVatReduced},
          {label("Shitjet e liruara"), position.salesExempt},
          {label("Blerjet 18 %"), position.purchasesStandard},
          {label("Blerjet 8 %"), position.purchasesReduced},
          {label("Blerjet e liruara"), position.purchasesExempt},
          {label("TVSH e zbritshme"), position.inputVat},
          {label("Ngarkesa e kundërt"), position.reverseChargeVat},
          {label("TVSH për pagesë / (kredi)"), payable}};
}

Boxes presumptive(const DeclarationBuilder::Input& in) {
  const Period quarter = Period::ofQuarter(in.year, in.month);
  double turnover = 0;
  for (const Invoice& invoice : in.invoices) {
    if (invoice.companyId != in.company.id || invoice.kind != InvoiceKind::sale || !invoice.posts()) continue;
    if (!quarter.contains(invoice.date)) continue;
    turnover += invoice.gross();
  }
  turnover = cents(turnover);
  const double tax = std::max(cents(turnover * in.presumptiveRate), DeclarationBuilder::kMinimumPresumptiveTax);
  return {{label("Të hyrat bruto të tremujorit"), turnover},
          {label("Norma (%)"), in.presumptiveRate * 100},
          {label("Tatimi për pagesë"), tax}};
}

Boxes quarterlyAdvance(const DeclarationBuilder::Input& in) {
  const double profit = FinancialStatements::profitBeforeTax(in.balances, Period::ofQuarter(in.year, in.month));
  const double advance = profit > 0 ? cents(profit * 0.1) : 0.0;
  return {{label("Fitimi i tremujorit"), profit}, {label("Paradhënia (10 %)"), advance}};
}

Boxes annual(const DeclarationBuilder::Input& in) {
  const CorporateTaxSummary summary = FinancialStatements::corporateTax(in.balances, in.year);
  return {{label("Të hyrat bruto"), summary.revenue},     {label("Shpenzimet e zbritshme"), summary.expenses},
          {label("Fitimi (humbja)"), summary.profit},     {label("Tatimi 10 %"), summary.tax},
          {label("Paradhëniet e paguara"), summary.paid}, {label("Për pagesë"), summary.balanceDue()}};
}

}  // namespace

InvalidPeriod::InvalidPeriod(int year, int month)
    : std::invalid_argument("No declaration has the period " + std::to_string(year) + "-" + std::to_string(month)) {}

QString DeclarationBuilder::periodKey(DeclarationType type, int year, int month) {
  if (year < 1900 || year > 9999 || month < 1 || month > 12) throw InvalidPeriod(year, month);
  switch (type) {
    case DeclarationType::wm:
    case DeclarationType::wr:
    case DeclarationType::tv:
      return QStringLiteral("%1-%2").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
    case DeclarationType::il:
    case DeclarationType::ql:
      return QStringLiteral("%1-T%2").arg(year, 4, 10, QLatin1Char('0')).arg((month - 1) / 3 + 1);
    case DeclarationType::cd:
    case DeclarationType::pd:
      break;
  }
  return QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
}

Declaration DeclarationBuilder::build(const Input& in) {
  const QString period = periodKey(in.type, in.year, in.month);
  Boxes boxes;
  double total = 0.0;
  if (in.zero) {
    boxes = {{label("Deklaratë me zero"), 0.0}};
  } else {
    switch (in.type) {
      case DeclarationType::wm:
        boxes = wages(in);
        break;
      case DeclarationType::wr:
        boxes = rentWithholding(in);
        break;
      case DeclarationType::tv:
        boxes = vat(in, total);
        break;
      case DeclarationType::il:
        boxes = presumptive(in);
        break;
      case DeclarationType::ql:
        boxes = quarterlyAdvance(in);
        break;
      case DeclarationType::cd:
      case DeclarationType::pd:
        boxes = annual(in);
        break;
    }
    if (in.type == DeclarationType::cd || in.type == DeclarationType::pd) {
      total = std::max(boxes.last().second, 0.0);
    } else if (in.type != DeclarationType::tv) {
      total = boxes.last().second;
    }
  }
  return Declaration{.id = Declaration::idFor(in.company.id, in.type, period),
                     .companyId = in.company.id,
                     .companyName = in.company.name,
                     .type = in.type,
                     .period = period,
                     .boxes = boxes,
                     .total = total,
                     .status = DeclarationStatus::draft,
                     .note = {},
                     .createdAt = in.now ? *in.now : QDateTime::currentDateTime(),
                     .submittedAt = std::nullopt};
}

bool DeclarationBuilder::applies(DeclarationType type, const Company& company, bool hasEmployees, bool hasRent) {
  switch (type) {
    case DeclarationType::tv:
      return company.isVatRegistered;
    case DeclarationType::wm:
      return hasEmployees;
    case DeclarationType::wr:
      return hasRent;
    case DeclarationType::ql:
    case DeclarationType::cd:
      return company.regime() == TaxRegime::real;
    case DeclarationType::il:
    case DeclarationType::pd:
      break;
  }
  return company.regime() != TaxRegime::real;
}

}  // namespace vt
