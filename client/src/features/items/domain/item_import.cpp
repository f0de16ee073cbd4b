#include "features/items/domain/item_import.h"

#include <QSet>
#include <QUuid>

#include "features/ledger/domain/account_codes.h"
#include "platform/tables/imported_values.h"

namespace vt {
namespace {

const QStringList kName{"emri", "artikulli", "name", "naziv", "pershkrimi"};

QString cell(const QStringList& row, std::optional<int> column) {
  if (!column || *column >= row.size()) return {};
  return row.at(*column).trimmed();
}

VatRate rateOf(const QString& text) {
  QString cleaned = text;
  cleaned.remove(u'%');
  const std::optional<double> value = parseImportedNumber(cleaned.trimmed());
  if (!value) return VatRate::standard;
  if (*value >= 15) return VatRate::standard;
  if (*value >= 5) return VatRate::reduced;
  if (*value == 0) return VatRate::exempt;
  return VatRate::standard;
}

QString keyOf(const Item& item) {
  const QString code = item.code.trimmed();
  if (!code.isEmpty()) return QStringLiteral("code:") + code;
  return QStringLiteral("name:") + ImportedTable::fold(item.name);
}

}  // namespace

bool ItemImport::looksLike(const ImportedTable& table) {
  return table.column(kName).has_value() &&
         table.column({"çmimi", "cmimi", "price", "çmimi i shitjes", "cena", "kodi", "code", "stoku", "njesia"})
             .has_value();
}

std::pair<QList<Item>, int> ItemImport::parse(const ImportedTable& table, const QString& companyId) {
  const int name = table.column(kName).value_or(0);
  const std::optional<int> code =
      table.column({"kodi", "code", "sifra", "šifra", "barkodi", "barkod", "barcode", "ean"});
  const std::optional<int> unit = table.column({"njesia", "njësia", "unit", "jedinica"});
  const std::optional<int> sale = table.column(
      {"çmimi i shitjes", "cmimi i shitjes", "çmimi", "cmimi", "price", "sale price", "prodajna"});
  const std::optional<int> purchase =
      table.column({"çmimi i blerjes", "cmimi i blerjes", "purchase price", "kosto", "nabavna"});
  const std::optional<int> vat = table.column({"tvsh", "tvsh %", "vat", "pdv"});
  const std::optional<int> stock = table.column({"stoku", "stock", "sasia", "zaliha"});
  const std::optional<int> category = table.column({"kategoria", "category", "grupi", "kategorija"});

  QList<Item> items;
  int skipped = 0;
  for (const QStringList& row : table.rows) {
    Item item;
    item.name = cell(row, name);
    if (item.name.isEmpty()) {
      ++skipped;
      continue;
    }
    const QString unitWord = cell(row, unit);
    const QString lowerUnit = unitWord.toLower();
    const bool service = lowerUnit.startsWith(QStringLiteral("or")) || lowerUnit.startsWith(QStringLiteral("sh"));
    const std::optional<double> stockNumber = parseImportedNumber(cell(row, stock));
    item.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    item.companyId = companyId;
    item.code = cell(row, code);
    item.unit = unitWord.isEmpty() ? QStringLiteral("copë") : unitWord;
    item.salePrice = parseImportedNumber(cell(row, sale)).value_or(0);
    item.purchasePrice = parseImportedNumber(cell(row, purchase)).value_or(0);
    item.vatRate = rateOf(cell(row, vat));
    item.isService = service;
    item.tracksStock = !service && stockNumber.has_value();
    item.stock = item.tracksStock ? *stockNumber : 0;
    item.revenueAccount = service ? accounts::kServiceRevenue : accounts::kGoodsRevenue;
    item.expenseAccount = service ? accounts::kProfessionalServices : accounts::kCostOfGoodsSold;
    item.category = cell(row, category);
    items.append(item);
  }
  return {items, skipped};
}

QList<int> ItemImport::skippedRows(const ImportedTable& table) {
  const int name = table.column(kName).value_or(0);
  QList<int> skipped;
  for (int i = 0; i < table.rows.size(); ++i)
    if (cell(table.rows.at(i), name).isEmpty()) skipped.append(i + 2);
  return skipped;
}

QList<Item> ItemImport::newOnly(const QList<Item>& parsed, const QList<Item>& existing) {
  QSet<QString> known;
  for (const Item& item : existing) {
    known.insert(keyOf(item));
    known.insert(QStringLiteral("name:") + ImportedTable::fold(item.name));
  }
  QList<Item> fresh;
  for (const Item& item : parsed) {
    const QString key = keyOf(item);
    if (known.contains(key)) continue;
    known.insert(key);
    known.insert(QStringLiteral("name:") + ImportedTable::fold(item.name));
    fresh.append(item);
  }
  return fresh;
}

}  // namespace vt
