#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "features/bank/domain/bank_transaction.h"

namespace vt {

// A row of a statement file that was not taken, and why.
struct StatementProblem {
  enum class Reason { tooFewFields, date, amount, extraFields };
  // 1-based among the file's rows, the header being row 1.
  int row = 0;
  Reason reason = Reason::amount;
  // The cell that could not be read (empty for too few or too many fields).
  QString text{};

  bool operator==(const StatementProblem&) const = default;
};

struct StatementRead {
  QList<BankTransaction> lines;
  QList<StatementProblem> problems;
};

// A bank statement exported as CSV or text: a header row, then one row per
// line. The date and amount columns are found by their headers (a balance
// column is never the amount); a header that names no date or no amount
// leaves the date first and the amount last. The description is the other
// cells but a balance, joined. Cells are read as CSV with one separator and quotes
// (readCsvRows, which also finds the file's encoding). Amounts are whole
// cents under the imported number rules (parseImportedAmount); an amount or
// date that cannot be read, a row of fewer than three cells, or a row with
// filled cells beyond its header's is reported with its row and never
// guessed or shifted. Blank rows are left out.
struct StatementReader {
  // `rows` with the header first, as readCsvRows gives them.
  static StatementRead read(const QList<QStringList>& rows, const QString& companyId, const QString& bankAccountId);
  static StatementRead read(const QByteArray& file, const QString& companyId, const QString& bankAccountId);
};

// Lines already stored and lines read from a statement are the same line when
// they have the same account, day, amount in cents, reference and
// description.
struct StatementImport {
  // The read lines to store: of each group of the same line, as many as the
  // statement holds beyond those already stored, so that a statement read
  // twice adds nothing while two genuine equal payments of a day both stay.
  // `skipped` counts the others.
  static QList<BankTransaction> fresh(const QList<BankTransaction>& stored, const QList<BankTransaction>& read,
                                      int* skipped = nullptr);
};

}  // namespace vt
