/*
 * Turns typed rows into totals, checks and finally a journal entry. The totals count rows without
 * an account while toEntry drops them, so rowsWithoutAccount has to be consulted besides canSave
 * before an entry is built.
 */
#include "features/ledger/domain/manual_entry.h"

#include <QRegularExpression>
#include <cmath>

#include "features/ledger/domain/kosovo_chart.h"
#include "features/ledger/domain/whole_cents.h"
#include "platform/utils/money_format.h"
#include "platform/utils/validators.h"

namespace vt {

namespace {

double amountOf(const QString& text) { return cents(parseAmount(text)); }

}  // namespace

double ManualEntryDraft::debitTotal() const {
  double total = 0.0;
  for (const ManualEntryRow& row : rows) total += amountOf(row.debit);
  return cents(total);
}

double ManualEntryDraft::creditTotal() const {
  double total = 0.0;
  for (const ManualEntryRow& row : rows) total += amountOf(row.credit);
  return cents(total);
}

bool ManualEntryDraft::isBalanced() const { return std::abs(debitTotal() - creditTotal()) <= 0.005; }

// An empty draft balances at 0 against 0; the second condition keeps it from being saved.
bool ManualEntryDraft::canSave() const { return isBalanced() && debitTotal() != 0; }

QList<int> ManualEntryDraft::rowsWithoutAccount() const {
  QList<int> found;
  for (int i = 0; i < rows.size(); ++i) {
    const ManualEntryRow& row = rows[i];
    // A row with neither account nor amount is not reported, so blank rows do no harm. Indexes are
    // zero-based.
    if (accountCodeOf(row.account).isEmpty() && (amountOf(row.debit) != 0 || amountOf(row.credit) != 0)) found << i;
  }
  return found;
}

JournalEntry ManualEntryDraft::toEntry(const QString& id, const QString& companyId, int number) const {
  QList<JournalLine> lines;
  for (const ManualEntryRow& row : rows) {
    const QString account = accountCodeOf(row.account);
    if (account.isEmpty()) continue;
    // Amounts go in as parsed; inWholeCents below handles the rounding for all lines together.
    lines.append(JournalLine{account, parseAmount(row.debit), parseAmount(row.credit), QString(), std::nullopt});
  }
  return JournalEntry{
      .id = id,
      .companyId = companyId,
      .date = date,
      .description = description.trimmed(),
      .lines = inWholeCents(std::move(lines)),
      .source = JournalSource::manual,
      .sourceId = std::nullopt,
      .number = number,
  };
}

QString accountCodeOf(const QString& text) {
  const QString trimmed = text.trimmed();
  // Trimming comes first, so a leading blank cannot yield an empty code: " 1000 Arka" becomes
  // "1000 Arka", the blank is at 4, and the first 4 characters are "1000".
  const qsizetype blank = trimmed.indexOf(QRegularExpression(QStringLiteral("\\s")));
  return blank < 0 ? trimmed : trimmed.left(blank);
}

std::vector<Account> accountSuggestions(const QString& typed) {
  const QString lower = typed.toLower();
  std::vector<Account> found;
  for (const Account& account : KosovoChart::postingAccounts()) {
    // Typing "banka" offers 1100, 2400 and 5950 through their names.
    if (account.code.startsWith(typed) || account.name.toLower().contains(lower)) found.push_back(account);
  }
  return found;
}

}  // namespace vt
