#include "features/items/domain/item_import.h"

#include <QRegularExpression>
#include <QSet>
#include <QUuid>
#include <algorithm>

#include "features/ledger/domain/account_codes.h"
#include "platform/tables/table_header.h"

namespace vt {
namespace {

const QStringList kName{"emri", "artikulli", "name", "naziv", "pershkrimi", "emërtimi"};
const QStringList kBarcode{"barkodi", "barkod", "barcode", "ean"};

enum Field { name, code, unit, sale, purchase, vat, stock, category, barcode, fieldCount };

// The sale price is named in each language the program speaks. A lone
// barcode column is the code; beside a code column it is the barcode.
const QList<QStringList>& fields() {
  static const QList<QStringList> all{
      kName,
      QStringList{"kodi", "shifra", "code", "sifra", "šifra"} + kBarcode,
      {"njesia", "njësia", "unit", "jedinica"},
      {"çmimi i shitjes", "cmimi i shitjes", "çmimi", "cmimi", "price", "sale price", "selling price", "unit price",
       "prodajna", "prodajna cena", "cena", "cijena"},
      {"çmimi i blerjes", "cmimi i blerjes", "purchase price", "kosto", "nabavna", "nabavna cena"},
      {"tvsh", "tvsh %", "vat", "pdv", "tarifa"},
      {"stoku", "stock", "sasia", "zaliha"},
      {"kategoria", "category", "grupi", "kategorija"},
      kBarcode,
  };
  return all;
}

QString cell(const QStringList& row, std::optional<int> column) {
  if (!column || *column >= row.size()) return {};
  return row.at(*column).trimmed();
}

std::optional<double> rateValue(const QString& text) {
  QString cleaned = text.trimmed();
  // The tax office's tariff: "T18", "T8", "T0".
  static const QRegularExpression tariff(QStringLiteral("^[Tt]\\s*(?=\\d)"));
  cleaned.remove(tariff);
  const bool percent = cleaned.contains(u'%');
  cleaned.remove(u'%');
  const std::optional<double> value = parseImportedNumber(cleaned.trimmed());
  // Without a "%", a value between 0 and 1 is a fraction of the whole, as
  // spreadsheets hold a rate: 0.08 is 8 %.
  if (value && !percent && *value > 0 && *value < 1) return *value * 100;
  return value;
}

// The rate of a cell's percentage by its band; nothing for a blank cell or
// a percentage no band names (between 0 and 5, or below 0), which the
// import takes for 18 %. A cell that cannot be read leaves the row out
// (unreadableOf).
std::optional<VatRate> namedRate(const QString& text) {
  const std::optional<double> value = rateValue(text);
  if (!value) return std::nullopt;
  if (*value >= 15) return VatRate::standard;
  if (*value >= 5) return VatRate::reduced;
  if (*value == 0) return VatRate::exempt;
  return std::nullopt;
}

// The first numeric cell of a row that is neither blank nor readable.
std::optional<LeftOutRow> unreadableOf(const ImportedTable& table, qsizetype index,
                                       const QList<std::optional<int>>& at) {
  const QStringList& row = table.rows.at(index);
  for (const Field field : {sale, purchase, stock}) {
    const QString text = cell(row, at[field]);
    if (text.isEmpty()) continue;
    const bool readable =
        field == stock ? parseImportedNumber(text).has_value() : parseImportedPrice(text).has_value();
    if (!readable) return LeftOutRow::unreadableNumber(table.lineOf(index), table.headers.value(*at[field]), text);
  }
  if (const QString rate = cell(row, at[vat]); !rate.isEmpty() && !rateValue(rate))
    return LeftOutRow::unreadableNumber(table.lineOf(index), table.headers.value(*at[vat]), rate);
  return std::nullopt;
}

// Whether a unit names a service: one of its words is an hour or a service
// ("orë", "orë pune", "shërbim", "hour", "usluga"); "shishe" (a bottle) is
// no service.
bool isServiceUnit(const QString& unit) {
  static const QSet<QString> words{"ore",  "ora",   "oret",    "sherbim", "sherbimi", "sherbime", "hour",  "hours",
                                   "service", "services", "sat", "sati",  "casova",  "usluga",  "usluge"};
  static const QRegularExpression notALetter(QStringLiteral("[^\\p{L}]+"));
  for (const QString& word : unit.split(notALetter, Qt::SkipEmptyParts))
    if (words.contains(ImportedTable::fold(word))) return true;
  return false;
}

// A list's total row, which names no item: "Gjithsej" (or "Total", ...)
// in its name or code cell, the other blank, and no unit.
bool isTotalRow(const QString& name, const QString& code, const QString& unit) {
  static const QSet<QString> words{"gjithsej", "totali", "total", "ukupno"};
  if (!unit.isEmpty() || (!name.isEmpty() && !code.isEmpty())) return false;
  return words.contains(ImportedTable::fold(name.isEmpty() ? code : name));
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

ImportedRows<Item> ItemImport::parse(const ImportedTable& file, const QString& companyId,
                                     QSet<QString>* guessedRates) {
  ImportedRows<Item> read;
  auto& [items, leftOut] = read;
  const std::optional<ImportedTable> headed = underHeaderNaming(file, fields());
  const QList<std::optional<int>> at = headed ? headed->columns(fields()) : QList<std::optional<int>>(fieldCount);
  if (!at[name]) {
    leftOut.append(noColumnsIn(QStringLiteral("Emri")));
    return read;
  }
  const ImportedTable& table = *headed;
  for (qsizetype i = 0; i < table.rows.size(); ++i) {
    const QStringList& row = table.rows.at(i);
    Item item;
    item.name = cell(row, at[name]);
    if (isTotalRow(item.name, cell(row, at[code]), cell(row, at[unit]))) continue;
    if (item.name.isEmpty()) {
      leftOut.append(
          {.row = table.lineOf(i), .reason = LeftOutRow::Reason::missing, .header = table.headers.value(*at[name])});
      continue;
    }
    if (std::optional<LeftOutRow> unreadable = unreadableOf(table, i, at)) {
      leftOut.append(std::move(*unreadable));
      continue;
    }
    const QString unitWord = cell(row, at[unit]);
    const bool service = isServiceUnit(unitWord);
    const std::optional<double> stockNumber = parseImportedNumber(cell(row, at[stock]));
    item.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    item.companyId = companyId;
    item.code = cell(row, at[code]);
    item.unit = unitWord.isEmpty() ? QStringLiteral("copë") : unitWord;
    item.salePrice = parseImportedPrice(cell(row, at[sale])).value_or(0);
    item.purchasePrice = parseImportedPrice(cell(row, at[purchase])).value_or(0);
    const std::optional<VatRate> rate = namedRate(cell(row, at[vat]));
    item.vatRate = rate.value_or(VatRate::standard);
    if (!rate && at[vat] && guessedRates) guessedRates->insert(item.id);
    item.isService = service;
    item.tracksStock = !service && stockNumber.has_value();
    item.stock = item.tracksStock ? *stockNumber : 0;
    item.revenueAccount = service ? accounts::kServiceRevenue : accounts::kGoodsRevenue;
    item.expenseAccount = service ? accounts::kProfessionalServices : accounts::kCostOfGoodsSold;
    item.category = cell(row, at[category]);
    if (const QString scanned = cell(row, at[barcode]); !scanned.isEmpty()) item.barcodes = {{.code = scanned}};
    items.append(item);
  }
  return read;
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

XlsxSheet ItemImport::templateSheet() {
  QVariantList header;
  for (const char* title : {"Artikulli", "Kodi", "Njësia", "Çmimi i shitjes", "Çmimi i blerjes", "TVSH %", "Stoku",
                            "Kategoria"})
    header << QString::fromUtf8(title);
  return XlsxSheet{.name = QStringLiteral("Artikujt"), .rows = {header}, .headerRows = 1};
}

qsizetype ItemImport::countAmong(const QList<Item>& items, const QSet<QString>& ids) {
  return std::count_if(items.begin(), items.end(), [&ids](const Item& item) { return ids.contains(item.id); });
}

}  // namespace vt
