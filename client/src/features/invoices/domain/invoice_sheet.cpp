/*
 * Turns an invoice, its company and an optional partner and receipt into the label and value
 * strings of a printed sheet. The constructor stores its inputs and the const getters derive
 * everything from them, so they can be called in any order. showVat and hasDiscount decide which
 * columns, cells and totals appear, which keeps the table heads and rows in step. facts splices in
 * what typeFacts reads from the invoice's extra data. Small helpers drop empty parts, so missing
 * details leave no stray separators or labels.
 */
#include "features/invoices/domain/invoice_sheet.h"

#include <QLocale>
#include <cmath>

#include "features/invoices/domain/import_costing.h"
#include "features/invoices/invoices_texts.h"
#include "features/tax/domain/vat_rate_label.h"
#include "platform/utils/date_format.h"
#include "platform/utils/money_format.h"
#include "platform/utils/price_format.h"

namespace vt {

namespace {

namespace texts = invoices_texts::sheet;

const QString kDot = QStringLiteral(" · ");

// Empty parts are left out before joining, so an empty address with a city gives just the city,
// without ", " in front. If every part is empty the result is empty, which the callers use to drop
// the whole line.
QString joined(const QStringList& parts, const QString& separator) {
  QStringList present;
  for (const QString& part : parts) {
    if (!part.isEmpty()) present << part;
  }
  return present.join(separator);
}

// An empty value stays empty instead of becoming a bare "NUI ", so that joined can leave it out.
QString prefixed(const char* prefix, const QString& value) {
  return value.isEmpty() ? QString() : QString::fromUtf8(prefix) + value;
}

// Built on the first call and shared afterwards, so the returned reference stays valid.
const QLocale& german() {
  static const QLocale locale(QLocale::German, QLocale::Germany);
  return locale;
}

// None when extra is not an object, the key is absent, its value is not a string or the text does
// not start with an ISO date. "2025-03-07T10:00" gives 7 March 2025.
std::optional<QDate> extraDate(const Json& extra, const char* key) {
  if (!extra.is_object()) return std::nullopt;
  auto it = extra.find(key);
  if (it == extra.end() || !it->is_string()) return std::nullopt;
  const QString text = QString::fromStdString(it->get<std::string>());
  // The program writes "yyyy-MM-dd"; a longer ISO text keeps its date part.
  QDate date = QDate::fromString(text.left(10), Qt::ISODate);
  if (!date.isValid()) return std::nullopt;
  return date;
}

}  // namespace

QString formatSheetQuantity(double quantity) { return formatQuantity(quantity); }

QString formatSheetDiscount(double percent) {
  // Half away from zero: 12.5 prints as 13.
  return german().toString(std::round(percent), 'f', 0) + QStringLiteral(" %");
}

QString formatSheetRate(double rate) { return formatNumber(rate, 4); }

InvoiceSheet::InvoiceSheet(Invoice invoice, Company company, std::optional<Partner> partner, AppLanguage language,
                           std::optional<SheetCoupon> coupon)
    : invoice_(std::move(invoice)),
      company_(std::move(company)),
      partner_(std::move(partner)),
      language_(language),
      coupon_(std::move(coupon)) {}

DocType InvoiceSheet::docType() const { return invoice_.type(); }

bool InvoiceSheet::isProforma() const { return invoice_.isProforma(); }

// Pro-forma and order are tested before the type, so a pro-forma for a local sale gets the
// pro-forma title. Types other than the two local ones use the title from their type facts, which
// is not looked up by language.
QString InvoiceSheet::title() const {
  if (isProforma()) return texts::in(texts::titleProforma, language_);
  if (invoice_.isOrder()) return texts::in(texts::titleOrder, language_);
  const DocType type = docType();
  if (type == DocType::saleLocal) return texts::in(texts::titleSale, language_);
  if (type == DocType::purchaseLocal) return texts::in(texts::titlePurchase, language_);
  // The qualification is needed: inside the class, plain facts would find the member function
  // without parameters.
  return vt::facts(type).title;
}

QString InvoiceSheet::heading() const { return title() + QLatin1Char(' ') + invoice_.number; }

QString InvoiceSheet::introLine() const {
  if (isProforma() || invoice_.isOrder()) return {};
  return invoice_.intro;
}

// The company's VAT registration matters only for sales, so a purchase still shows the supplier's
// VAT when the company is not registered.
bool InvoiceSheet::showVat() const {
  if (invoice_.kind == InvoiceKind::sale && !company_.isVatRegistered) return false;
  return docType() != DocType::deliveryNote;
}

bool InvoiceSheet::hasDiscount() const {
  for (const InvoiceLine& line : invoice_.lines) {
    if (line.discountPercent > 0) return true;
  }
  return false;
}

// Gives six to eight heads. rows must add its cells in this order and under the same two
// conditions, and isNumeric relies on the positions of the first five.
QStringList InvoiceSheet::columns() const {
  QStringList heads{texts::in(texts::columnNumber, language_), texts::in(texts::columnDescription, language_),
                    texts::in(texts::columnQuantity, language_), texts::in(texts::columnUnit, language_),
                    texts::in(texts::columnPrice, language_)};
  if (hasDiscount()) heads << texts::in(texts::columnDiscount, language_);
  if (showVat()) heads << texts::in(texts::columnVat, language_);
  heads << texts::in(texts::columnTotal, language_);
  return heads;
}

std::vector<QStringList> InvoiceSheet::rows() const {
  const bool discount = hasDiscount();
  const bool vat = showVat();
  std::vector<QStringList> result;
  result.reserve(invoice_.lines.size());
  int number = 0;
  for (const InvoiceLine& line : invoice_.lines) {
    // The description and its trace lines share one cell, separated by line breaks, so they do not
    // add rows to the table.
    QStringList description{line.description};
    description << line.traceLines();
    QStringList row{QString::number(++number), description.join(QLatin1Char('\n')),
                    formatSheetQuantity(line.quantity), line.unit, formatPrice(line.unitPrice, false)};
    // A line without a discount gets an empty cell when another line has one; leaving it out would
    // shift the VAT and total cells to the left.
    if (discount) row << (line.discountPercent > 0 ? formatSheetDiscount(line.discountPercent) : QString());
    if (vat) row << label(line.vatRate, language_);
    row << formatMoney(line.net(), false);
    result.push_back(std::move(row));
  }
  return result;
}

// Rounds once, after summing. Three lines of 1 × 0.334 give 1.002 and so 1.00, where rounding each
// line first would give 0.99.
double InvoiceSheet::grossBeforeDiscount() const {
  double sum = 0.0;
  for (const InvoiceLine& line : invoice_.lines) sum += line.quantity * line.unitPrice;
  return cents(sum);
}

std::vector<SheetTotal> InvoiceSheet::totals() const {
  std::vector<SheetTotal> lines;
  const double net = invoice_.net();
  // An import shows the supplier's value beside the landed cost, and no discount rows even if a
  // line has a discount.
  if (docType() == DocType::purchaseImport) {
    const ImportCosting costing = ImportCosting::fromExtra(invoice_.extra);
    lines.push_back({texts::in(texts::supplierValue, language_), formatMoney(costing.supplierValue(invoice_.lines))});
    lines.push_back({texts::in(texts::landedCost, language_), formatMoney(net)});
  } else {
    if (hasDiscount()) {
      const double before = grossBeforeDiscount();
      lines.push_back({texts::in(texts::beforeDiscount, language_), formatMoney(before)});
      // The discount is the difference from the invoice's net, not a sum over lines: 100.00 before
      // and a net of 90.00 print 10.00.
      lines.push_back({texts::in(texts::discount, language_), formatMoney(cents(before - net))});
    }
    lines.push_back({texts::in(texts::net, language_), formatMoney(net)});
  }
  if (showVat()) {
    for (const RateTotal& rate : invoice_.byRate()) {
      // Only the standard and reduced rates get a VAT row here; vatBreakdown lists the other rates
      // too.
      if (rate.vatRate != VatRate::standard && rate.vatRate != VatRate::reduced) continue;
      lines.push_back({texts::in(texts::vatWord, language_) + QLatin1Char(' ') + label(rate.vatRate, language_), formatMoney(rate.vat)});
    }
  }
  // Uses the VAT of the whole invoice rather than adding up the rows above.
  const double total = cents(net + invoice_.vat());
  lines.push_back({texts::in(texts::total, language_), formatMoney(total), true});
  const double paid = invoice_.paid();
  // Both rows depend on a positive paid sum. With a total of 118.00 and 18.00 paid, 100.00 is
  // outstanding; an overpayment prints a negative figure.
  if (paid > 0) {
    lines.push_back({texts::in(texts::paid, language_), formatMoney(paid)});
    lines.push_back({texts::in(texts::outstanding, language_), formatMoney(cents(total - paid)), true});
  }
  return lines;
}

std::vector<SheetVatRow> InvoiceSheet::vatBreakdown() const {
  std::vector<SheetVatRow> result;
  if (!showVat()) return result;
  for (const RateTotal& rate : invoice_.byRate()) {
    // Only a net of exactly zero is skipped, so a rate with a negative net keeps its row.
    if (rate.net == 0.0) continue;
    result.push_back({label(rate.vatRate, language_), formatMoney(rate.net, false), formatMoney(rate.vat, false),
                      formatMoney(cents(rate.net + rate.vat), false)});
  }
  return result;
}

// Only imports, exports and summary invoices have facts of their own; other types give an empty
// list, and values that are not filled in are left out.
std::vector<SheetFact> InvoiceSheet::typeFacts() const {
  std::vector<SheetFact> result;
  const Json& extra = invoice_.extra;
  switch (docType()) {
    case DocType::purchaseImport: {
      const ImportCosting costing = ImportCosting::fromExtra(extra);
      if (!costing.dudNumber.isEmpty()) result.push_back({texts::in(texts::dudNumber, language_), costing.dudNumber});
      // The optional can hold an invalid QDate, so both its presence and its validity are checked
      // before formatting.
      if (costing.dudDate && costing.dudDate->isValid()) {
        result.push_back({texts::in(texts::dudDate, language_), formatDate(*costing.dudDate)});
      }
      if (costing.rate != 1.0) result.push_back({texts::in(texts::rate, language_), formatSheetRate(costing.rate)});
      break;
    }
    case DocType::saleExport: {
      const ExportShipment shipment = ExportShipment::fromExtra(extra);
      if (!shipment.dudNumber.isEmpty()) result.push_back({texts::in(texts::dudNumber, language_), shipment.dudNumber});
      if (shipment.dudDate && shipment.dudDate->isValid()) {
        result.push_back({texts::in(texts::dudDate, language_), formatDate(*shipment.dudDate)});
      }
      // Zero counts as not given for both weights and for the number of packages.
      if (shipment.netWeight > 0) result.push_back({texts::in(texts::netWeight, language_), formatNumber(shipment.netWeight)});
      if (shipment.grossWeight > 0) {
        result.push_back({texts::in(texts::grossWeight, language_), formatNumber(shipment.grossWeight)});
      }
      if (shipment.packages > 0) result.push_back({texts::in(texts::packages, language_), QString::number(shipment.packages)});
      if (!shipment.plate.isEmpty()) result.push_back({texts::in(texts::plate, language_), shipment.plate});
      if (!shipment.container.isEmpty()) result.push_back({texts::in(texts::container, language_), shipment.container});
      break;
    }
    case DocType::summaryInvoice: {
      // A text that is not a date prints no period rather than a wrong one.
      const std::optional<QDate> from = extraDate(extra, "from");
      const std::optional<QDate> to = extraDate(extra, "to");
      // A period needs both ends; with only one valid date nothing is printed.
      if (from && to) {
        result.push_back({texts::in(texts::period, language_), formatDate(*from) + QStringLiteral(" – ") + formatDate(*to)});
      }
      break;
    }
    default:
      break;
  }
  return result;
}

// The order of the pushes is the order of the result: supplier number, dates, type facts, then the
// partner's identifiers. Those last are given for sales only, and only with a partner record.
std::vector<SheetFact> InvoiceSheet::facts() const {
  std::vector<SheetFact> result;
  const bool sale = invoice_.kind == InvoiceKind::sale;
  if (!sale && !invoice_.supplierNumber.isEmpty()) {
    result.push_back({texts::in(texts::supplierNumber, language_), invoice_.supplierNumber});
  }
  if (invoice_.date.isValid()) result.push_back({texts::in(texts::date, language_), formatDate(invoice_.date)});
  if (docType() != DocType::deliveryNote && invoice_.dueDate.isValid()) {
    result.push_back({texts::in(texts::dueDate, language_), formatDate(invoice_.dueDate)});
  }
  // The loop keeps the returned vector alive until it ends, so its elements can be moved out.
  for (SheetFact& fact : typeFacts()) result.push_back(std::move(fact));
  if (sale && partner_ && !partner_->idNumber.isEmpty()) {
    result.push_back({texts::in(texts::personalId, language_), partner_->idNumber});
  }
  if (sale && partner_ && !partner_->licenseNumber.isEmpty()) {
    result.push_back({texts::in(texts::licence, language_), partner_->licenseNumber});
  }
  return result;
}

// Builds up to three lines: address, registration numbers and contact. A company with only a NUI
// and a phone number gets two.
QStringList InvoiceSheet::senderLines() const {
  const QStringList candidates{
      joined({company_.address, company_.city}, QStringLiteral(", ")),
      joined({prefixed("NUI ", company_.nui), prefixed("Nr. fiskal ", company_.fiscalNumber),
              prefixed("Nr. TVSH ", company_.vatNumber)},
             kDot),
      joined({company_.phone, company_.email}, kDot),
  };
  QStringList lines;
  for (const QString& line : candidates) {
    if (!line.isEmpty()) lines << line;
  }
  return lines;
}

// The name comes from the invoice itself, so it is printed even without a partner record; address
// and numbers need the record.
QStringList InvoiceSheet::recipientLines() const {
  QStringList candidates{invoice_.partnerName};
  if (partner_) {
    candidates << joined({partner_->address, partner_->city}, QStringLiteral(", "));
    candidates << joined({prefixed("NUI ", partner_->nui), prefixed("Nr. TVSH ", partner_->vatNumber)}, kDot);
  }
  QStringList lines;
  for (const QString& line : candidates) {
    if (!line.isEmpty()) lines << line;
  }
  return lines;
}

// The conditions are independent, so a sale can carry the user's note, the no-VAT note and the
// export note together, in this order.
QStringList InvoiceSheet::notes() const {
  QStringList result;
  const QString note = invoice_.note.trimmed();
  if (!note.isEmpty()) result << note;
  if (invoice_.kind == InvoiceKind::sale && !company_.isVatRegistered) result << texts::in(texts::noteNoVat, language_);
  if (invoice_.reverseCharge) result << texts::in(texts::noteReverseCharge, language_);
  if (docType() == DocType::saleExport) result << texts::in(texts::noteExport, language_);
  return result;
}

QStringList InvoiceSheet::fiscalLines() const {
  if (!coupon_) return {};
  // The receipt number is padded with zeros to ten digits: 4711 prints as 0000004711.
  QStringList lines{texts::in(texts::coupon, language_) + QLatin1Char(' ') +
                        QStringLiteral("%1").arg(coupon_->couponId, 10, 10, QLatin1Char('0')),
                    QStringLiteral("NUIKF ") + coupon_->verificationNo};
  if (coupon_->transactionNo && !coupon_->transactionNo->isEmpty()) {
    lines << texts::in(texts::transaction, language_) + QLatin1Char(' ') + *coupon_->transactionNo;
  }
  if (coupon_->offline) lines << QStringLiteral("OFFLINE");
  return lines;
}

QString InvoiceSheet::footerText() const { return company_.invoiceFooter.trimmed(); }

std::vector<QStringList> InvoiceSheet::footerColumns() const {
  QStringList bank;
  if (!company_.bankName.isEmpty()) bank << company_.bankName;
  if (!company_.iban.isEmpty()) bank << QStringLiteral("IBAN ") + company_.iban;
  return {QStringList{company_.name}, bank};
}

QStringList InvoiceSheet::signatureLabels() const {
  return {texts::in(texts::signIssuer, language_), texts::in(texts::signStamp, language_), texts::in(texts::signReceiver, language_)};
}

// The indexes follow columns(): 0 is the number, 1 the description and 3 the unit. Moving one of
// those heads means changing this test too.
bool InvoiceSheet::isNumeric(int column) { return column != 0 && column != 1 && column != 3; }

// The last column is tested first, so it gets 1.8 whatever its index. Seven columns give 0.55,
// 4.4, 1.25, 1.0, 1.5, 1.25 and 1.8; a count of zero gives an empty list.
std::vector<double> InvoiceSheet::columnWidths(int count) {
  static const double kFirst[] = {0.55, 4.4, 1.25, 1.0, 1.5};
  std::vector<double> widths;
  for (int column = 0; column < count; ++column) {
    if (column == count - 1) {
      widths.push_back(1.8);
    } else if (column < 5) {
      widths.push_back(kFirst[column]);
    } else {
      widths.push_back(1.25);
    }
  }
  return widths;
}

}  // namespace vt
