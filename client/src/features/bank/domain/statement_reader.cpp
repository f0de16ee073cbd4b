#include "features/bank/domain/statement_reader.h"

#include <QHash>
#include <cmath>

#include "platform/tables/imported_table.h"
#include "platform/tables/imported_values.h"
#include "platform/utils/id.h"

namespace vt {

namespace {

bool blank(const QStringList& row) {
  for (const QString& cell : row)
    if (!cell.trimmed().isEmpty()) return false;
  return true;
}

struct StatementColumns {
  int date = 0;
  int amount = 0;
  std::optional<int> balance;
  bool byHeader = false;
};

StatementColumns columnsOf(const QStringList& header) {
  ImportedTable table;
  for (const QString& caption : header) table.headers.append(caption.trimmed());
  const QList<std::optional<int>> at = table.columns({
      {"data", "date", "datum", "data e transaksionit", "data e valutes", "booking date", "datum transakcije"},
      {"shuma", "amount", "iznos", "vlera", "value", "shuma eur"},
      {"bilanci", "balance", "saldo", "stanje", "gjendja"},
  });
  StatementColumns columns;
  columns.balance = at[2];
  if (at[0] && at[1]) {
    columns.date = *at[0];
    columns.amount = *at[1];
    columns.byHeader = true;
  }
  return columns;
}

QString keyOf(const BankTransaction& line) {
  const auto centsOf = static_cast<qint64>(std::llround(line.amount * 100.0));
  return line.bankAccountId + u'\x1f' + line.date.toString(Qt::ISODate) + u'\x1f' + QString::number(centsOf) +
         u'\x1f' + line.reference + u'\x1f' + line.description;
}

}  // namespace

StatementRead StatementReader::read(const QList<QStringList>& rows, const QString& companyId,
                                    const QString& bankAccountId) {
  StatementRead read;
  if (rows.isEmpty()) return read;
  const qsizetype headerWidth = rows.first().size();
  const StatementColumns columns = columnsOf(rows.first());
  for (qsizetype i = 1; i < rows.size(); ++i) {
    const QStringList& cells = rows.at(i);
    if (blank(cells)) continue;
    const int row = static_cast<int>(i) + 1;
    if (cells.size() < 3) {
      read.problems.append({row, StatementProblem::Reason::tooFewFields, {}});
      continue;
    }
    if (blank(cells.mid(headerWidth))) {
      // Separators left after the last cell add nothing.
    } else {
      read.problems.append({row, StatementProblem::Reason::extraFields, {}});
      continue;
    }
    const qsizetype width = std::min(cells.size(), headerWidth);
    const auto at = [&](qsizetype c) { return c < width ? cells.at(c).trimmed() : QString(); };
    const qsizetype amountColumn = columns.byHeader ? columns.amount : width - 1;
    const QString dateText = at(columns.date);
    const std::optional<QDate> date = parseImportedDate(dateText);
    if (!date) {
      read.problems.append({row, StatementProblem::Reason::date, dateText});
      continue;
    }
    const QString amountText = at(amountColumn);
    const std::optional<double> amount = parseImportedAmount(amountText);
    if (!amount) {
      read.problems.append({row, StatementProblem::Reason::amount, amountText});
      continue;
    }
    QStringList others;
    for (qsizetype c = 0; c < width; ++c)
      if (c != columns.date && c != amountColumn && c != columns.balance) others << cells.at(c);
    const QString description = others.join(u' ').trimmed();
    read.lines.append(BankTransaction{.id = newId(),
                                      .companyId = companyId,
                                      .bankAccountId = bankAccountId,
                                      .date = *date,
                                      .amount = *amount,
                                      .description = description});
  }
  return read;
}

StatementRead StatementReader::read(const QByteArray& file, const QString& companyId, const QString& bankAccountId) {
  return read(readCsvRows(file), companyId, bankAccountId);
}

QList<BankTransaction> StatementImport::fresh(const QList<BankTransaction>& stored,
                                              const QList<BankTransaction>& read, int* skipped) {
  QHash<QString, int> already;
  already.reserve(stored.size());
  for (const BankTransaction& line : stored) ++already[keyOf(line)];
  QList<BankTransaction> fresh;
  int left = 0;
  for (const BankTransaction& line : read) {
    const auto found = already.find(keyOf(line));
    if (found != already.end() && *found > 0) {
      --*found;
      ++left;
    } else {
      fresh.append(line);
    }
  }
  if (skipped) *skipped = left;
  return fresh;
}

}  // namespace vt
