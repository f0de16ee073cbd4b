#pragma once

#include <QString>
#include <utility>
#include <vector>

#include "features/ledger/domain/account_purpose.h"
#include "platform/data/json.h"

namespace vt {

// A company's choice of account per posting purpose. A purpose that is
// absent, or maps to the empty text, uses its default code.
class AccountMapping {
 public:
  using Overrides = std::vector<std::pair<AccountPurpose, QString>>;

  AccountMapping() = default;
  // Entries in the given order; a purpose given twice keeps its first
  // position and its last code.
  explicit AccountMapping(const Overrides& overrides);

  // The mapping without entries: every purpose uses its default.
  static const AccountMapping& empty();

  // In insertion order.
  const Overrides& overrides() const { return overrides_; }

  // The override when present and not empty, else the default code. Codes
  // are not checked against the chart.
  QString of(AccountPurpose purpose) const;
  // A copy with the purpose set to `code`, or to the empty text when `code`
  // is the purpose's default. A purpose already present keeps its position.
  AccountMapping set(AccountPurpose purpose, const QString& code) const;
  // Every stored value is the empty text (also when nothing is stored).
  bool isDefault() const;

  // Purpose name to code, in insertion order, for the entries whose code is
  // neither empty nor the default.
  Json toJson() const;
  // The purposes, in declaration order, under whose name the object holds a
  // non-empty text. Other keys and values are ignored; anything but an
  // object gives the empty mapping.
  static AccountMapping fromJson(const Json& json);

  // Equal when they map the same purposes to the same texts, in any order.
  bool operator==(const AccountMapping& other) const;

 private:
  void put(AccountPurpose purpose, const QString& code);

  Overrides overrides_;
};

// One company's stored mapping; its identifier is the company's.
struct CompanyAccountMapping {
  QString companyId{};
  AccountMapping mapping{};

  bool operator==(const CompanyAccountMapping&) const = default;
};

}  // namespace vt
