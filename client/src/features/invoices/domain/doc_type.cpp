/*
 * Keeps one constant table with the facts of the document types and answers every lookup from it.
 * A type finds its entry by position, a name by a search, and the lists of types come from walking
 * the table in order. toStored and parseDocType are a pair for saving and reading: the first
 * shortens the two local types to an empty text, and the second needs the invoice kind to tell
 * them apart again.
 */
#include "features/invoices/domain/doc_type.h"

#include <array>

#include "features/ledger/domain/account_codes.h"

namespace vt {

namespace {

// One row of the table. The name is what toStored hands out for storing, so changing it makes rows
// saved under the old name read as the local type of their kind.
struct DocTypeEntry {
  DocType type;
  const char* name;
  DocTypeFacts facts;
};

constexpr InvoiceKind kPurchase = InvoiceKind::purchase;
constexpr InvoiceKind kSale = InvoiceKind::sale;

// The rows must stand in the order of the DocType enum, because entryOf indexes by the enum's
// value; a row out of place gives its neighbours' facts without any error. A new type needs its
// enum value, its row here and a larger array size. Facts a row leaves out take the defaults of
// DocTypeFacts, for example sign 1 and posts true. The table is built on first use and then stays,
// so references into it remain valid.
const std::array<DocTypeEntry, 16>& entries() {
  static const std::array<DocTypeEntry, 16> table{{
      {DocType::purchaseLocal,
       "purchaseLocal",
       {.kind = kPurchase,
        .label = QStringLiteral("Blerja vendore"),
        .prefix = QStringLiteral("B-"),
        .title = QStringLiteral("FATURË BLERJEJE"),
        .movesStock = true}},
      {DocType::purchaseImport,
       "purchaseImport",
       {.kind = kPurchase,
        .label = QStringLiteral("Blerja import"),
        .prefix = QStringLiteral("BLI-"),
        .title = QStringLiteral("FATURË IMPORTI"),
        .movesStock = true}},
      {DocType::purchaseExpense,
       "purchaseExpense",
       {.kind = kPurchase,
        .label = QStringLiteral("Blerja e shpenzimeve"),
        .prefix = QStringLiteral("BSH-"),
        .title = QStringLiteral("FATURË SHPENZIMI"),
        .defaultAccount = accounts::kOtherExpenses}},
      {DocType::purchaseAsset,
       "purchaseAsset",
       {.kind = kPurchase,
        .label = QStringLiteral("Blerja investive"),
        .prefix = QStringLiteral("BI-"),
        .title = QStringLiteral("FATURË BLERJEJE INVESTIVE"),
        .defaultAccount = accounts::kMachinery}},
      {DocType::debitNote,
       "debitNote",
       {.kind = kPurchase,
        .label = QStringLiteral("Notë debiti"),
        .prefix = QStringLiteral("ND-"),
        .title = QStringLiteral("NOTË DEBITI")}},
      {DocType::purchaseReturn,
       "purchaseReturn",
       {.kind = kPurchase,
        .label = QStringLiteral("Kthimi i blerjeve"),
        .prefix = QStringLiteral("KB-"),
        .title = QStringLiteral("KTHIM BLERJEJE"),
        .sign = -1,
        .movesStock = true}},
      {DocType::reverseCharge,
       "reverseCharge",
       {.kind = kPurchase,
        .label = QStringLiteral("Ngarkesa e kundërt"),
        .prefix = QStringLiteral("NK-"),
        .title = QStringLiteral("FATURË ME NGARKESË TË KUNDËRT"),
        .defaultAccount = accounts::kProfessionalServices,
        .reverseCharge = true}},
      {DocType::purchaseRent,
       "purchaseRent",
       {.kind = kPurchase,
        .label = QStringLiteral("Blerja e qerasë"),
        .prefix = QStringLiteral("BQ-"),
        .title = QStringLiteral("FATURË QIRAJE"),
        .defaultAccount = accounts::kRent,
        .withholding = 0.09}},
      {DocType::saleLocal,
       "saleLocal",
       {.kind = kSale,
        .label = QStringLiteral("Shitja vendore"),
        .prefix = QString(),
        .title = QStringLiteral("FATURË"),
        .movesStock = true}},
      {DocType::saleCash,
       "saleCash",
       {.kind = kSale,
        .label = QStringLiteral("Shitja me të gatshme"),
        .prefix = QStringLiteral("FG-"),
        .title = QStringLiteral("FATURË"),
        .movesStock = true,
        .paidAtOnce = true}},
      {DocType::saleExport,
       "saleExport",
       {.kind = kSale,
        .label = QStringLiteral("Shitje export"),
        .prefix = QStringLiteral("EXP-"),
        .title = QStringLiteral("FATURË EKSPORTI"),
        .movesStock = true,
        .forcedVat = VatRate::zero}},
      {DocType::saleService,
       "saleService",
       {.kind = kSale,
        .label = QStringLiteral("Shitja e shërbimeve"),
        .prefix = QStringLiteral("SHS-"),
        .title = QStringLiteral("FATURË"),
        .defaultAccount = accounts::kServiceRevenue}},
      {DocType::creditNote,
       "creditNote",
       {.kind = kSale,
        .label = QStringLiteral("Notë krediti"),
        .prefix = QStringLiteral("NKR-"),
        .title = QStringLiteral("NOTË KREDITI"),
        .sign = -1}},
      {DocType::saleReturn,
       "saleReturn",
       {.kind = kSale,
        .label = QStringLiteral("Kthimi i shitjeve"),
        .prefix = QStringLiteral("KTH-"),
        .title = QStringLiteral("KTHIM SHITJEJE"),
        .sign = -1,
        .movesStock = true}},
      {DocType::deliveryNote,
       "deliveryNote",
       {.kind = kSale,
        .label = QStringLiteral("Fletëdërgesë"),
        .prefix = QStringLiteral("FD-"),
        .title = QStringLiteral("FLETËDËRGESË"),
        .posts = false,
        .movesStock = true,
        .forcedVat = VatRate::exempt}},
      {DocType::summaryInvoice,
       "summaryInvoice",
       {.kind = kSale,
        .label = QStringLiteral("Faturë përmbledhëse"),
        .prefix = QStringLiteral("FP-"),
        .title = QStringLiteral("FATURË PËRMBLEDHËSE"),
        .posts = false}},
  }};
  return table;
}

// There is no range check: type must be one of the declared values. saleLocal, for example, has
// the value 8 and reads the ninth row.
const DocTypeEntry& entryOf(DocType type) { return entries()[static_cast<std::size_t>(type)]; }

}  // namespace

// Built once from the table on first use; later calls return the same vector.
const std::vector<DocType>& allDocTypes() {
  static const std::vector<DocType> types = [] {
    std::vector<DocType> all;
    for (const DocTypeEntry& entry : entries()) all.push_back(entry.type);
    return all;
  }();
  return types;
}

const DocTypeFacts& facts(DocType type) { return entryOf(type).facts; }

QString toName(DocType type) { return QString::fromLatin1(entryOf(type).name); }

// The match is exact, including case: "saleCash" is found, "SaleCash" is not.
std::optional<DocType> docTypeFromName(const QString& name) {
  for (const DocTypeEntry& entry : entries()) {
    if (name == QLatin1String(entry.name)) return entry.type;
  }
  return std::nullopt;
}

DocType parseDocType(const QString& name, InvoiceKind kind) {
  // The kind is compared as well, so "saleCash" read for a purchase gives purchaseLocal and a
  // purchase never ends up with a sale type.
  if (auto type = docTypeFromName(name); type && facts(*type).kind == kind) return *type;
  return kind == InvoiceKind::sale ? DocType::saleLocal : DocType::purchaseLocal;
}

// The empty text matches no name in the table, so parseDocType falls back to the local type of the
// kind it is given. The kind therefore has to be stored beside this text: "" reads as saleLocal
// for a sale and as purchaseLocal for a purchase.
QString toStored(DocType type) {
  if (type == DocType::saleLocal || type == DocType::purchaseLocal) return {};
  return toName(type);
}

// Builds a new vector on every call, unlike allDocTypes.
std::vector<DocType> docTypesForKind(InvoiceKind kind) {
  std::vector<DocType> types;
  for (DocType type : allDocTypes()) {
    if (facts(type).kind == kind) types.push_back(type);
  }
  return types;
}

}  // namespace vt
