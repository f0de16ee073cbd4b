/*
 * Turns a user's table into new employees. It first finds the row that names the columns, then
 * maps each known field to its column index, and then checks row by row. A row yields either one
 * employee or one entry in leftOut with the reason, so the user can be told about each row that
 * was not taken.
 */
#include "features/payroll/domain/employee_import.h"

#include <array>
#include <optional>

#include "platform/tables/table_header.h"
#include "platform/utils/id.h"

namespace vt {

namespace {

// The order is shared with aliases(): a column's value is the index of its header list there and
// of its position in `at`. The enum is unscoped so that it can serve as an index, and columnCount
// has to stay last to give the array sizes.
enum Column { name, personalNumber, position, gross, iban, startDate, primary, columnCount };

const std::array<QStringList, columnCount>& aliases() {
  static const std::array<QStringList, columnCount> list{
      QStringList{"emri", "emri dhe mbiemri", "name", "ime", "punetori", "employee", "ime i prezime"},
      QStringList{"numri personal", "nr personal", "personal number", "jmbg", "licni broj", "nr. personal"},
      QStringList{"pozita", "position", "pozicija", "roli", "vendi i punes"},
      QStringList{"paga bruto", "bruto", "gross", "bruto plata", "paga", "salary", "plata"},
      QStringList{"iban", "llogaria bankare", "racun", "bank account"},
      QStringList{"data e fillimit", "fillimi", "start date", "start", "pocetak", "datum pocetka"},
      QStringList{"punedhenes primar", "primar", "primary employer", "primary"},
  };
  return list;
}

// Keeps ASCII digits only, so "12 34-56" becomes "123456". The result stays a text, which
// preserves leading zeros.
QString digitsOf(const QString& text) {
  QString digits;
  for (const QChar c : text)
    if (c >= u'0' && c <= u'9') digits.append(c);
  return digits;
}

// Only a clear "no" in one of the listed forms gives false, in any letter case. A blank cell, a
// missing column or an unknown word counts as primary, which matches Employee's default.
bool primaryFrom(const QString& cell) {
  const QString value = cell.toLower();
  return !(value == QLatin1String("jo") || value == QLatin1String("no") || value == QLatin1String("ne") ||
           value == QLatin1String("0") || value == QLatin1String("false"));
}

}  // namespace

EmployeeImport EmployeeImport::parse(const ImportedTable& file, const QString& companyId) {
  EmployeeImport result;
  const QList<QStringList> fields(aliases().begin(), aliases().end());
  const std::optional<ImportedTable> headed = underHeaderNaming(file, fields);
  // Only the name column is demanded here. A table without a gross column gets past this point,
  // and then its rows are left out one by one as missing a salary.
  if (!headed || !headed->column(aliases()[name])) {
    result.leftOut.append(noColumnsIn(QStringLiteral("Emri")));
    return result;
  }
  const ImportedTable& table = *headed;
  std::array<std::optional<int>, columnCount> at{};
  const QList<std::optional<int>> found = table.columns(fields);
  for (int c = name; c < columnCount; ++c) at[c] = found[c];

  using Reason = LeftOutRow::Reason;
  // A column that was not found asks for index -1, for which QList::value returns an empty text
  // instead of failing.
  const auto header = [&](Column column) { return table.headers.value(at[column].value_or(-1)); };
  for (qsizetype r = 0; r < table.rows.size(); ++r) {
    const QStringList& row = table.rows[r];
    const int line = table.lineOf(r);
    const auto cell = [&row, &at](Column column) -> QString {
      const std::optional<int> index = at[column];
      // Rows may be shorter than the header; a cell beyond the end reads as blank, just like one
      // of a missing column.
      if (!index || *index >= row.size()) return {};
      return row[*index].trimmed();
    };
    const QString fullName = cell(name);
    // The checks run in the order name, salary, start date and stop at the first failure, so a row
    // appears at most once in leftOut even when several cells are wrong.
    if (fullName.isEmpty()) {
      result.leftOut.append({.row = line, .reason = Reason::missing, .header = header(name)});
      continue;
    }
    const QString grossText = cell(gross);
    const std::optional<double> salary = parseImportedAmount(grossText);
    if (!salary) {
      // Both cases end without an amount, but a blank cell is reported as missing while "abc" is
      // reported with its text as unreadable.
      result.leftOut.append(grossText.isEmpty()
                                ? LeftOutRow{.row = line, .reason = Reason::missing, .header = header(gross)}
                                : LeftOutRow::unreadableNumber(line, header(gross), grossText));
      continue;
    }
    // Zero is accepted; only amounts below it are left out.
    if (*salary < 0) {
      result.leftOut.append({line, Reason::negative, header(gross), grossText});
      continue;
    }
    const QString startText = cell(startDate);
    const std::optional<QDate> start = parseImportedDate(startText);
    // A blank start date is allowed and leaves startDate unset. Only a cell with text that gives
    // no date rejects the row.
    if (!startText.isEmpty() && !start) {
      result.leftOut.append({line, Reason::notADate, header(startDate), startText});
      continue;
    }
    QString account = cell(iban);
    // Account numbers are often written in groups; "AB12 3456" is stored as "AB123456".
    account.remove(u' ');
    result.items.append(Employee{.id = newId(),
                                 .companyId = companyId,
                                 .name = fullName,
                                 .personalNumber = digitsOf(cell(personalNumber)),
                                 .position = cell(position),
                                 .grossSalary = *salary,
                                 .startDate = start,
                                 .iban = account,
                                 .isPrimaryEmployer = primaryFrom(cell(primary))});
  }
  return result;
}

}  // namespace vt
