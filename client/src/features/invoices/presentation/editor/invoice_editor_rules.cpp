/*
 * Converts between the editor's form and a stored invoice and applies the document rules on the
 * way. formOf opens an invoice with positive quantities and supplier prices; storedLines turns
 * both back, and net, vat and build read their lines from it, so the totals on screen agree with
 * what is saved. applyAssetRule and assetOf work later, on an invoice already built for issuing.
 * Apart from setDocType, which edits the form in place, the functions leave their arguments alone
 * and return new values.
 */
#include "features/invoices/presentation/editor/invoice_editor_rules.h"

#include <QLocale>
#include <QUuid>
#include <cmath>

#include "features/assets/domain/asset_category.h"
#include "platform/utils/money_format.h"
#include "platform/utils/price_format.h"
#include "platform/utils/id.h"

namespace vt::editor_rules {
namespace {

constexpr double kAssetThreshold = 1000.0;
const QString kExpenseAccount = QStringLiteral("5900");

}  // namespace

DocType localTypeOf(InvoiceKind kind) {
  return kind == InvoiceKind::sale ? DocType::saleLocal : DocType::purchaseLocal;
}

QString defaultAccount(DocType type) {
  const DocTypeFacts& f = facts(type);
  if (f.defaultAccount) return *f.defaultAccount;
  return f.kind == InvoiceKind::sale ? QStringLiteral("7000") : kExpenseAccount;
}

bool chargesVat(const std::optional<Company>& company) {
  return company && company->isVatRegistered && !company->vatNumber.trimmed().isEmpty();
}

// The type's forced rate wins over the company's registration; only a type without one looks at
// chargesVat.
VatRate startVat(DocType type, const std::optional<Company>& company) {
  if (facts(type).forcedVat) return *facts(type).forcedVat;
  return chargesVat(company) ? VatRate::standard : VatRate::exempt;
}

bool costsApply(const InvoiceForm& form) {
  return form.kind == InvoiceKind::purchase && facts(form.docType).movesStock && facts(form.docType).sign >= 0;
}

InvoiceLine newLine(DocType type, const std::optional<Company>& company, const QString& unit) {
  return InvoiceLine{.id = newId(),
                     .quantity = 1,
                     .unit = unit,
                     .vatRate = startVat(type, company),
                     .account = defaultAccount(type)};
}

bool mayIssue(const InvoiceForm& form) { return !form.loaded || form.loaded->status == InvoiceStatus::draft; }

// Works on copies, so the form keeps the quantities, rates and prices as the user entered them.
std::vector<InvoiceLine> storedLines(const InvoiceForm& form) {
  const DocTypeFacts& f = facts(form.docType);
  std::vector<InvoiceLine> lines;
  for (const InvoiceLine& line : form.lines) {
    if (line.description.trimmed().isEmpty()) continue;
    InvoiceLine stored = line;
    // abs comes first so that a quantity already negative does not turn positive: 3 and -3 both
    // become -3.
    if (f.sign < 0) stored.quantity = -std::abs(stored.quantity);
    if (f.forcedVat) stored.vatRate = *f.forcedVat;
    lines.push_back(stored);
  }
  // remembering gets the lines before allocate spreads the costs over them, so what it notes are
  // the supplier prices that formOf later puts back.
  if (form.docType == DocType::purchaseImport) return form.costing.remembering(lines).allocate(lines);
  return lines;
}

double net(const InvoiceForm& form) {
  double sum = 0.0;
  for (const InvoiceLine& line : storedLines(form)) sum += line.net();
  return cents(sum);
}

double vat(const InvoiceForm& form) {
  double sum = 0.0;
  for (const InvoiceLine& line : storedLines(form)) sum += line.vat();
  return cents(sum);
}

// Identity and history (id, creation time, payments, agent, shift, cashier, returnOf) come from
// the loaded invoice, the rest from the form. A new document gets a fresh id on each call, so a
// caller that saves must build once and keep the result.
Invoice build(const InvoiceForm& form, const QString& companyId, InvoiceStatus status, const QString& createdBy,
              const QDateTime& now) {
  const std::optional<Invoice>& loaded = form.loaded;
  Json extra = loaded ? loaded->extra : Json::object();
  // String keys can be set only on a JSON object, so a stored value of another sort is replaced.
  // Keys already in the object that are not overwritten below survive the edit.
  if (!extra.is_object()) extra = Json::object();
  extra["vat_deductible"] = form.kind == InvoiceKind::sale ? true : form.vatDeductible;
  // The form asks whether to update and the stored key whether to keep, hence the negation. When
  // costs do not apply, a key from the loaded invoice stays as it was.
  if (costsApply(form)) extra["keep_item_costs"] = !form.updateItemCosts;
  const QString creator = loaded && !loaded->createdBy().isEmpty() ? loaded->createdBy() : createdBy;
  extra["created_by"] = creator.toStdString();
  if (form.docType == DocType::purchaseImport) {
    // These are the form's own lines and not those of storedLines, whose prices may already
    // include the spread costs.
    std::vector<InvoiceLine> entered;
    for (const InvoiceLine& line : form.lines) {
      if (line.description.trimmed().isEmpty()) continue;
      entered.push_back(line);
    }
    const Json costing = form.costing.remembering(entered).toExtra();
    for (auto it = costing.begin(); it != costing.end(); ++it) extra[it.key()] = it.value();
  }
  if (form.docType == DocType::saleExport) {
    const Json shipment = form.shipment.toExtra();
    for (auto it = shipment.begin(); it != shipment.end(); ++it) extra[it.key()] = it.value();
  }
  // The due date is the date plus the term: 1 March with 30 days gives 31 March.
  return Invoice{.id = loaded ? loaded->id : newId(),
                 .companyId = companyId,
                 .kind = form.kind,
                 .number = form.number.trimmed(),
                 .supplierNumber = form.supplierNumber.trimmed(),
                 .partnerId = form.partner ? form.partner->id : QString(),
                 .partnerName = form.partner ? form.partner->name : QString(),
                 .date = form.date,
                 .dueDate = form.date.addDays(form.termDays),
                 .status = status,
                 .lines = storedLines(form),
                 .payments = loaded ? loaded->payments : std::vector<Payment>{},
                 .note = form.note.trimmed(),
                 .intro = form.intro.trimmed(),
                 .currency = QStringLiteral("EUR"),
                 .reverseCharge = form.kind == InvoiceKind::purchase &&
                                  (form.reverseCharge || facts(form.docType).reverseCharge),
                 .createdAt = loaded && loaded->createdAt ? loaded->createdAt : std::optional<QDateTime>(now),
                 .agentId = loaded ? loaded->agentId : std::nullopt,
                 .agentName = loaded ? loaded->agentName : QString(),
                 .shiftId = loaded ? loaded->shiftId : std::nullopt,
                 .cashier = loaded ? loaded->cashier : QString(),
                 .returnOf = loaded ? loaded->returnOf : std::nullopt,
                 .docType = form.docType,
                 .extra = extra};
}

InvoiceForm formOf(const Invoice& invoice, const QList<Partner>& partners) {
  InvoiceForm form;
  form.kind = invoice.kind;
  form.loaded = invoice;
  form.number = invoice.number;
  form.supplierNumber = invoice.supplierNumber;
  form.note = invoice.note;
  form.intro = invoice.intro;
  form.date = invoice.date;
  // The inverse of build's due date: 1 March to 31 March gives 30. If either date is invalid the
  // term falls back to 30.
  form.termDays = invoice.date.isValid() && invoice.dueDate.isValid()
                      ? static_cast<int>(invoice.date.daysTo(invoice.dueDate))
                      : 30;
  form.reverseCharge = invoice.reverseCharge;
  form.vatDeductible = invoice.vatDeductible();
  form.updateItemCosts = !invoice.keepsItemCosts();
  form.docType = invoice.type();
  form.costing = ImportCosting::fromExtra(invoice.extra);
  form.shipment = ExportShipment::fromExtra(invoice.extra);
  const bool negative = facts(form.docType).sign < 0;
  for (InvoiceLine line : invoice.lines) {
    if (negative) line.quantity = std::abs(line.quantity);
    // A line the costing has no supplier price for keeps its stored price.
    if (form.docType == DocType::purchaseImport)
      if (const std::optional<double> price = form.costing.supplierPriceOf(line.id)) line.unitPrice = *price;
    form.lines.push_back(line);
  }
  for (const Partner& partner : partners)
    if (partner.id == invoice.partnerId) form.partner = partner;
  return form;
}

void setDocType(InvoiceForm& form, DocType type, const QString& number) {
  // Must be read before docType is overwritten, otherwise the loop could not tell untouched
  // accounts from those the user chose.
  const QString oldDefault = defaultAccount(form.docType);
  form.docType = type;
  form.number = number;
  // A reverse charge switched on by hand does not survive a change of type; the new type's own
  // setting replaces it.
  form.reverseCharge = facts(type).reverseCharge;
  const QString newDefault = defaultAccount(type);
  for (InvoiceLine& line : form.lines) {
    if (line.account == oldDefault) line.account = newDefault;
    if (facts(type).forcedVat) line.vatRate = *facts(type).forcedVat;
  }
}

AssetRuleResult applyAssetRule(const Invoice& invoice) {
  if (invoice.type() != DocType::purchaseAsset) return {invoice, {}, false};
  std::vector<InvoiceLine> lines;
  std::vector<InvoiceLine> assets;
  for (const InvoiceLine& line : invoice.lines) {
    // The discount counts before the comparison: 3 × 400 less 20 % is 960 and becomes an expense,
    // while exactly 1,000.00 stays an asset.
    const double value = cents(line.quantity * line.unitPrice * (1 - line.discountPercent / 100));
    // NaN would fail the >= test and slip into the expenses, so a value that is not finite is kept
    // as an asset.
    if (!std::isfinite(value) || value >= kAssetThreshold) {
      lines.push_back(line);
      assets.push_back(line);
      continue;
    }
    InvoiceLine expense = line;
    if (expense.account.startsWith(u'0')) expense.account = kExpenseAccount;
    lines.push_back(expense);
  }
  // An invoice without lines keeps its type; only one whose lines all became expenses is
  // converted.
  const DocType type = !assets.empty() || invoice.lines.empty() ? DocType::purchaseAsset : DocType::purchaseExpense;
  return {invoice.copyWith({.lines = lines, .docType = type}), assets, type != DocType::purchaseAsset};
}

QString assetIdOf(const QString& invoiceId, const QString& lineId) {
  // Version 5 ids are a hash of this namespace and the name, so changing either the constant or
  // the "invoice/line" format gives new ids and assets already stored would no longer be found.
  static const QUuid kNamespace(QStringLiteral("8f3c2b1e-5d7a-4c1f-9e0b-2a6d4f8c1b37"));
  return QUuid::createUuidV5(kNamespace, invoiceId + u'/' + lineId).toString(QUuid::WithoutBraces);
}

FixedAsset assetOf(const Invoice& invoice, const InvoiceLine& line, const QString& noteLabel) {
  // The first category whose account equals the line's is taken; without a match it stays other.
  AssetCategory category = AssetCategory::other;
  for (AssetCategory each : allAssetCategories())
    if (account(each) == line.account) {
      category = each;
      break;
    }
  const double base = cents(line.quantity * line.unitPrice * (1 - line.discountPercent / 100));
  // A net of 1,000 with VAT of 180 costs 1,000 when the VAT is deductible and 1,180 when it is
  // not.
  const double cost = invoice.vatDeductible() ? base : cents(base + line.vat());
  const QString name = line.description.trimmed().isEmpty() ? invoice.partnerName : line.description.trimmed();
  const QString reference = invoice.supplierNumber.isEmpty() ? invoice.number : invoice.supplierNumber;
  return FixedAsset{.id = assetIdOf(invoice.id, line.id),
                    .companyId = invoice.companyId,
                    .name = name,
                    .purchaseDate = invoice.date,
                    .cost = cost,
                    .usefulLifeYears = years(category),
                    .category = category,
                    .account = line.account.startsWith(u'0') ? line.account : account(category),
                    .note = noteLabel + u' ' + reference};
}

// An empty text is contained in every name, so it yields the first 12 items in list order.
QList<Item> itemOptions(const QList<Item>& items, const QString& text) {
  const QString q = text.trimmed().toLower();
  QList<Item> matches;
  for (const Item& item : items) {
    if (matches.size() >= 12) break;
    if (item.name.toLower().contains(q) || (!item.code.isEmpty() && item.code.toLower().startsWith(q)))
      matches.append(item);
  }
  return matches;
}

// Compares with the whole item list, not with the 12 options shown, and ignores case and outer
// spaces.
bool offersCreate(const QList<Item>& items, const QString& text, bool sale) {
  const QString q = text.trimmed().toLower();
  if (sale || q.isEmpty()) return false;
  for (const Item& item : items)
    if (item.name.toLower() == q) return false;
  return true;
}

// The line keeps its id, quantity and discount. Where the rate is not editable exempt is set, and
// storedLines puts the type's forced rate in its place.
InvoiceLine link(const InvoiceLine& line, const Item& item, bool sale, bool vatEditable) {
  InvoiceLine linked = line;
  linked.itemId = item.id;
  linked.description = item.name;
  linked.unit = item.unit;
  linked.unitPrice = sale ? item.salePrice : item.purchasePrice;
  linked.vatRate = vatEditable ? item.vatRate : VatRate::exempt;
  linked.account = sale ? item.revenueAccount : item.expenseAccount;
  return linked;
}

QString quantityText(double quantity) { return formatQuantity(quantity); }

}  // namespace vt::editor_rules
