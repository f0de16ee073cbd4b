#include "features/bank/domain/statement_reader.h"

#include <QHash>
#include <cmath>

#include "platform/utils/id.h"
#include "platform/utils/money_format.h"

namespace vt {

namespace {

using Reason = LeftOutRow::Reason;

struct StatementColumns {
  std::optional<int> date, amount, debit, credit, balance;
};

StatementColumns columnsOf(const ImportedTable& table) {
  const QList<std::optional<int>> at = table.columns({
      {"data", "date", "datum", "data e transaksionit", "data e valutes", "booking date", "datum transakcije"},
      {"shuma", "amount", "iznos", "vlera", "value", "shuma eur"},
      {"debi", "debit", "duguje", "isplata", "dalje"},
      {"kredi", "kredit", "credit", "potrazuje", "uplata", "hyrje"},
      {"bilanci", "balance", "saldo", "stanje", "gjendja"},
  });
  StatementColumns columns{at[0], at[1], at[2], at[3], at[4]};
  if (!columns.date) {
    for (int c = 0; c < table.headers.size() && !columns.date; ++c)
      if (c != columns.amount && c != columns.debit && c != columns.credit && c != columns.balance) columns.date = c;
  }
  return columns;
}

qsizetype filledWidth(const QStringList& cells) {
  qsizetype width = cells.size();
  while (width > 0 && cells[width - 1].trimmed().isEmpty()) --width;
  return width;
}

QString keyOf(const BankTransaction& line) {
  const auto centsOf = static_cast<qint64>(std::llround(line.amount * 100.0));
  return line.bankAccountId + u'\x1f' + line.date.toString(Qt::ISODate) + u'\x1f' + QString::number(centsOf) +
         u'\x1f' + line.reference + u'\x1f' + line.description;
}

}  // namespace

StatementRead StatementReader::read(const ImportedTable& table, const QString& companyId,
                                    const QString& bankAccountId) {
  StatementRead read;
  if (table.headers.isEmpty() && table.rows.isEmpty()) return read;
  const StatementColumns columns = columnsOf(table);
  const bool byAmount = columns.amount.has_value();
  if (!byAmount && !(columns.debit && columns.credit)) {
    read.refusal = StatementRead::Refusal::noAmountColumn;
    return read;
  }
  if (!columns.date) {
    read.refusal = StatementRead::Refusal::noDateColumn;
    return read;
  }
  const qsizetype width = filledWidth(table.headers);
  const auto header = [&](std::optional<int> column) { return table.headers.value(column.value_or(-1)); };
  for (qsizetype i = 0; i < table.rows.size(); ++i) {
    const QStringList& cells = table.rows.at(i);
    const int row = table.lineOf(i);
    if (filledWidth(cells) > width) {
      read.problems.append({.row = row, .reason = Reason::misaligned});
      continue;
    }
    const auto at = [&](std::optional<int> column) {
      return column && *column < cells.size() ? cells.at(*column).trimmed() : QString();
    };
    const QString dateText = at(columns.date);
    const std::optional<QDate> date = parseImportedDate(dateText);
    if (!date) {
      read.problems.append(
          {row, dateText.isEmpty() ? Reason::missing : Reason::notADate, header(columns.date), dateText});
      continue;
    }
    // Each amount cell of the row: blank, or read in whole cents.
    std::optional<LeftOutRow> problem;
    const auto amountIn = [&](std::optional<int> column) -> double {
      const QString text = at(column);
      if (text.isEmpty() || problem) return 0;
      const std::optional<double> value = parseImportedAmount(text);
      if (!value) problem = LeftOutRow::unreadableNumber(row, header(column), text);
      return value.value_or(0);
    };
    double amount = 0;
    if (byAmount) {
      if (at(columns.amount).isEmpty())
        problem = LeftOutRow{.row = row, .reason = Reason::missing, .header = header(columns.amount)};
      amount = amountIn(columns.amount);
    } else {
      if (at(columns.debit).isEmpty() && at(columns.credit).isEmpty())
        problem = LeftOutRow{.row = row,
                             .reason = Reason::missing,
                             .header = header(columns.debit) + QStringLiteral(" / ") + header(columns.credit)};
      // A debit is money out, however its sign is written.
      const double out = std::abs(amountIn(columns.debit));
      amount = cents(std::abs(amountIn(columns.credit)) - out);
    }
    if (problem) {
      read.problems.append(*problem);
      continue;
    }
    QStringList others;
    for (int c = 0; c < std::min(cells.size(), width); ++c)
      if (c != columns.date && c != columns.amount && c != columns.debit && c != columns.credit &&
          c != columns.balance)
        others << cells.at(c);
    read.lines.append(BankTransaction{.id = newId(),
                                      .companyId = companyId,
                                      .bankAccountId = bankAccountId,
                                      .date = *date,
                                      .amount = amount,
                                      .description = others.join(u' ').trimmed()});
  }
  return read;
}

StatementRead StatementReader::read(const QByteArray& file, const QString& companyId, const QString& bankAccountId) {
  return read(readTable(file, QStringLiteral("statement.csv")), companyId, bankAccountId);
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
