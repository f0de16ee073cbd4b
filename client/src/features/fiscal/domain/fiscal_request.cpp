/*
 * Maps fiscalisation requests between database rows and FiscalRequest. The two directions are not
 * mirror images: fromRow also reads the review, the creation time and the staff's listing columns,
 * which toRow leaves out, so a request passed through both loses them.
 */
#include "features/fiscal/domain/fiscal_request.h"

#include "platform/data/column_values.h"
#include "platform/data/row_reader.h"

namespace vt {

FiscalRequest FiscalRequest::fromRow(const Json& row) {
  const RowReader read(row, "fiscal_requests");
  std::optional<QDateTime> createdAt;
  // Only the date is forgiven: an unreadable one leaves the request without a creation time, so
  // that one bad value does not make the whole row unreadable.
  try {
    createdAt = dateOf(read.column("created_at"));
  } catch (const std::invalid_argument&) {
    createdAt.reset();
  }
  const Json& details = read.column("details");
  return FiscalRequest{.id = read.requiredText("id"),
                       .companyId = read.requiredText("company_id"),
                       .kind = read.requiredText("kind"),
                       .status = read.textOr("status", QStringLiteral("pending")),
                       .details = details.is_object() ? details : Json::object(),
                       .note = read.textOr("note"),
                       .reviewNote = read.textOr("review_note"),
                       .reviewedBy = read.textOr("reviewed_by"),
                       .createdAt = createdAt,
                       .companyName = read.textOr("company_name"),
                       .nui = read.textOr("nui"),
                       .fiscalizationCode = read.textOr("fiscalization_code"),
                       .requestedByEmail = read.textOr("requested_by_email"),
                       .hasDevice = read.flag("has_device", false)};
}

Json FiscalRequest::toRow() const {
  return Json{{"id", toJson(id)},
              {"company_id", toJson(companyId)},
              {"kind", toJson(kind)},
              {"status", toJson(status)},
              {"details", details.is_object() ? details : Json::object()},
              {"note", toJson(note)}};
}

}  // namespace vt
