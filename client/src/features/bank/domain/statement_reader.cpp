#include "features/bank/domain/statement_reader.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/tables/table_header.h"

#include "platform/utils/id.h"
#include "platform/utils/money_format.h"

namespace vt {

namespace {

using Reason = LeftOutRow::Reason;

struct StatementColumns {
  std::optional<int> date, amount, debit, credit, balance;
};

enum Field { date, amount, debit, credit, balance, fieldCount };

const QList<QStringList>& fields() {
  static const QList<QStringList> all{
      {"data", "date", "datum", "data e transaksionit", "data e valutes", "booking date", "datum transakcije"},
      {"shuma", "amount", "iznos", "vlera", "value", "shuma eur"},
      {"debi", "debit", "duguje", "isplata", "dalje"},
      {"kredi", "kredit", "credit", "potrazuje", "uplata", "hyrje"},
      {"bilanci", "balance", "saldo", "stanje", "gjendja"},
  };
  return all;
}

// The words of a header or alias, each folded as headers are ("Value
// date" gives "value", "date").
QStringList wordsOf(const QString& text) {
  static const QRegularExpression between(QStringLiteral("[\\s._:;/()\\[\\]-]+"));
  QStringList words;
  for (const QString& word : text.split(between, Qt::SkipEmptyParts))
    if (const QString folded = ImportedTable::fold(word); !folded.isEmpty()) words.append(folded);
  return words;
}

// Whether `alias` stands in `header` as whole words in a row (everywhere,
// or as the whole header when `whole`).
bool names(const QStringList& header, const QStringList& alias, bool whole) {
  if (alias.isEmpty() || alias.size() > header.size()) return false;
  if (whole) return header == alias;
  for (qsizetype at = 0; at + alias.size() <= header.size(); ++at)
    if (std::equal(alias.begin(), alias.end(), header.begin() + at)) return true;
  return false;
}

// Columns by the whole words of their headers, never by a loose start: a
// "Value date" is a date, not the value. A header that names a date is a
// date column (the first is the date) and no amount; the other fields take
// the headers equal to one of their names first, then those holding one,
// debit and credit before a lone amount ("Debit amount"). Without a date
// header the date is the first column left.
StatementColumns columnsOf(const ImportedTable& table) {
  QList<QStringList> headers;
  for (const QString& header : table.headers) headers.append(wordsOf(header));
  QList<QList<QStringList>> aliases;
  for (const QStringList& field : fields()) {
    QList<QStringList> words;
    for (const QString& alias : field) words.append(wordsOf(alias));
    aliases.append(words);
  }
  const auto namesField = [&](qsizetype header, int field, bool whole) {
    return std::any_of(aliases[field].begin(), aliases[field].end(),
                       [&](const QStringList& alias) { return names(headers[header], alias, whole); });
  };
  std::array<std::optional<int>, fieldCount> at{};
  QList<bool> taken(headers.size(), false);
  for (qsizetype h = 0; h < headers.size(); ++h) {
    if (!namesField(h, date, false)) continue;
    taken[h] = true;
    if (!at[date]) at[date] = static_cast<int>(h);
  }
  for (const bool whole : {true, false}) {
    for (const int field : {debit, credit, balance, amount}) {
      for (qsizetype h = 0; h < headers.size() && !at[field]; ++h) {
        if (taken[h] || !namesField(h, field, whole)) continue;
        at[field] = static_cast<int>(h);
        taken[h] = true;
      }
    }
  }
  // A date column no header names is the first column no field took.
  for (qsizetype h = 0; h < headers.size() && !at[date]; ++h)
    if (!taken[h]) at[date] = static_cast<int>(h);
  return {at[date], at[amount], at[debit], at[credit], at[balance]};
}

// Whether the amount cell at `column` holds only the whole part of a number
// a comma split ("12,50" read as "12" and "50" under a comma separator):
// a row with more cells than its header, whose amount is a whole number and
// whose next cell one or two digits.
bool isCutAmount(const QStringList& cells, qsizetype headerCells, std::optional<int> column) {
  if (!column || cells.size() <= headerCells || *column + 1 >= cells.size()) return false;
  static const QRegularExpression whole(QStringLiteral("^[+-]?\\d+$"));
  static const QRegularExpression decimals(QStringLiteral("^\\d{1,2}$"));
  return whole.match(cells[*column].trimmed()).hasMatch() && decimals.match(cells[*column + 1].trimmed()).hasMatch();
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

StatementRead StatementReader::read(const ImportedTable& file, const QString& companyId,
                                    const QString& bankAccountId) {
  StatementRead read;
  if (file.headers.isEmpty() && file.rows.isEmpty()) return read;
  // Lines above the header (the bank, the account, its IBAN, the period)
  // are titles.
  const ImportedTable& table = underHeaderNaming(file, fields()).value_or(file);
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
    if (filledWidth(cells) > width || isCutAmount(cells, table.headers.size(), columns.amount) ||
        isCutAmount(cells, table.headers.size(), columns.debit) ||
        isCutAmount(cells, table.headers.size(), columns.credit)) {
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
