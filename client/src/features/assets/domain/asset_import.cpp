/*
 * Turns an imported table into fixed assets and supplies the sample sheet for such an import.
 * parse finds the header row, maps the known headings to columns and reads row by row; a row
 * becomes either an asset or one entry in leftOut with its first problem. Missing life, category
 * and account are worked out from the other cells. Nothing is saved here: the caller gets both
 * lists.
 */
#include "features/assets/domain/asset_import.h"

#include <cmath>
#include <optional>

#include "platform/tables/imported_values.h"
#include "platform/tables/table_header.h"
#include "platform/utils/id.h"

namespace vt {

namespace {

// Accepted headings in Albanian, English and Serbian, written in lower case; a new spelling goes
// into the list of its column.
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

// Filled by position, so the order here must match the declaration in Columns; swapped entries of
// the same type would compile unnoticed.
Columns columnsOf(const ImportedTable& table) {
  return {table.column(kName),     table.column(kDate), table.column(kCost),    table.column(kLife),
          table.column(kCategory), table.column(kRate), table.column(kAccount), table.column(kResidual)};
}

// A column the file lacks, a row too short to reach it and a blank cell all give empty text.
QString cell(const QStringList& row, std::optional<int> column) {
  return column && *column < row.size() ? row.at(*column).trimmed() : QString();
}

int roundHalfAway(double value) { return static_cast<int>(std::round(value)); }

}  // namespace

ImportedRows<FixedAsset> AssetImport::parse(const ImportedTable& file, const QString& companyId) {
  using Reason = LeftOutRow::Reason;
  ImportedRows<FixedAsset> read;
  // References into read, so appending to either list fills the result that is returned.
  auto& [assets, leftOut] = read;
  const std::optional<ImportedTable> headed =
      underHeaderNaming(file, {kName, kDate, kCost, kLife, kCategory, kRate, kAccount, kResidual});
  // The name column is the one a file can't do without. If it is missing, the whole import ends
  // with a single entry instead of one for each row.
  if (!headed || !headed->column(kName)) {
    leftOut.append(noColumnsIn(QStringLiteral("Emri")));
    return read;
  }
  const ImportedTable& table = *headed;
  const Columns at = columnsOf(table);
  for (qsizetype i = 0; i < table.rows.size(); ++i) {
    const QStringList& row = table.rows.at(i);
    const int line = table.lineOf(i);
    const auto header = [&table](std::optional<int> column) { return table.headers.value(column.value_or(-1)); };
    // The first cell that keeps the row out, if any.
    std::optional<LeftOutRow> problem;
    const auto need = [&](std::optional<int> column) {
      const QString text = cell(row, column);
      // An earlier problem is kept, so the order of the reads below decides what is reported:
      // name, cost, date, life, rate, residual value.
      if (text.isEmpty() && !problem)
        problem = LeftOutRow{.row = line, .reason = Reason::missing, .header = header(column)};
      return text;
    };
    // A number cell: blank gives none; written, it must read.
    const auto number = [&](std::optional<int> column, bool amount) -> std::optional<double> {
      QString text = cell(row, column);
      // Only the rate may carry a percent sign; in another number cell it stays in the text given
      // to the parser.
      if (column == at.rate) text.remove(u'%');
      if (text.isEmpty()) return std::nullopt;
      const std::optional<double> value = amount ? parseImportedAmount(text) : parseImportedNumber(text);
      if (!value && !problem) problem = LeftOutRow::unreadableNumber(line, header(column), cell(row, column));
      return value;
    };
    const QString name = need(at.name);
    const QString costText = need(at.cost);
    // A blank cost has already been noted as missing by need; number then returns none without
    // adding a second reason.
    const std::optional<double> cost = number(at.cost, true);
    if (cost && *cost <= 0 && !problem) problem = LeftOutRow{line, Reason::notPositive, header(at.cost), costText};
    const QString dateText = need(at.date);
    const std::optional<QDate> bought = parseImportedDate(dateText);
    if (!bought && !problem) problem = LeftOutRow{line, Reason::notADate, header(at.date), dateText};
    const std::optional<double> lifeCell = number(at.life, false);
    const std::optional<double> rateCell = number(at.rate, false);
    const std::optional<double> residual = number(at.residual, true);
    // Checked only after the last cell is read, because an unreadable life, rate or residual value
    // also keeps the row out. Past this point cost and bought hold values, which the asset below
    // relies on.
    if (problem) {
      leftOut.append(std::move(*problem));
      continue;
    }
    const QString categoryCell = cell(row, at.category);
    // The name is searched along with the category cell, so a category in unknown words can still
    // be settled by the name. The order of the keyword groups decides, not which text comes first.
    const AssetCategory category =
        guessAssetCategory(categoryCell.isEmpty() ? name : categoryCell + u' ' + name);
    // A written life wins over the rate: 7 years with a rate of 20 stays 7. A life that rounds to
    // 0, such as 0.4, counts as not given.
    int life = lifeCell ? roundHalfAway(*lifeCell) : 0;
    // A rate written with "%" (or a cell formatted as a percentage) is in
    // percent; a bare one above 1 too.
    double rate = rateCell.value_or(0);
    // "20%" and a bare 20 both become 0.20, and a bare 0.2 stays as it is. A bare 1 means the
    // whole cost in one year, while "1%" becomes 0.01.
    if (cell(row, at.rate).contains(u'%') || (rate > 1 && rate <= 100)) rate /= 100;
    // 0.20 gives 5 years and 0.33 gives 3. A rate still above 1, such as a bare 150, is passed
    // over and the category decides.
    if (life < 1 && rate > 0 && rate <= 1) life = roundHalfAway(1.0 / rate);
    // Last resort: the category's own life, which is 0 for land.
    if (life < 1) life = years(category);
    const QString accountCell = cell(row, at.account);
    // Each asset gets a new id, so importing the same list twice yields different ids. An account
    // written in the file is taken as it stands, in place of the category's default.
    assets.append(FixedAsset{.id = newId(),
                             .companyId = companyId,
                             .name = name,
                             .purchaseDate = *bought,
                             .cost = *cost,
                             .usefulLifeYears = life,
                             .category = category,
                             .account = accountCell.isEmpty() ? account(category) : accountCell,
                             .residualValue = residual.value_or(0)});
  }
  return read;
}

// The samples have a rate but no life column, so a rate of 20 stands for 5 years and 5 for 20
// years. Accounts are given as text because a number would lose the leading zero of "0400".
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
