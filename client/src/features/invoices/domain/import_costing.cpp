/*
 * Computes what imported goods cost once they have arrived, spreads that cost over the invoice
 * lines, and converts import and export details to and from an invoice's extra JSON. The amounts
 * build on one another: supplier value, customs base, duty, landed cost, VAT, gross. remembering
 * has to run while the lines still hold the supplier's prices, because allocate returns lines with
 * landed prices; later calculations then start from the remembered prices. Reading is lenient,
 * with unreadable fields falling back to defaults.
 */
#include "features/invoices/domain/import_costing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/data/column_values.h"
#include "platform/utils/money_format.h"

namespace vt {

namespace {

// The year as it is, without padding: 5 March 2024 gives "2024-03-05".
QString iso(const QDate& date) {
  return QStringLiteral("%1-%2-%3")
      .arg(date.year())
      .arg(date.month(), 2, 10, QLatin1Char('0'))
      .arg(date.day(), 2, 10, QLatin1Char('0'));
}

// Null pointer when the key is missing; a key holding JSON null still gives a pointer. The result
// points into extra and is valid only while extra is unchanged.
const Json* member(const Json& extra, const char* key) {
  if (!extra.is_object()) return nullptr;
  auto it = extra.find(key);
  return it == extra.end() ? nullptr : &*it;
}

// Stored values are texts; anything else reads as its JSON text, null as "".
QString text(const Json& extra, const char* key) {
  const Json* value = member(extra, key);
  return value == nullptr ? QString() : textOf(*value);
}

std::optional<QDate> date(const Json& extra, const char* key) {
  const Json* value = member(extra, key);
  // The type is tested first because get_ref requires a string.
  if (value == nullptr || !value->is_string() || value->get_ref<const std::string&>().empty()) return std::nullopt;
  try {
    return dayOf(*value);
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
}

// A number as it is; any other value as its text read as a decimal number
// with a point.
std::optional<double> numberOf(const Json& value) {
  if (value.is_number()) return value.get<double>();
  bool ok = false;
  const double parsed = textOf(value).trimmed().toDouble(&ok);
  if (!ok) return std::nullopt;
  return parsed;
}

// The fallback covers a missing key and a value that is no number: with a fallback of 1.0, null
// gives 1.0 and the text " 12.5 " gives 12.5.
double num(const Json& extra, const char* key, double fallback) {
  const Json* value = member(extra, key);
  if (value == nullptr) return fallback;
  return numberOf(*value).value_or(fallback);
}

// Half away from zero; a count beyond int reads as 0.
int roundedCount(double value) {
  const double rounded = std::round(value);
  // Written as a negated range test so that NaN, which fails both comparisons, also gives 0. The
  // cast below is undefined for values outside int.
  if (!(rounded >= std::numeric_limits<int>::min() && rounded <= std::numeric_limits<int>::max())) return 0;
  return static_cast<int>(rounded);
}

void setDate(Json& row, const char* key, const std::optional<QDate>& value) {
  // Without a valid date the key is left out, which date() reads back as no date.
  if (value && value->isValid()) row[key] = iso(*value).toStdString();
}

}  // namespace

ImportCosting ImportCosting::fromExtra(const Json& extra) {
  ImportCosting costing;
  costing.dudNumber = text(extra, "dudNumber");
  costing.dudDate = date(extra, "dudDate");
  costing.supplierInvoiceDate = date(extra, "supplierInvoiceDate");
  costing.rate = num(extra, "rate", 1.0);
  // The supplier value is multiplied by the rate, so a stored 0 would wipe it out; it counts as no
  // conversion instead.
  if (costing.rate == 0) costing.rate = 1.0;
  costing.transport = num(extra, "transport", 0.0);
  costing.surcharge = num(extra, "surcharge", 0.0);
  costing.dutyPercent = num(extra, "dutyPercent", 0.0);
  costing.dutyAmount = num(extra, "dutyAmount", 0.0);
  costing.excise = num(extra, "excise", 0.0);
  costing.afterCosts = num(extra, "afterCosts", 0.0);
  // A fraction, unlike dutyPercent, which is divided by 100 where it is used.
  costing.importVatRate = num(extra, "importVatRate", 0.18);
  if (const Json* prices = member(extra, "supplierPrices"); prices != nullptr && prices->is_object()) {
    for (const auto& [lineId, price] : prices->items()) {
      // An unreadable price is kept as 0, so supplierPriceOf finds it and the line's own price is
      // not used.
      costing.supplierPrices.emplace_back(QString::fromStdString(lineId), numberOf(price).value_or(0.0));
    }
  }
  return costing;
}

Json ImportCosting::toExtra() const {
  Json extra = Json::object();
  extra["dudNumber"] = dudNumber.toStdString();
  setDate(extra, "dudDate", dudDate);
  setDate(extra, "supplierInvoiceDate", supplierInvoiceDate);
  extra["rate"] = rate;
  extra["transport"] = transport;
  extra["surcharge"] = surcharge;
  extra["dutyPercent"] = dutyPercent;
  extra["dutyAmount"] = dutyAmount;
  extra["excise"] = excise;
  extra["afterCosts"] = afterCosts;
  extra["importVatRate"] = importVatRate;
  Json prices = Json::object();
  for (const auto& [lineId, price] : supplierPrices) prices[lineId.toStdString()] = price;
  extra["supplierPrices"] = std::move(prices);
  return extra;
}

std::optional<double> ImportCosting::supplierPriceOf(const QString& lineId) const {
  for (const auto& [id, price] : supplierPrices) {
    if (id == lineId) return price;
  }
  return std::nullopt;
}

// The remembered price goes before the line's own, which may already be a landed price. The rate
// is applied once, to the sum: 10 units at 5.00 less 10 % give 45.00, and a rate of 1.2 makes
// 54.00.
double ImportCosting::supplierValue(const std::vector<InvoiceLine>& lines) const {
  double sum = 0.0;
  for (const InvoiceLine& line : lines) {
    const double price = supplierPriceOf(line.id).value_or(line.unitPrice);
    sum += cents(line.quantity * price * (1 - line.discountPercent / 100));
  }
  return cents(sum * rate);
}

double ImportCosting::customsBase(const std::vector<InvoiceLine>& lines) const {
  return cents(supplierValue(lines) + transport + surcharge);
}

double ImportCosting::duty(const std::vector<InvoiceLine>& lines) const {
  // A positive amount overrides the percentage and is returned as entered. Otherwise a customs
  // base of 60.00 at 10 % gives 6.00.
  if (dutyAmount > 0) return dutyAmount;
  return cents(customsBase(lines) * dutyPercent / 100);
}

// Excise and afterCosts join after the duty, so they do not raise it, but they do count towards
// the VAT.
double ImportCosting::landedCost(const std::vector<InvoiceLine>& lines) const {
  return cents(customsBase(lines) + duty(lines) + excise + afterCosts);
}

double ImportCosting::vat(const std::vector<InvoiceLine>& lines) const {
  return cents(landedCost(lines) * importVatRate);
}

double ImportCosting::grossWithVat(const std::vector<InvoiceLine>& lines) const {
  return cents(landedCost(lines) + vat(lines));
}

// Replaces all earlier remembered prices with the current unit prices of the lines, so lines that
// are gone drop out. Call it before allocate; on allocated lines it would record landed prices as
// the supplier's.
ImportCosting ImportCosting::remembering(const std::vector<InvoiceLine>& lines) const {
  ImportCosting costing = *this;
  costing.supplierPrices.clear();
  for (const InvoiceLine& line : lines) {
    auto it = std::find_if(costing.supplierPrices.begin(), costing.supplierPrices.end(),
                           [&](const auto& entry) { return entry.first == line.id; });
    if (it == costing.supplierPrices.end()) {
      costing.supplierPrices.emplace_back(line.id, line.unitPrice);
    } else {
      // For lines sharing an id, the last price wins.
      it->second = line.unitPrice;
    }
  }
  return costing;
}

std::vector<InvoiceLine> ImportCosting::allocate(const std::vector<InvoiceLine>& lines) const {
  const double value = supplierValue(lines);
  const double landed = landedCost(lines);
  // value is already converted while the prices are not, hence the extra rate. With value 54.00,
  // landed cost 66.00 and rate 1.2 the factor is about 1.467, and a price of 5.00 becomes 7.33.
  // With a value of 0 there is nothing to spread costs over, so prices are only converted.
  const double factor = value != 0 ? landed / value * rate : rate;
  std::vector<InvoiceLine> allocated;
  allocated.reserve(lines.size());
  for (const InvoiceLine& line : lines) {
    InvoiceLine landedLine = line;
    landedLine.unitPrice = cents(supplierPriceOf(line.id).value_or(line.unitPrice) * factor);
    allocated.push_back(std::move(landedLine));
  }
  return allocated;
}

// An empty field in changes means keep, so a date can be replaced but not cleared here.
// importVatRate is always carried over.
ImportCosting ImportCosting::copyWith(const ImportCostingChanges& changes) const {
  return ImportCosting{
      .dudNumber = changes.dudNumber.value_or(dudNumber),
      .dudDate = changes.dudDate ? changes.dudDate : dudDate,
      .supplierInvoiceDate = changes.supplierInvoiceDate ? changes.supplierInvoiceDate : supplierInvoiceDate,
      .rate = changes.rate.value_or(rate),
      .transport = changes.transport.value_or(transport),
      .surcharge = changes.surcharge.value_or(surcharge),
      .dutyPercent = changes.dutyPercent.value_or(dutyPercent),
      .dutyAmount = changes.dutyAmount.value_or(dutyAmount),
      .excise = changes.excise.value_or(excise),
      .afterCosts = changes.afterCosts.value_or(afterCosts),
      .importVatRate = importVatRate,
      .supplierPrices = changes.supplierPrices.value_or(supplierPrices),
  };
}

// Missing keys give empty texts, no date and zeros; a package count of 2.5 becomes 3.
ExportShipment ExportShipment::fromExtra(const Json& extra) {
  return ExportShipment{
      .dudNumber = text(extra, "dudNumber"),
      .dudDate = date(extra, "dudDate"),
      .netWeight = num(extra, "netWeight", 0.0),
      .grossWeight = num(extra, "grossWeight", 0.0),
      .packages = roundedCount(num(extra, "packages", 0.0)),
      .plate = text(extra, "plate"),
      .container = text(extra, "container"),
  };
}

Json ExportShipment::toExtra() const {
  Json extra = Json::object();
  extra["dudNumber"] = dudNumber.toStdString();
  setDate(extra, "dudDate", dudDate);
  extra["netWeight"] = netWeight;
  extra["grossWeight"] = grossWeight;
  extra["packages"] = packages;
  extra["plate"] = plate.toStdString();
  extra["container"] = container.toStdString();
  return extra;
}

// As in ImportCosting::copyWith, an unset date keeps the present one.
ExportShipment ExportShipment::copyWith(const ExportShipmentChanges& changes) const {
  return ExportShipment{
      .dudNumber = changes.dudNumber.value_or(dudNumber),
      .dudDate = changes.dudDate ? changes.dudDate : dudDate,
      .netWeight = changes.netWeight.value_or(netWeight),
      .grossWeight = changes.grossWeight.value_or(grossWeight),
      .packages = changes.packages.value_or(packages),
      .plate = changes.plate.value_or(plate),
      .container = changes.container.value_or(container),
  };
}

}  // namespace vt
