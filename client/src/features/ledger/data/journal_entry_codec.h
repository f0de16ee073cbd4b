#pragma once

#include "features/ledger/domain/journal_entry.h"
#include "platform/data/entity_codec.h"

namespace vt {

// Journal entries as rows of "journal_entries", one row per entry with its
// lines inside.
class JournalEntryCodec : public EntityCodec<JournalEntry> {
 public:
  QString table() const override;
  QString id(const JournalEntry& entry) const override;
  QString companyId(const JournalEntry& entry) const override;
  // Throws std::invalid_argument when a line's debit or credit is not a
  // finite number (JSON has none for NaN or infinity).
  Json toRow(const JournalEntry& entry) const override;
  // Throws std::invalid_argument naming the row when "id", "company_id",
  // "date" or a line's "account" is missing or not a text, "source" names no
  // source, "number" is not an integer, a line's "debit" or "credit" is
  // neither a finite number nor null, or a value has the wrong type.
  JournalEntry fromRow(const Json& row) const override;
};

}  // namespace vt
