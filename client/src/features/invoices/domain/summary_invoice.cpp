/*
 * Gathers a customer's till sales into one summary invoice. `candidates` picks the sales, `build`
 * merges their lines through `aggregate` and carries over what was paid, and `markGathered` puts
 * the summary's id on a source. The steps hang together by that mark: once marked sources are
 * stored, `candidates` passes them over. Nothing is stored here; the results are new values for
 * the caller to keep.
 */
#include "features/invoices/domain/summary_invoice.h"

#include <algorithm>
#include <map>

#include "platform/utils/money_format.h"

namespace vt {

namespace {

bool hasKey(const Json& extra, const char* key) { return extra.is_object() && extra.contains(key); }

// Works on a copy and overwrites a value already under the key. The other keys survive if `extra`
// is an object; anything else gives way to a new object.
Json withKey(const Json& extra, const char* key, const QString& value) {
  Json copy = extra.is_object() ? extra : Json::object();
  copy[key] = value.toStdString();
  return copy;
}

// One of these signs is enough to make it a till sale.
bool fromTill(const Invoice& invoice) {
  return invoice.shiftId.has_value() || !invoice.cashier.isEmpty() ||
         invoice.number.startsWith(QStringLiteral("POS-")) || invoice.type() == DocType::saleCash;
}

// Fixed decimals with a negative zero written as zero, so that -0.00001 and
// 0 share a key.
QString fixed(double value, int decimals) {
  QString text = QString::number(value, 'f', decimals);
  // In "-0.0000" everything but the minus and the point is a zero, 5 of 7 characters, so the minus
  // goes. This counts on a decimal point, so `decimals` must be at least 1.
  if (text.startsWith(QLatin1Char('-')) && text.count(QLatin1Char('0')) == text.size() - 2) text.remove(0, 1);
  return text;
}

// A line with an item leaves its description out, so differing texts for one item still merge.
// Prices of 1.5 and 1.50004 both give "1.5000" and share a key, while 1.5 and 1.6 stay apart. Unit
// and account are not in the key; the first line's are kept.
QString mergeKey(const InvoiceLine& line) {
  return QStringList{line.itemId.value_or(QString()), line.itemId ? QString() : line.description.trimmed().toLower(),
                     fixed(line.unitPrice, 4), fixed(line.discountPercent, 2), toName(line.vatRate)}
      .join(QLatin1Char('|'));
}

std::string isoDay(const QDate& day) { return day.toString(QStringLiteral("yyyy-MM-dd")).toStdString(); }

QString printedDay(const QDate& day) { return day.toString(QStringLiteral("dd.MM.yyyy")); }

}  // namespace

std::vector<Invoice> SummaryInvoice::candidates(const QList<Invoice>& invoices, const QDate& from,
                                                const QString& partnerId, const QDate& to) {
  std::vector<Invoice> found;
  for (const Invoice& invoice : invoices) {
    if (invoice.kind != InvoiceKind::sale || invoice.partnerId != partnerId) continue;
    if (invoice.status == InvoiceStatus::draft || invoice.status == InvoiceStatus::cancelled) continue;
    // A document that credits another is no sale to gather.
    if (invoice.returnOf) continue;
    const DocType type = invoice.type();
    if (type == DocType::summaryInvoice || type == DocType::deliveryNote) continue;
    // Any value under the key marks the sale as gathered, whatever its form.
    if (hasKey(invoice.extra, "summaryInvoiceId")) continue;
    if (!fromTill(invoice)) continue;
    // An invalid date is refused before comparing, as an invalid QDate sorts before valid ones.
    if (!invoice.date.isValid() || invoice.date < from || invoice.date > to) continue;
    found.push_back(invoice);
  }
  std::stable_sort(found.begin(), found.end(), [](const Invoice& a, const Invoice& b) { return a.date < b.date; });
  return found;
}

std::vector<InvoiceLine> SummaryInvoice::aggregate(const std::vector<Invoice>& sources) {
  std::vector<InvoiceLine> merged;
  // Holds positions and not pointers, because `merged` may move its elements as it grows.
  std::map<QString, std::size_t> indexByKey;
  for (const Invoice& source : sources) {
    for (const InvoiceLine& line : source.lines) {
      const QString key = mergeKey(line);
      auto found = indexByKey.find(key);
      if (found != indexByKey.end()) {
        merged[found->second].quantity += line.quantity;
        continue;
      }
      indexByKey.emplace(key, merged.size());
      merged.push_back(InvoiceLine{.itemId = line.itemId,
                                   .description = line.description,
                                   .quantity = line.quantity,
                                   .unit = line.unit,
                                   .unitPrice = line.unitPrice,
                                   .discountPercent = line.discountPercent,
                                   .vatRate = line.vatRate,
                                   .account = line.account});
    }
  }
  return merged;
}

// The sources are taken to be of one company, as the company comes from the first. Without sources
// the result has no company, lines or payment.
Invoice SummaryInvoice::build(const std::vector<Invoice>& sources, const QDate& from, const QString& id,
                              const QString& number, const QString& partnerId, const QString& partnerName,
                              const QDate& to) {
  double paidSum = 0.0;
  for (const Invoice& source : sources) paidSum += source.paid();
  const double paid = cents(paidSum);

  std::vector<InvoiceLine> lines = aggregate(sources);
  double grossSum = 0.0;
  for (const InvoiceLine& line : lines) grossSum += line.net() + line.vat();
  const double linesGross = cents(grossSum);

  std::vector<Payment> payments;
  // The limit is the gross of the merged lines, which can differ from the sources' by rounding:
  // 10.01 paid against lines of 10.00 gives a payment of 10.00, so the summary is not overpaid.
  const double amount = std::min(paid, linesGross);
  // Unpaid sources give no payment at all, not one of zero.
  if (amount > 0) {
    payments.push_back(Payment{.date = to,
                               .amount = amount,
                               .method = QStringLiteral("cash"),
                               .reference = QStringLiteral("Kuponët fiskalë")});
  }

  QStringList numbers;
  Json sourceIds = Json::array();
  Json couponIds = Json::array();
  for (const Invoice& source : sources) {
    numbers << source.number;
    sourceIds.push_back(source.id.toStdString());
    if (source.extra.is_object()) {
      auto coupon = source.extra.find("couponId");
      // Sources without a text coupon id are skipped, so `couponIds` can be shorter than
      // `sourceInvoiceIds` and the two do not match by position.
      if (coupon != source.extra.end() && coupon->is_string()) couponIds.push_back(*coupon);
    }
  }
  Json extra = Json::object();
  extra["from"] = isoDay(from);
  extra["to"] = isoDay(to);
  extra["sourceInvoiceIds"] = sourceIds;
  extra["couponIds"] = couponIds;

  // The status set here is a starting value, replaced below once the payments are in place. The
  // lines are moved in, so their gross has to be summed before this point.
  Invoice summary{.id = id,
                  .companyId = sources.empty() ? QString() : sources.front().companyId,
                  .kind = InvoiceKind::sale,
                  .number = number,
                  .partnerId = partnerId,
                  .partnerName = partnerName,
                  .date = to,
                  .dueDate = to,
                  .status = InvoiceStatus::issued,
                  .lines = std::move(lines),
                  .payments = std::move(payments),
                  .note = numbers.join(QStringLiteral(", ")),
                  .intro = QStringLiteral("Faturë përmbledhëse për kuponët fiskalë ") + printedDay(from) +
                           QStringLiteral(" – ") + printedDay(to),
                  .docType = DocType::summaryInvoice,
                  .extra = std::move(extra)};
  // Stored with the status its payment gives, as every other document is.
  summary.status = summary.derivedStatus();
  return summary;
}

// Returns a changed copy. The key must stay the one `candidates` looks for, or a sale could be
// gathered twice.
Invoice SummaryInvoice::markGathered(const Invoice& source, const QString& summaryId) {
  return source.copyWith({.extra = withKey(source.extra, "summaryInvoiceId", summaryId)});
}

}  // namespace vt
