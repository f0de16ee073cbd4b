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

// An amount that is not a whole number of cents ("1.234" may be a thousand
// and more or a little over one) is not taken.
std::optional<double> amountOf(const QString& text) {
  const std::optional<double> value = parseImportedNumber(text);
  if (!value) return std::nullopt;
  const double hundredths = *value * 100.0;
  const double whole = std::round(hundredths);
  if (std::abs(hundredths - whole) > 1e-6 * std::max(1.0, std::abs(whole))) return std::nullopt;
  return whole / 100.0;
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
  for (qsizetype i = 1; i < rows.size(); ++i) {
    const QStringList& cells = rows.at(i);
    if (blank(cells)) continue;
    const int row = static_cast<int>(i) + 1;
    if (cells.size() < 3) {
      read.problems.append({row, StatementProblem::Reason::tooFewFields, {}});
      continue;
    }
    const QString dateText = cells.first().trimmed();
    const std::optional<QDate> date = parseImportedDate(dateText);
    if (!date) {
      read.problems.append({row, StatementProblem::Reason::date, dateText});
      continue;
    }
    const QString amountText = cells.last().trimmed();
    const std::optional<double> amount = amountOf(amountText);
    if (!amount) {
      read.problems.append({row, StatementProblem::Reason::amount, amountText});
      continue;
    }
    QStringList between;
    for (qsizetype c = 1; c + 1 < cells.size(); ++c) between << cells.at(c);
    read.lines.append(BankTransaction{.id = newId(),
                                      .companyId = companyId,
                                      .bankAccountId = bankAccountId,
                                      .date = *date,
                                      .amount = *amount,
                                      .description = between.join(u' ').trimmed()});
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
