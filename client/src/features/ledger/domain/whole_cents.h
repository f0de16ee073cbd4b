#pragma once

#include <QList>

#include "features/ledger/domain/journal_line.h"

namespace vt {

// Journal lines hold whole cents: whoever builds an entry from typed,
// imported or computed amounts passes its lines through here, so that what is
// stored is what the totals and the balance test saw.
JournalLine inWholeCents(JournalLine line);
QList<JournalLine> inWholeCents(QList<JournalLine> lines);

}  // namespace vt
