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

// A line with the amount on one side only.
inline JournalLine debitLine(const QString& account, double amount, const QString& description = {},
                             std::optional<QString> partnerId = std::nullopt) {
  return JournalLine{account, amount, 0.0, description, std::move(partnerId)};
}

inline JournalLine creditLine(const QString& account, double amount, const QString& description = {},
                              std::optional<QString> partnerId = std::nullopt) {
  return JournalLine{account, 0.0, amount, description, std::move(partnerId)};
}

}  // namespace vt
