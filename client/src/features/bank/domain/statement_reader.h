#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "features/bank/domain/bank_transaction.h"

namespace vt {

// A row of a statement file that was not taken, and why.
struct StatementProblem {
  enum class Reason { tooFewFields, date, amount };
  // 1-based among the file's rows, the header being row 1.
  int row = 0;
  Reason reason = Reason::amount;
  // The cell that could not be read (empty for too few fields).
  QString text{};

  bool operator==(const StatementProblem&) const = default;
};

struct StatementRead {
  QList<BankTransaction> lines;
  QList<StatementProblem> problems;
};

// A bank statement exported as CSV or text: a header row, then one row per
// line with the date first, the amount last and the description between.
// Cells are read as CSV with one separator and quotes (readCsvRows): a
// separator inside quotes stays in the cell. Amounts follow the imported
// number rules ("12,50", "1.234,56", "-1,234.56"); an amount that does not
// read as whole cents, a date that is no day, or a row of fewer than three
// cells is reported with its row and never guessed. Blank rows are left out.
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
