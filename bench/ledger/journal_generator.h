#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "features/ledger/domain/journal_entry.h"

namespace vt::bench {

struct JournalShape {
  int lines = 1'000'000;
  int accounts = 400;
  int companies = 20;
  int firstYear = 2023;
  int years = 3;
};

// A reproducible journal of that shape: entries of two to six lines dated
// through the years in date order, each balanced to the cent, amounts in
// whole cents.
QList<JournalEntry> generateJournal(const JournalShape& shape);

// The companies' identifiers, in the order generateJournal numbers them.
QStringList companyIds(const JournalShape& shape);

// The journal as the backend sends it: a JSON array of "journal_entries"
// rows.
QByteArray toRowsJson(const QList<JournalEntry>& entries);

// The journal in the plain-text format of command-line ledgers: one
// transaction per entry with a "company" tag, debits positive, credits
// negative.
QByteArray toPlainText(const QList<JournalEntry>& entries);

}  // namespace vt::bench
