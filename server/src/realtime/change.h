#pragma once

#include <memory>
#include <optional>
#include <string>

namespace vts {

// One row change as the database announces it on 'vantorel_changes'.
struct Change {
  std::string table;
  std::string event;  // INSERT, UPDATE or DELETE
  std::optional<std::string> id;
  std::optional<std::string> companyId;
  std::optional<std::string> firmId;  // the owning firm, where the row names one (companies, firms)
  // A row of a user-owned table: its owner, the only one told of it, and the
  // column whose value `id` carries.
  std::optional<std::string> userId;
  std::optional<std::string> keyColumn;
  // The row as a REST read of "*" gives it (INSERT and UPDATE of company
  // tables), or recordOmitted when it could not be sent along.
  std::shared_ptr<const std::string> record;
  bool recordOmitted = false;
  // The first change after the feed lost its connection: changes announced
  // meanwhile are lost.
  bool afterLoss = false;

  // nullopt for a payload that is not a change.
  static std::optional<Change> fromPayload(const std::string& payload);
};

}  // namespace vts
