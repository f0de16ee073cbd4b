#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "platform/data/json.h"

namespace vt {

// A company's request for fiscalisation of a business unit ("unit") or for
// one more till ("pos"), reviewed by platform staff.
struct FiscalRequest {
  QString id{};
  QString companyId{};
  // "unit" or "pos".
  QString kind{};
  // "pending", "approved" or "rejected".
  QString status = QStringLiteral("pending");
  // By kind: "requested_by_email"; for a till also "name", "pos_id",
  // "where" and "email".
  Json details = Json::object();
  QString note{};
  QString reviewNote{};
  QString reviewedBy{};
  std::optional<QDateTime> createdAt{};
  // Filled by the staff's listing only.
  QString companyName{};
  QString nui{};
  QString fiscalizationCode{};
  QString requestedByEmail{};
  bool hasDevice = false;

  bool isUnit() const { return kind == u"unit"; }
  bool isRejected() const { return status == u"rejected"; }

  // Requires "id", "company_id" and "kind" as texts; a "created_at" that is
  // no date reads as none.
  static FiscalRequest fromRow(const Json& row);
  // The inserted row: "id", "company_id", "kind", "status", "details",
  // "note"; the rest is the server's.
  Json toRow() const;

  bool operator==(const FiscalRequest&) const = default;
};

}  // namespace vt
