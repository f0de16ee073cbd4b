#pragma once

#include <QString>

namespace vt::posting {

// The posting rules live beside the records they post (invoices, payroll,
// assets, rent, bank) and build on the ledger's types. Every rule is pure: it
// reads its arguments and writes nothing. Each entry carries a fixed
// identifier built from its record, number 0 and the record's company, so
// writing it with an upsert replaces what the record posted before.

// A month in an entry identifier, without leading zeros: "2025-3". Built by
// concatenation, since a record identifier may itself contain "%1".
QString yearMonth(int year, int month);

// A month in an entry description: "03/2025".
QString monthText(int year, int month);

}  // namespace vt::posting
