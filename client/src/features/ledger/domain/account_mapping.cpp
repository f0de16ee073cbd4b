/*
 * Keeps a company's account overrides as a short list in which put leaves at most one entry per
 * purpose; the lookup and the comparison rely on that. An empty code stands for the default, which
 * is filled in on reading. Only codes that differ from the default are written to JSON.
 */
#include "features/ledger/domain/account_mapping.h"

#include <algorithm>

namespace vt {

AccountMapping::AccountMapping(const Overrides& overrides) {
  for (const auto& [purpose, code] : overrides) put(purpose, code);
}

const AccountMapping& AccountMapping::empty() {
  static const AccountMapping mapping;
  return mapping;
}

void AccountMapping::put(AccountPurpose purpose, const QString& code) {
  for (auto& entry : overrides_) {
    if (entry.first == purpose) {
      entry.second = code;
      return;
    }
  }
  overrides_.emplace_back(purpose, code);
}

QString AccountMapping::of(AccountPurpose purpose) const {
  for (const auto& [stored, code] : overrides_) {
    if (stored == purpose) return code.isEmpty() ? defaultCode(purpose) : code;
  }
  return defaultCode(purpose);
}

AccountMapping AccountMapping::set(AccountPurpose purpose, const QString& code) const {
  AccountMapping copy = *this;
  // Setting cash to its default "1000" stores the empty text, so of still gives "1000" and toJson
  // leaves the entry out.
  copy.put(purpose, code == defaultCode(purpose) ? QString() : code);
  return copy;
}

bool AccountMapping::isDefault() const {
  return std::all_of(overrides_.begin(), overrides_.end(), [](const auto& entry) { return entry.second.isEmpty(); });
}

Json AccountMapping::toJson() const {
  Json json = Json::object();
  for (const auto& [purpose, code] : overrides_) {
    // The constructor and fromJson store a default code as given, so it is filtered out here too.
    if (!code.isEmpty() && code != defaultCode(purpose)) json[toName(purpose).toStdString()] = code.toStdString();
  }
  return json;
}

AccountMapping AccountMapping::fromJson(const Json& json) {
  AccountMapping mapping;
  if (!json.is_object()) return mapping;
  for (AccountPurpose purpose : allAccountPurposes()) {
    const auto found = json.find(toName(purpose).toStdString());
    if (found == json.end() || !found->is_string()) continue;
    const QString code = QString::fromStdString(found->get<std::string>());
    if (!code.isEmpty()) mapping.put(purpose, code);
  }
  return mapping;
}

bool AccountMapping::operator==(const AccountMapping& other) const {
  // With equal sizes and no purpose held twice, finding every entry of one side in the other is
  // enough.
  if (overrides_.size() != other.overrides_.size()) return false;
  return std::all_of(overrides_.begin(), overrides_.end(), [&](const auto& entry) {
    return std::any_of(other.overrides_.begin(), other.overrides_.end(),
                       [&](const auto& theirs) { return theirs == entry; });
  });
}

}  // namespace vt
