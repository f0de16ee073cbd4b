#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "features/bank/domain/bank_transaction.h"
#include "platform/tables/imported_table.h"
#include "platform/tables/imported_values.h"

namespace vt {

struct StatementRead {
  // Why a whole file was refused: its headers name no amount column (nor a
  // debit and a credit column), or leave no column for the date.
  enum class Refusal { none, noAmountColumn, noDateColumn };

  QList<BankTransaction> lines;
  QList<LeftOutRow> problems;
  Refusal refusal = Refusal::none;
};

// A bank statement exported as a table: a header row, then one row per line.
// Lines above the header (the bank, the account, its IBAN, the period) are
// titles: the header is the row that names the columns (underHeaderNaming).
// Columns are chosen by the whole words of their headers, each on its own:
// a header naming a date is a date column ("Value date" too) and never an
// amount; the amount ("Shuma", "Amount", "Iznos", ...), or else a debit and
// a credit column (the amount being credit less debit); a balance column is
// never the amount. A file whose headers name no amount (nor a debit and a
// credit column) is refused, never guessed. The date is the column its
// header names, else the first column no other field took. The description is
// the other cells but a balance, joined. Amounts are whole cents under the
// imported number rules (parseImportedAmount); an amount or date that is
// blank or cannot be read, a row with cells filled beyond its header's
// columns (blank header cells at the end do not count as columns), or a
// row whose amount a comma cut in two ("12,50" as "12" and "50", the row
// one cell longer than its header) is reported by its line and never
// guessed or shifted.
struct StatementReader {
  static StatementRead read(const ImportedTable& table, const QString& companyId, const QString& bankAccountId);
  // The bytes of a CSV or text file, read as readTable reads them.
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
