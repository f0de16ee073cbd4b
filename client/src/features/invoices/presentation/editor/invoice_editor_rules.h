#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

#include "features/assets/domain/fixed_asset.h"
#include "features/companies/domain/company.h"
#include "features/invoices/domain/doc_type.h"
#include "features/invoices/domain/import_costing.h"
#include "features/invoices/domain/invoice.h"
#include "features/items/domain/item.h"
#include "features/partners/domain/partner.h"

namespace vt {

// What the invoice editor holds while the user writes: the lines as
// entered (positive quantities, supplier prices on an import).
struct InvoiceForm {
  InvoiceKind kind = InvoiceKind::sale;
  DocType docType = DocType::saleLocal;
  QString number{};
  QString supplierNumber{};
  QString note{};
  QString intro{};
  std::optional<Partner> partner{};
  QDate date = QDate::currentDate();
  int termDays = 30;
  bool reverseCharge = false;
  bool updateItemCosts = true;
  bool vatDeductible = true;
  ImportCosting costing{};
  ExportShipment shipment{};
  std::vector<InvoiceLine> lines{};
  // The stored invoice being changed, as it was when it was opened.
  std::optional<Invoice> loaded{};
};

namespace editor_rules {

// The type's default account, else 7000 for a sale and 5900 for a purchase.
QString defaultAccount(DocType type);
// A company is selected, registered for VAT and has a VAT number.
bool chargesVat(const std::optional<Company>& company);
VatRate startVat(DocType type, const std::optional<Company>& company);
// A purchase whose type moves stock with a sign that is not negative: the
// only case in which the purchase-price switch is shown and stored.
bool costsApply(const InvoiceForm& form);
// An empty line of quantity 1 in `unit` (`defaultUnit` in the window's language).
InvoiceLine newLine(DocType type, const std::optional<Company>& company, const QString& unit);
// The type of a new document of the kind (and of a stored one without a type).
DocType localTypeOf(InvoiceKind kind);

// Only a new document or a stored draft may be issued: issuing again would
// undo a cancellation or post the same assets twice.
bool mayIssue(const InvoiceForm& form);

// The lines as stored: blank descriptions dropped, the type's sign and
// forced rate applied, an import's landed cost spread over them.
std::vector<InvoiceLine> storedLines(const InvoiceForm& form);
// cents of the sums over the stored lines.
double net(const InvoiceForm& form);
double vat(const InvoiceForm& form);

// The invoice the form stands for. `createdBy` is the signed-in user's name
// ("" when nobody), used when the loaded invoice has no creator.
Invoice build(const InvoiceForm& form, const QString& companyId, InvoiceStatus status, const QString& createdBy,
              const QDateTime& now = QDateTime::currentDateTime());

// A stored invoice as the form shows it: quantities positive, an import's
// supplier prices back in its lines, the term as calendar days.
InvoiceForm formOf(const Invoice& invoice, const QList<Partner>& partners);

// Switches the type: `number` is the new type's next number; lines that
// kept the old default account take the new one, a forced rate is applied.
void setDocType(InvoiceForm& form, DocType type, const QString& number);

// The fixed-asset rule of an issued purchase of assets: lines under
// 1.000,00 € become expenses (an asset account moves to 5900), and the
// document becomes an expense purchase when no asset line remains.
struct AssetRuleResult {
  Invoice invoice;
  std::vector<InvoiceLine> assetLines;
  // The type was changed to an expense purchase.
  bool converted = false;
};
AssetRuleResult applyAssetRule(const Invoice& invoice);

// The fixed asset an asset line yields. Its id follows from the invoice and
// the line, so a second run for the same invoice finds it instead of adding
// another. Cost is the line's net, plus its VAT when the invoice's VAT may
// not be deducted (that VAT is part of what the asset cost).
FixedAsset assetOf(const Invoice& invoice, const InvoiceLine& line, const QString& noteLabel);
QString assetIdOf(const QString& invoiceId, const QString& lineId);

// Items named by the options of a line's description: at most 12 whose
// name holds the text or whose code starts with it.
QList<Item> itemOptions(const QList<Item>& items, const QString& text);
// Whether the create entry follows the options: a purchase, a text, and no
// item of exactly that name.
bool offersCreate(const QList<Item>& items, const QString& text, bool sale);
// The line linked to the item: its name, unit, price, rate and account.
InvoiceLine link(const InvoiceLine& line, const Item& item, bool sale, bool vatEditable);

// German style, no decimals when whole, two otherwise.
QString quantityText(double quantity);

}  // namespace editor_rules
}  // namespace vt
