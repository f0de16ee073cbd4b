/*
 * Rounds both sides of a line to cents; the list form rounds its own copy line by line.
 */
#include "features/ledger/domain/whole_cents.h"

#include "platform/utils/money_format.h"

namespace vt {

JournalLine inWholeCents(JournalLine line) {
  line.debit = cents(line.debit);
  line.credit = cents(line.credit);
  return line;
}

QList<JournalLine> inWholeCents(QList<JournalLine> lines) {
  for (JournalLine& line : lines) line = inWholeCents(std::move(line));
  return lines;
}

}  // namespace vt
