/*
 * Works out a document's totals, status and posting rules from its stored fields on every call;
 * nothing is cached. outstanding(), derivedStatus() and ledgerOutstanding() all set
 * partnerAmount() against paid(), so they depend on the same two figures. Facts without a field of
 * their own are looked up in the extra map, where a value of the wrong type counts as absent.
 */
#include "features/invoices/domain/invoice.h"

#include <algorithm>

#include "features/invoices/domain/partner_amount.h"
#include "platform/utils/money_format.h"

namespace vt {

namespace {

constexpr double kTolerance = 0.005;

// The pointer leads into extra and holds only while that map is unchanged; null when extra is no
// object or lacks the key.
const Json* extraValue(const Json& extra, const char* key) {
  if (!extra.is_object()) return nullptr;
  auto it = extra.find(key);
  return it == extra.end() ? nullptr : &*it;
}

std::optional<QString> extraText(const Json& extra, const char* key) {
  const Json* value = extraValue(extra, key);
  if (value == nullptr || !value->is_string()) return std::nullopt;
  return QString::fromStdString(value->get<std::string>());
}

}  // namespace

double Invoice::net() const {
  double sum = 0.0;
  for (const InvoiceLine& line : lines) sum += line.net();
  return cents(sum);
}

double Invoice::vat() const {
  double sum = 0.0;
  for (const InvoiceLine& line : lines) sum += line.vat();
  return cents(sum);
}

double Invoice::gross() const { return cents(net() + vat()); }

double Invoice::paid() const {
  double sum = 0.0;
  for (const Payment& payment : payments) sum += payment.amount;
  return cents(sum);
}

// What its entry puts on the partner's account, less the payments and
// settlements.
double Invoice::outstanding() const { return cents(partnerAmount(*this) - paid()); }

std::vector<RateTotal> Invoice::byRate() const {
  std::vector<RateTotal> totals;
  for (const InvoiceLine& line : lines) {
    auto it = std::find_if(totals.begin(), totals.end(),
                           [&](const RateTotal& total) { return total.vatRate == line.vatRate; });
    // Inserting may move the vector's storage, so the iterator is replaced by the one insert
    // returns.
    if (it == totals.end()) it = totals.insert(totals.end(), RateTotal{.vatRate = line.vatRate});
    it->net = cents(it->net + line.net());
    it->vat = cents(it->vat + line.vat());
  }
  return totals;
}

// A total of 0 with nothing paid stays issued. Against 100.00, a payment of 99.99 gives
// partiallyPaid and 100.00 gives paid; against -50.00, settling -20.00 still gives issued.
InvoiceStatus Invoice::derivedStatus() const {
  if (status == InvoiceStatus::draft || status == InvoiceStatus::cancelled) return status;
  const double total = partnerAmount(*this);
  const double settled = paid();
  if (total >= 0) {
    if (settled <= 0) return InvoiceStatus::issued;
    return settled >= total - kTolerance ? InvoiceStatus::paid : InvoiceStatus::partiallyPaid;
  }
  // Credit notes and returns are either settled or not.
  return settled > total + kTolerance ? InvoiceStatus::issued : InvoiceStatus::paid;
}

bool Invoice::isOverdue(const QDateTime& now) const {
  if (!isOpen(status) || !dueDate.isValid()) return false;
  return dueDate.startOfDay() < now && outstanding() > 0;
}

DocType Invoice::type() const { return docType.value_or(parseDocType(QString(), kind)); }

bool Invoice::isOrder() const {
  return status == InvoiceStatus::draft && intro.toUpper().startsWith(QStringLiteral("POROSI"));
}

// The prefix stops before the word's ending, so "Pro-fatura" and "Pro-faturë" both match.
bool Invoice::isProforma() const {
  return kind == InvoiceKind::sale && intro.toUpper().startsWith(QStringLiteral("PRO-FATUR"));
}

bool Invoice::posts() const {
  return status != InvoiceStatus::draft && status != InvoiceStatus::cancelled && facts(type()).posts && !isProforma();
}

bool Invoice::paymentsPost() const { return type() != DocType::summaryInvoice; }

// A cancelled sale with 40.00 paid gives -40.00: its entry counts as 0 while the payment still
// counts.
double Invoice::ledgerOutstanding() const {
  return cents((posts() ? partnerAmount(*this) : 0.0) - (paymentsPost() ? paid() : 0.0));
}

// Lines are tested one by one, so amounts of 10 and -10 make the document issuable although they
// add up to 0.
bool Invoice::hasIssuableLine() const {
  const DocTypeFacts& f = facts(type());
  const bool quantityIsEnough = f.movesStock && !f.posts;
  return std::any_of(lines.begin(), lines.end(), [quantityIsEnough](const InvoiceLine& line) {
    return line.net() != 0 || (quantityIsEnough && line.quantity != 0);
  });
}

// The defaults are opposite: a missing or non-boolean value leaves VAT deductible here, but means
// no in keepsItemCosts().
bool Invoice::vatDeductible() const {
  const Json* value = extraValue(extra, "vat_deductible");
  return !(value != nullptr && value->is_boolean() && !value->get<bool>());
}

bool Invoice::keepsItemCosts() const {
  const Json* value = extraValue(extra, "keep_item_costs");
  return value != nullptr && value->is_boolean() && value->get<bool>();
}

QString Invoice::createdBy() const { return extraText(extra, "created_by").value_or(QString()); }

std::optional<QString> Invoice::deliveryNoteId() const { return extraText(extra, "deliveryNoteId"); }

std::optional<QString> Invoice::invoicedAs() const { return extraText(extra, "invoiceId"); }

// Lists and extra are replaced whole, not merged, so a caller changing one key must pass the
// current map with that key altered.
Invoice Invoice::copyWith(const InvoiceChanges& changes) const {
  Invoice copy = *this;
  if (changes.status) copy.status = *changes.status;
  if (changes.lines) copy.lines = *changes.lines;
  if (changes.payments) copy.payments = *changes.payments;
  if (changes.note) copy.note = *changes.note;
  if (changes.docType) copy.docType = *changes.docType;
  if (changes.extra) copy.extra = *changes.extra;
  return copy;
}

}  // namespace vt
