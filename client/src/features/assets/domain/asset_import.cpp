#include "features/assets/domain/asset_import.h"

#include <cmath>
#include <optional>

#include "platform/tables/imported_values.h"
#include "platform/utils/id.h"

namespace vt {

namespace {

const QStringList kName = {"emri", "aseti", "asset", "name", "naziv", "sredstvo", "pershkrimi", "description"};
const QStringList kDate = {"data e blerjes", "data", "purchase date", "date", "datum nabavke", "datum"};
const QStringList kCost = {"kosto", "vlera", "cost", "value", "nabavna vrednost", "cmimi", "vlera e blerjes"};
const QStringList kLife = {"vitet", "jetegjatesia", "useful life", "years", "godine", "vek trajanja",
                           "vitet e perdorimit"};
const QStringList kCategory = {"kategoria", "kategori", "category", "lloji", "tipi", "vrsta"};
const QStringList kRate = {"norma", "norma %", "rate", "stopa", "norma e zhvleresimit"};
const QStringList kAccount = {"llogaria", "account", "konto"};
const QStringList kResidual = {"vlera e mbetur", "residual", "rezidualna", "ostatak"};

struct Columns {
  std::optional<int> name, date, cost, life, category, rate, account, residual;
};

Columns columnsOf(const ImportedTable& table) {
  if (table.column(kName)) {
    return {table.column(kName),     table.column(kDate), table.column(kCost),    table.column(kLife),
            table.column(kCategory), table.column(kRate), table.column(kAccount), table.column(kResidual)};
  }
  return {0, 1, 2, std::nullopt, 3, 4, 5, 6};
}

QString cell(const QStringList& row, std::optional<int> column) {
  return column && *column < row.size() ? row.at(*column).trimmed() : QString();
}

int roundHalfAway(double value) { return static_cast<int>(std::round(value)); }

}  // namespace

std::pair<QList<FixedAsset>, int> AssetImport::parse(const ImportedTable& table, const QString& companyId) {
  const Columns at = columnsOf(table);
  QList<FixedAsset> assets;
  int skipped = 0;
  for (const QStringList& row : table.rows) {
    const QString name = cell(row, at.name);
    const std::optional<double> cost = parseImportedNumber(cell(row, at.cost));
    const std::optional<QDate> bought = parseImportedDate(cell(row, at.date));
    if (name.isEmpty() || !cost || *cost <= 0 || !bought) {
      ++skipped;
      continue;
    }
    const QString categoryCell = cell(row, at.category);
    const AssetCategory category =
        guessAssetCategory(categoryCell.isEmpty() ? name : categoryCell + u' ' + name);
    const std::optional<double> lifeCell = parseImportedNumber(cell(row, at.life));
    int life = lifeCell ? roundHalfAway(*lifeCell) : 0;
    QString rateText = cell(row, at.rate);
    rateText.remove(u'%');
    double rate = parseImportedNumber(rateText).value_or(0);
    if (rate > 1 && rate <= 100) rate /= 100;
    if (life < 1 && rate > 0 && rate <= 1) life = roundHalfAway(1.0 / rate);
    if (life < 1) life = years(category);
    const QString accountCell = cell(row, at.account);
    assets.append(FixedAsset{.id = newId(),
                             .companyId = companyId,
                             .name = name,
                             .purchaseDate = *bought,
                             .cost = *cost,
                             .usefulLifeYears = life,
                             .category = category,
                             .account = accountCell.isEmpty() ? account(category) : accountCell,
                             .residualValue = parseImportedNumber(cell(row, at.residual)).value_or(0)});
  }
  return {assets, skipped};
}

XlsxSheet AssetImport::templateSheet() {
  return XlsxSheet{
      .name = QStringLiteral("Asetet"),
      .rows = {{QStringLiteral("Emri i asetit"), QStringLiteral("Data e blerjes"), QStringLiteral("Kosto"),
                QStringLiteral("Kategoria"), QStringLiteral("Norma %"), QStringLiteral("Llogaria"),
                QStringLiteral("Vlera e mbetur")},
               {QStringLiteral("Kamionetë Ford Transit"), QStringLiteral("15.03.2024"), 18500, QStringLiteral("Automjete"),
                20, QStringLiteral("0400"), 0},
               {QStringLiteral("Laptop Dell"), QStringLiteral("02.09.2025"), 1200, QStringLiteral("Pajisje"), 20,
                QStringLiteral("0500"), 0},
               {QStringLiteral("Lokali në Prishtinë"), QStringLiteral("01.01.2020"), 120000, QStringLiteral("Ndërtesa"), 5,
                QStringLiteral("0200"), 0}},
      .headerRows = 1,
      .colWidths = {{1, 30}, {2, 14}, {3, 12}, {4, 14}, {5, 10}, {6, 10}, {7, 14}},
  };
}

}  // namespace vt
