/*
 * Adds up an entry's two sides and compares them after rounding.
 */
#include "features/ledger/domain/journal_entry.h"

#include <cmath>

#include "platform/utils/money_format.h"

namespace vt {

double JournalEntry::totalDebit() const {
  double total = 0.0;
  for (const JournalLine& line : lines) total += line.debit;
  return cents(total);
}

double JournalEntry::totalCredit() const {
  double total = 0.0;
  for (const JournalLine& line : lines) total += line.credit;
  return cents(total);
}

// Rounded totals that really differ are about 0.01 apart, so the tolerance absorbs only
// floating-point noise.
bool JournalEntry::isBalanced() const { return std::abs(totalDebit() - totalCredit()) < 0.005; }

}  // namespace vt
