/*
 * Turns one company's records into a list of findings, working on the inputs in memory. A run
 * first matches booked invoices to partners, splits them into sales and purchases and adds up the
 * totals; the rules then read those shared tables, so the tables must be filled before the first
 * rule. Drafts and cancelled invoices drop out at that split. Rules append in a fixed order, and a
 * final stable sort groups the findings by severity. The number gap search works from a plain list
 * of texts and supplies one of the rules.
 */
#include "features/compliance/domain/compliance_checks.h"

#include <QHash>
#include <QSet>
#include <QStringView>
#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "features/ledger/domain/account_codes.h"
#include "features/tax/domain/kosovo_tax.h"
#include "platform/utils/money_format.h"

namespace vt {
namespace {

const QString kRepresentationAccount = QStringLiteral("5750");
// The money and mileage limits below are compared with a strict greater-than, so a value exactly
// on the limit raises nothing: a turnover of 30000.00 passes, 30000.01 does not.
constexpr double kVatThreshold = 30000;
constexpr double kPresumptiveCeiling = 50000;
constexpr double kCashLimit = 300;
constexpr int kMileageLimit = 200000;
constexpr int kWeaponReportDays = 5;
constexpr int kMaxSeriesDigits = 18;
constexpr int kShownGaps = 5;

const QString kDot = QStringLiteral(" · ");

// Everything but draft and cancelled counts, so a status added later is booked unless it is
// excluded here.
bool isBooked(const Invoice& invoice) {
  return invoice.status != InvoiceStatus::draft && invoice.status != InvoiceStatus::cancelled;
}

bool isForeign(const Partner& partner) {
  // Holds lower-case spellings, because the country is trimmed and lowered before the lookup. The
  // empty text is in the set on purpose of the rule: a partner without a country counts as home,
  // not foreign.
  static const QSet<QString> home{QString(), QStringLiteral("kosovë"), QStringLiteral("kosova"),
                                  QStringLiteral("kosovo"), QStringLiteral("xk"), QStringLiteral("rks")};
  return !home.contains(partner.country.trimmed().toLower());
}

QString purchaseReference(const Invoice& purchase, const Partner& partner) {
  return (purchase.supplierNumber.isEmpty() ? purchase.number : purchase.supplierNumber) + kDot + partner.name;
}

bool hasLineOn(const Invoice& invoice, const QString& account) {
  return std::any_of(invoice.lines.begin(), invoice.lines.end(),
                     [&](const InvoiceLine& line) { return line.account == account; });
}

// Whole days from the start of `date` to `now`, cut toward zero: a sale dated
// tomorrow is 0 days old, one dated the day after is -1.
int wholeDaysSince(const QDate& date, const QDate& today) {
  const qint64 days = date.daysTo(today);
  if (days >= 0) return static_cast<int>(days);
  return static_cast<int>(days + 1);
}

// The same day a year earlier; 29 February gives 1 March.
QDate yearBefore(const QDate& day) {
  // Only 29 February can be invalid here: 2024-02-29 tries 2023-02-29 and falls back to
  // 2023-03-01, so month + 1 never reaches 13.
  const QDate same(day.year() - 1, day.month(), day.day());
  return same.isValid() ? same : QDate(day.year() - 1, day.month() + 1, 1);
}

// Gives the first day of the previous month. Going to day 1 first avoids short months, and
// addMonths handles the turn of the year: 31 March gives 1 February, 10 January gives 1 December.
QDate monthBefore(const QDate& day) { return QDate(day.year(), day.month(), 1).addMonths(-1); }

ComplianceIssue issue(IssueKind kind, IssueSeverity severity, QString detail = {},
                      std::optional<double> amount = std::nullopt, qint64 count = 0) {
  // Filled by position, so the order must match the fields of ComplianceIssue.
  return ComplianceIssue{kind, severity, std::move(detail), amount, count};
}

// The view points into the QString's own buffer, so that text must stay alive and unchanged for as
// long as the view is used as a key.
std::u16string_view idText(const QString& id) { return {QStringView(id).utf16(), static_cast<std::size_t>(id.size())}; }

// Pads to three digits but never cuts: 7 becomes 007 and 1234 stays 1234.
QString padded(qint64 value) { return QStringLiteral("%1").arg(value, 3, 10, QLatin1Char('0')); }

}  // namespace

// Splits each text into a prefix and its final digits, collects the values per prefix, then
// compares span with count. For A-001, A-002 and A-005 the prefix is "A-", the values are 1, 2 and
// 5, and the result is 2 missing, with 3 and 4 listed.
QList<NumberGap> numberGaps(const QList<QString>& numbers) {
  // Each series in the order it is first met. Numbers of one series mostly
  // follow each other, so the last series is tried before the lookup, and a
  // prefix becomes a text of its own only when a new series starts.
  struct Series {
    QString prefix;
    std::vector<qint64> values;
  };
  std::vector<Series> series;
  QHash<QString, std::size_t> seriesOf;
  std::size_t last = 0;
  for (const QString& number : numbers) {
    qsizetype start = number.size();
    while (start > 0 && number.at(start - 1) >= QLatin1Char('0') && number.at(start - 1) <= QLatin1Char('9')) --start;
    const qsizetype digits = number.size() - start;
    if (digits == 0 || digits > kMaxSeriesDigits) continue;
    // At most 18 digits: below 10^18, within a qint64.
    qint64 value = 0;
    for (qsizetype i = start; i < number.size(); ++i) value = value * 10 + (number.at(i).unicode() - u'0');
    const QStringView prefix = QStringView(number).left(start);
    // The empty test must come first, since last is 0 before any series exists and indexes
    // nothing.
    if (series.empty() || series[last].prefix != prefix) {
      const QString key = prefix.toString();
      const auto found = seriesOf.constFind(key);
      if (found != seriesOf.cend()) {
        last = *found;
      } else {
        last = series.size();
        seriesOf.insert(key, last);
        series.push_back({key, {}});
      }
    }
    series[last].values.push_back(value);
  }

  QList<NumberGap> gaps;
  for (Series& one : series) {
    std::vector<qint64>& sorted = one.values;
    // Numbers are mostly stored in the order they were given.
    if (!std::is_sorted(sorted.begin(), sorted.end())) std::sort(sorted.begin(), sorted.end());
    // Repeats have to go before counting: 1, 2, 2, 4 would otherwise give a span of 4 minus 4
    // values and hide the missing 3.
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    // A series is only created when a value is about to be added, so front and back exist. All
    // values are below 10^18, so the span cannot overflow.
    const qint64 missing = (sorted.back() - sorted.front() + 1) - static_cast<qint64>(sorted.size());
    if (missing <= 0) continue;
    NumberGap gap{one.prefix, missing, {}};
    // Both loops stop at five values, so a jump from 1 to a huge number costs five steps, not the
    // whole distance.
    for (std::size_t i = 1; i < sorted.size() && gap.firstMissing.size() < kShownGaps; ++i)
      for (qint64 value = sorted[i - 1] + 1; value < sorted[i] && gap.firstMissing.size() < kShownGaps; ++value)
        gap.firstMissing << value;
    gaps << gap;
  }
  return gaps;
}

QList<ComplianceIssue> ComplianceChecks::run(const ComplianceInputs& in, const QDateTime& now) {
  const Company& company = in.company;
  const QDate today = now.date();
  const QDate yearAgo = yearBefore(today);
  const QDate yearStart(today.year(), 1, 1);
  const QDate previousMonth = monthBefore(today);
  const QString year = QString::number(today.year());

  // By the text of the id, without copying it: looked up once per invoice,
  // which makes this the run's busiest table.
  std::unordered_map<std::u16string_view, const Partner*> partnerById;
  partnerById.reserve(static_cast<std::size_t>(in.partners.size()));
  // The keys are views into in.partners, which stays unchanged during the run. If two partners
  // share an id, the later one wins.
  for (const Partner& partner : in.partners) partnerById[idText(partner.id)] = &partner;
  // Each booked invoice's partner, looked up once, by the invoice's place in
  // the list.
  std::vector<const Partner*> partnerAt(static_cast<std::size_t>(in.invoices.size()), nullptr);
  const auto partnerOf = [&](const Invoice& invoice) {
    // The place is found by pointer distance, so the argument must be an element of in.invoices
    // itself; a copy would give a meaningless index. The result is null when no partner has the
    // invoice's id.
    return partnerAt[static_cast<std::size_t>(&invoice - in.invoices.constData())];
  };
  // Whether a partner is foreign, worked out once per partner, by its place
  // in the list (the partners found above point into it).
  std::vector<signed char> foreignAt(static_cast<std::size_t>(in.partners.size()), -1);
  const auto foreign = [&](const Partner& partner) {
    signed char& known = foreignAt[static_cast<std::size_t>(&partner - in.partners.constData())];
    // -1 means not worked out yet, then 0 or 1 is kept. The type is signed char because plain char
    // may be unsigned, and -1 would then never test below zero.
    if (known < 0) known = isForeign(partner) ? 1 : 0;
    return known == 1;
  };

  QList<const Invoice*> sales;
  QList<const Invoice*> purchases;
  QList<const Invoice*> booked;
  for (const Invoice& invoice : in.invoices) {
    if (!isBooked(invoice)) continue;
    booked << &invoice;
    const auto partner = partnerById.find(idText(invoice.partnerId));
    if (partner != partnerById.end()) partnerAt[static_cast<std::size_t>(&invoice - in.invoices.constData())] = partner->second;
    (invoice.kind == InvoiceKind::sale ? sales : purchases) << &invoice;
  }

  double salesOfYear = 0;
  double salesOfTwelveMonths = 0;
  for (const Invoice* sale : sales) {
    // Skips a sale that neither total needs before its net is added up. On 10 June 2025 the two
    // windows start on 1 January 2025 and 10 June 2024, so a sale of August 2024 enters only the
    // twelve-month total.
    if (sale->date < yearStart && sale->date < yearAgo) continue;
    const double net = sale->net();
    if (sale->date >= yearStart) salesOfYear += net;
    if (sale->date >= yearAgo) salesOfTwelveMonths += net;
  }
  salesOfYear = cents(salesOfYear);
  salesOfTwelveMonths = cents(salesOfTwelveMonths);

  double representation = 0;
  for (const Invoice* purchase : purchases) {
    if (purchase->date < yearStart) continue;
    // Taken line by line, since one purchase can mix this account with others.
    for (const InvoiceLine& line : purchase->lines)
      if (line.account == kRepresentationAccount) representation += line.net();
  }
  representation = cents(representation);

  QList<ComplianceIssue> found;
  using K = IssueKind;
  using S = IssueSeverity;

  if (company.nui.isEmpty() || company.fiscalNumber.isEmpty() ||
      (company.isVatRegistered && company.vatNumber.isEmpty()))
    found << issue(K::companyMissingIds, S::warning);

  if (!company.isVatRegistered) {
    for (const Invoice* sale : sales)
      if (sale->vat() > 0) found << issue(K::vatOnUnregistered, S::error, sale->number, sale->vat());
    // The threshold uses the rolling twelve months, not the calendar year, so turnover spread over
    // two years still counts.
    if (salesOfTwelveMonths > kVatThreshold)
      found << issue(K::vatThreshold, S::error, {}, salesOfTwelveMonths);
  }

  for (const Invoice* sale : sales) {
    const Partner* partner = partnerOf(*sale);
    // Private persons are exempt, and one of the two identifiers is enough. A sale whose partner
    // is not found is passed over.
    if (partner && !partner->isIndividual && partner->nui.isEmpty() && partner->fiscalNumber.isEmpty())
      found << issue(K::invoiceMissingBuyerId, S::warning, sale->number + kDot + partner->name);
    // Tomorrow's midnight is always within 24 hours of now.
    if (today.daysTo(sale->date) > 1) found << issue(K::invoiceInFuture, S::warning, sale->number);
  }

  QSet<QString> landlordsWithContract;
  // One contract with the landlord is enough to silence the rent rule; its dates are not looked
  // at.
  for (const RentContract& rent : in.rents) landlordsWithContract.insert(rent.partnerId);
  for (const Invoice* purchase : purchases) {
    const Partner* partner = partnerOf(*purchase);
    if (!partner) continue;
    const double vat = purchase->vat();
    if (vat > 0 && !purchase->reverseCharge && partner->vatNumber.isEmpty())
      found << issue(K::inputVatNoVatNumber, S::warning, purchaseReference(*purchase, *partner), vat);
    // Needs a line at the standard or reduced rate, so a foreign purchase without such lines
    // raises nothing.
    if (foreign(*partner) && !purchase->reverseCharge &&
        std::any_of(purchase->lines.begin(), purchase->lines.end(), [](const InvoiceLine& line) {
          return line.vatRate == VatRate::standard || line.vatRate == VatRate::reduced;
        }))
      found << issue(K::reverseChargeMissing, S::warning, purchaseReference(*purchase, *partner));
    // The amount is 9 % of the whole purchase's net, not just of the rent lines: a net of 1000
    // gives 90.
    if (partner->isIndividual && hasLineOn(*purchase, accounts::kRent) && !landlordsWithContract.contains(partner->id))
      found << issue(K::rentWithholdingMissing, S::error, partner->name, cents(purchase->net() * 0.09));
  }

  for (const Invoice* invoice : booked) {
    const Partner* partner = partnerOf(*invoice);
    // Only a known private person is skipped; an invoice without a matching partner is still
    // checked.
    if (partner && partner->isIndividual) continue;
    const QString number = invoice->kind == InvoiceKind::purchase && !invoice->supplierNumber.isEmpty()
                               ? invoice->supplierNumber
                               : invoice->number;
    // Each payment is judged alone: two cash payments of 200 pass, one of 301 is reported, and
    // exactly 300 passes.
    for (const Payment& payment : invoice->payments)
      if (payment.method == QLatin1String("cash") && payment.amount > kCashLimit)
        found << issue(K::cashOver500, S::warning, number + kDot + invoice->partnerName, payment.amount);
  }

  if (company.isWeapons()) {
    for (const Invoice* sale : sales) {
      // One line with a serial is enough to make the sale count; a sale with none is skipped.
      if (std::none_of(sale->lines.begin(), sale->lines.end(),
                       [](const InvoiceLine& line) { return !line.serial.isEmpty(); }))
        continue;
      const int days = wholeDaysSince(sale->date, today);
      // The finding shows from the day of sale through the fifth day after it, then disappears. A
      // sale dated tomorrow gives 0 days and is already included.
      if (days < 0 || days > kWeaponReportDays) continue;
      found << issue(K::weaponSaleReport, S::warning,
                     sale->number + kDot + sale->partnerName + kDot +
                         sale->date.addDays(kWeaponReportDays).toString(QStringLiteral("dd.MM.yyyy")));
    }
  }

  if (company.sector == QLatin1String("pharmacy")) {
    int expired = 0;
    for (const Invoice* purchase : purchases)
      for (const InvoiceLine& line : purchase->lines)
        if (line.expiryDate && *line.expiryDate < today) ++expired;
    // One finding carries the number of expired purchase lines. A batch that expires today is not
    // counted yet.
    if (expired > 0) found << issue(K::expiredBatch, S::warning, {}, std::nullopt, expired);
  }

  if (company.isRentACar()) {
    QHash<QString, const FixedAsset*> assetById;
    for (const FixedAsset& asset : in.assets) assetById.insert(asset.id, &asset);
    for (const VehicleRental& rental : in.rentals) {
      if (rental.status != RentalStatus::open || !(now > rental.dueAt)) continue;
      QString detail = rental.number + kDot + rental.partnerName;
      // The car is optional: when its asset is not in the list, the detail keeps just the rental
      // number and the partner.
      if (const FixedAsset* car = assetById.value(rental.assetId, nullptr))
        detail += kDot + (car->plate.isEmpty() ? car->name : car->plate);
      found << issue(K::rentalOverdue, S::warning, detail);
    }
    for (const FixedAsset& asset : in.assets) {
      // A vehicle without a reading counts as 0 km and so never passes the limit.
      const int odometer = asset.odometer.value_or(0);
      if (asset.category != AssetCategory::vehicles || asset.isDisposed || odometer <= kMileageLimit) continue;
      found << issue(K::vehicleMileage, S::warning, asset.plate.isEmpty() ? asset.name : asset.name + kDot + asset.plate,
                     std::nullopt, odometer);
    }
  }

  for (const TaxAgreement& agreement : in.agreements) {
    // A broken agreement is left out entirely, even if its instalments are overdue.
    if (agreement.status == AgreementStatus::broken) continue;
    for (const Instalment& instalment : agreement.overdue(today))
      found << issue(K::taxInstalmentOverdue, S::error, instalmentReference(instalment, agreement), instalment.amount);
  }

  for (const Invoice* purchase : purchases) {
    const Partner* partner = partnerOf(*purchase);
    if (partner && foreign(*partner) && hasLineOn(*purchase, accounts::kProfessionalServices))
      found << issue(K::nonResidentWithholding, S::info, purchaseReference(*purchase, *partner),
                     cents(purchase->net() * 0.05));
  }

  const double representationCap = cents(salesOfYear * 0.01);
  // The guard on sales means a year without turnover yields no finding. With sales of 120000 the
  // cap is 1200, so representation of 1500 is over by 300.
  if (salesOfYear > 0 && representation > representationCap)
    found << issue(K::representationOverCap, S::warning, year, cents(representation - salesOfYear * 0.01));

  // Both rules below can fire together: a company that is not a B.I., outside the real regime and
  // with sales of 60000, gets an error and a warning.
  if (company.regime() != TaxRegime::real) {
    if (company.legalForm != QLatin1String("B.I.") &&
        (company.isVatRegistered || salesOfYear > kVatThreshold))
      found << issue(K::presumptiveCorporation, S::error, company.legalForm, salesOfYear);
    if (salesOfYear > kPresumptiveCeiling)
      found << issue(K::presumptiveOverThreshold, S::warning, year, salesOfYear);
  }

  QHash<QString, QString> firstWithKey;
  firstWithKey.reserve(purchases.size());
  for (const Invoice* purchase : purchases) {
    if (purchase->supplierNumber.isEmpty()) continue;
    // One text per purchase, lowered in place.
    const QStringView supplierNumber = QStringView(purchase->supplierNumber).trimmed();
    QString key;
    key.reserve(purchase->partnerId.size() + 1 + supplierNumber.size());
    key += purchase->partnerId;
    key += QLatin1Char('|');
    key += supplierNumber;
    key = std::move(key).toLower();
    // The first purchase stays in the table as the reference, so three copies of one number give
    // two findings. The partner is part of the key, so two suppliers may use the same number.
    const auto first = firstWithKey.find(key);
    if (first == firstWithKey.end())
      firstWithKey.insert(key, purchase->id);
    else if (*first != purchase->id)
      found << issue(K::duplicateSupplierInvoice, S::error, purchase->supplierNumber + kDot + purchase->partnerName);
  }

  QList<QString> saleNumbers;
  saleNumbers.reserve(sales.size());
  for (const Invoice* sale : sales) saleNumbers << sale->number;
  for (const NumberGap& gap : numberGaps(saleNumbers)) {
    QStringList shown;
    // Only the first value follows the prefix: "A-" with 3 and 4 reads "A-003, 004".
    for (qint64 value : gap.firstMissing) shown << padded(value);
    found << issue(K::invoiceNumberGap, S::warning, gap.prefix + shown.join(QStringLiteral(", ")), std::nullopt,
                   gap.missing);
  }

  const double minimumWage = KosovoTax::minimumWageOn(today);
  bool anyActive = false;
  for (const Employee& employee : in.employees) {
    if (!employee.isActive) continue;
    anyActive = true;
    // A salary of zero is skipped rather than reported as too low.
    if (employee.grossSalary > 0 && employee.grossSalary < minimumWage)
      found << issue(K::belowMinimumWage, S::error, employee.name, employee.grossSalary);
  }

  // A single payslip for the previous month, whoever it belongs to, settles the rule. Up to and
  // including the 15th it is a warning, from the 16th an error.
  if (anyActive && std::none_of(in.payslips.begin(), in.payslips.end(), [&](const Payslip& payslip) {
        return payslip.year == previousMonth.year() && payslip.month == previousMonth.month();
      }))
    found << issue(K::payrollNotPosted, today.day() <= 15 ? S::warning : S::error,
                   previousMonth.toString(QStringLiteral("MM/yyyy")));

  // previousMonth is the first day of that month, so in April an asset bought on 1 March counts
  // and one bought on 2 March does not. An asset never depreciated counts as pending.
  const int pending = static_cast<int>(std::count_if(in.assets.begin(), in.assets.end(), [&](const FixedAsset& asset) {
    return !asset.isDisposed && !asset.isFullyDepreciated() && asset.purchaseDate <= previousMonth &&
           (!asset.depreciatedThrough || *asset.depreciatedThrough < previousMonth);
  }));
  if (pending > 0) found << issue(K::depreciationPending, S::info, {}, std::nullopt, pending);

  for (const JournalEntry& entry : in.journal)
    if (!entry.isBalanced())
      found << issue(K::unbalancedEntry, S::error, entry.description,
                     cents(cents(entry.totalDebit()) - cents(entry.totalCredit())));

  // Relies on the declared order error, warning, info. The sort must be stable, or findings of
  // equal severity would lose the order of the rules.
  std::stable_sort(found.begin(), found.end(), [](const ComplianceIssue& a, const ComplianceIssue& b) {
    return static_cast<int>(a.severity) < static_cast<int>(b.severity);
  });
  return found;
}

}  // namespace vt
