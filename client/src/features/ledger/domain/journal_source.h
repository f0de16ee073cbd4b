#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace vt {

// What produced a journal entry. Stored by name, exactly as the enumerators
// are spelled; vatReturn has no writer but stored rows may carry it.
enum class JournalSource {
  manual,
  saleInvoice,
  purchaseInvoice,
  payment,
  payroll,
  depreciation,
  vatReturn,
  opening,
  rent,
  statement,
  compensation,
  transfer,
  advance,
  // Left out of every balance.
  yearClose,
};

// Every source in declaration order.
const std::vector<JournalSource>& allJournalSources();

QString toName(JournalSource source);
// Exact, case-sensitive match of a stored name.
std::optional<JournalSource> journalSourceFromName(const QString& name);

}  // namespace vt
