#pragma once

#include <QString>
#include <optional>

namespace vt {

// One debit or credit of a journal entry. Normally one side is 0; an opening
// line may carry both. Amounts are kept as given, not rounded.
struct JournalLine {
  // An account code, normally one of the chart; any text is accepted.
  QString account{};
  double debit = 0.0;
  double credit = 0.0;
  QString description{};
  // The customer or supplier the line concerns.
  std::optional<QString> partnerId{};

  bool operator==(const JournalLine&) const = default;
};

}  // namespace vt
