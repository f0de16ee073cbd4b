/*
 * Turns the JSON read from an invoice into an InvoiceDraft, and the draft into invoice lines.
 * Small helpers reduce each missing or malformed value to a default or an empty optional, so one
 * bad member does not spoil the rest. Parsing keeps odd numbers as they were read; toLines()
 * brings quantities and discounts into range. totalMismatch() then compares the lines it is given
 * with the printed gross.
 */
#include "features/invoices/domain/invoice_draft.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

#include "platform/utils/money_format.h"
#include "platform/utils/id.h"

namespace vt {
namespace {

// A missing key yields a shared null value, so callers can pass the result straight to the
// converters below. Otherwise the reference points into json and must not outlive it.
const Json& member(const Json& json, const char* key) {
  static const Json none;
  if (!json.is_object()) return none;
  const auto found = json.find(key);
  return found == json.end() ? none : *found;
}

// Other types are kept as their JSON text, so an identifier sent as the number 12345 still reads
// "12345".
QString textOf(const Json& value) {
  if (value.is_null()) return {};
  if (value.is_string()) return QString::fromStdString(value.get<std::string>()).trimmed();
  return QString::fromStdString(value.dump()).trimmed();
}

// A decimal comma is accepted: "12,50" reads as 12.5. "1.234,50" turns into "1.234.50", which does
// not parse and gives nothing.
std::optional<double> numberOf(const Json& value) {
  if (value.is_number()) {
    const double v = value.get<double>();
    return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
  }
  if (!value.is_string()) return std::nullopt;
  const QString raw = QString::fromStdString(value.get<std::string>()).replace(u',', u'.').trimmed();
  bool ok = false;
  const double v = raw.toDouble(&ok);
  return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

std::optional<QDate> dateOf(const Json& value) {
  if (!value.is_string()) return std::nullopt;
  const QString raw = QString::fromStdString(value.get<std::string>()).trimmed();
  if (raw.isEmpty()) return std::nullopt;
  // The first ten characters give the day, but longer text must also parse as a date and time:
  // "2024-05-17T10:00:00" is accepted, "2024-05-17abc" is not.
  QDate day = QDate::fromString(raw.left(10), Qt::ISODate);
  if (!day.isValid() || (raw.size() > 10 && !QDateTime::fromString(raw, Qt::ISODateWithMs).isValid() &&
                         !QDateTime::fromString(raw, Qt::ISODate).isValid()))
    return std::nullopt;
  // Years outside 2000 to 2100 are treated as if no date had been read.
  if (day.year() < 2000 || day.year() > 2100) return std::nullopt;
  return day;
}

// Only a known rate name selects a rate; a number such as 18 falls back to standard.
VatRate rateOf(const Json& value) {
  if (value.is_string())
    if (const std::optional<VatRate> rate = vatRateFromName(QString::fromStdString(value.get<std::string>())))
      return *rate;
  return VatRate::standard;
}

}  // namespace

DraftPartner DraftPartner::fromJson(const Json& json) {
  return DraftPartner{.name = textOf(member(json, "name")),
                      .nui = textOf(member(json, "nui")),
                      .fiscalNumber = textOf(member(json, "fiscal_number")),
                      .vatNumber = textOf(member(json, "vat_number")),
                      .address = textOf(member(json, "address")),
                      .city = textOf(member(json, "city")),
                      .country = textOf(member(json, "country")),
                      .email = textOf(member(json, "email")),
                      .phone = textOf(member(json, "phone"))};
}

DraftLine DraftLine::fromJson(const Json& json) {
  return DraftLine{.description = textOf(member(json, "description")),
                   .quantity = numberOf(member(json, "quantity")).value_or(1.0),
                   .unit = textOf(member(json, "unit")),
                   .unitPrice = numberOf(member(json, "unit_price")).value_or(0.0),
                   .discountPercent = numberOf(member(json, "discount_percent")).value_or(0.0),
                   .vatRate = rateOf(member(json, "vat_rate"))};
}

InvoiceDraft InvoiceDraft::fromJson(const Json& json, std::optional<int> used, std::optional<int> limit) {
  InvoiceDraft draft;
  const Json& partner = member(json, "partner");
  if (partner.is_object()) draft.partner = DraftPartner::fromJson(partner);
  const Json& isInvoice = member(json, "is_invoice");
  // Only an explicit false marks the file as no invoice; a missing or non-boolean value counts as
  // an invoice.
  draft.isInvoice = !(isInvoice.is_boolean() && !isInvoice.get<bool>());
  draft.number = textOf(member(json, "number"));
  draft.date = dateOf(member(json, "date"));
  draft.dueDate = dateOf(member(json, "due_date"));
  const Json& reverse = member(json, "reverse_charge");
  draft.reverseCharge = reverse.is_boolean() && reverse.get<bool>();
  const Json& lines = member(json, "lines");
  if (lines.is_array())
    for (const Json& each : lines) {
      if (!each.is_object()) continue;
      DraftLine line = DraftLine::fromJson(each);
      // A line with neither text nor price carries nothing to book, while a price alone is enough
      // to keep it.
      if (line.description.isEmpty() && line.unitPrice == 0) continue;
      draft.lines.push_back(line);
    }
  draft.netTotal = numberOf(member(json, "net_total"));
  draft.vatTotal = numberOf(member(json, "vat_total"));
  draft.grossTotal = numberOf(member(json, "gross_total"));
  draft.note = textOf(member(json, "note"));
  draft.used = used;
  draft.limit = limit;
  return draft;
}

// Only the presence of the gross total is tested, so a printed 0 still counts as content.
bool InvoiceDraft::hasContent() const {
  return isInvoice && (!lines.empty() || grossTotal || (partner && !partner->name.isEmpty()));
}

std::optional<int> InvoiceDraft::termDays() const {
  if (!date || !dueDate) return std::nullopt;
  // A due date before the invoice date gives 0. Clamping before the cast keeps the value within
  // int.
  return static_cast<int>(std::clamp<qint64>(date->daysTo(*dueDate), 0, 3650));
}

std::vector<InvoiceLine> InvoiceDraft::toLines(const QString& account, const QString& description,
                                               bool chargesVat) const {
  std::vector<InvoiceLine> result;
  if (!lines.empty()) {
    // A quantity of 0 or less becomes 1, and a discount of 120 becomes 100.
    for (const DraftLine& line : lines)
      result.push_back(InvoiceLine{.id = newId(),
                                   .description = line.description,
                                   .quantity = line.quantity > 0 ? line.quantity : 1.0,
                                   .unit = line.unit.isEmpty() ? QStringLiteral("copë") : line.unit,
                                   .unitPrice = line.unitPrice,
                                   .discountPercent = std::clamp(line.discountPercent, 0.0, 100.0),
                                   .vatRate = chargesVat ? line.vatRate : VatRate::exempt,
                                   .account = account});
    return result;
  }
  // The net total is preferred because unit prices exclude VAT. When only the gross is known, the
  // rate stays exempt so that no VAT is added on top of it. With neither total the result is
  // empty.
  const std::optional<double> base = netTotal ? netTotal : grossTotal;
  if (!base) return result;
  VatRate rate = VatRate::exempt;
  if (chargesVat && netTotal && vatTotal && *netTotal != 0 && *vatTotal != 0) {
    // The rate is recovered from the totals, with a margin for rounding: net 200 and VAT 36 give
    // 0.18, so standard; VAT 16 gives 0.08, so reduced. VAT 25 gives 0.125, which matches neither
    // and leaves the line exempt.
    const double r = *vatTotal / *netTotal;
    if (std::abs(r - 0.18) < 0.01)
      rate = VatRate::standard;
    else if (std::abs(r - 0.08) < 0.01)
      rate = VatRate::reduced;
  }
  result.push_back(InvoiceLine{.id = newId(),
                               .description = description,
                               .quantity = 1,
                               .unit = QStringLiteral("copë"),
                               .unitPrice = cents(*base),
                               .vatRate = rate,
                               .account = account});
  return result;
}

// Checks the lines passed in, not the draft's own, so edited lines can be compared too. With
// 118.00 printed, lines adding up to 117.96 pass and 117.90 returns 118.00.
std::optional<double> InvoiceDraft::totalMismatch(const std::vector<InvoiceLine>& lines) const {
  if (!grossTotal) return std::nullopt;
  double sum = 0.0;
  for (const InvoiceLine& line : lines) sum += cents(line.net() + line.vat());
  const double s = cents(sum);
  return std::abs(s - *grossTotal) > 0.05 ? grossTotal : std::nullopt;
}

}  // namespace vt
