#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "features/companies/domain/business_unit.h"
#include "features/companies/domain/company.h"
#include "platform/data/json.h"

namespace vt {

// A firm's request that the platform's staff create a company for it: a
// draft of the company, optionally a certificate document, and the staff's
// decision. Rows of "company_applications".
struct CompanyApplication {
  QString id{};
  // The applying firm: the user's firm, or the user himself without one.
  QString firmId{};
  QString applicantId{};
  QString applicantEmail{};
  // "own" (the firm's own business) or "client".
  QString kind = QStringLiteral("client");
  // "pending", "approved" or "rejected".
  QString status = QStringLiteral("pending");
  // The draft of the company (draftOf), read by the server on approval.
  Json company = Json::object();
  // Storage path of the certificate (hosted) or its file name (local).
  std::optional<QString> certificatePath{};
  QString note{};
  QString reviewNote{};
  // Set by the server.
  std::optional<QString> reviewedBy{};
  std::optional<QDateTime> reviewedAt{};
  std::optional<QString> companyId{};
  std::optional<QDateTime> createdAt{};

  // The draft's entries; "" when missing.
  QString name() const;
  QString nui() const;
  QString city() const;
  std::vector<BusinessUnit> units() const;
  bool isPending() const { return status == QStringLiteral("pending"); }
  bool isApproved() const { return status == QStringLiteral("approved"); }
  bool isRejected() const { return status == QStringLiteral("rejected"); }

  // Only the status, the certificate and the staff's note change; a missing
  // creation time becomes now.
  CompanyApplication copyWith(std::optional<QString> newStatus = std::nullopt,
                              std::optional<QString> newCertificatePath = std::nullopt,
                              std::optional<QString> newReviewNote = std::nullopt) const;

  // The nine columns the program writes; the review columns, "company_id" and
  // "created_at" belong to the server.
  Json toRow() const;
  // Throws std::invalid_argument when "id" or "firm_id" is not a text.
  static CompanyApplication fromRow(const Json& row);

  // The draft of `company` that an application carries.
  static Json draftOf(const Company& company);

  bool operator==(const CompanyApplication&) const = default;
};

}  // namespace vt
