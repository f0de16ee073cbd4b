#pragma once

#include <QString>

namespace vt {

// An invitation that lets an accountant work on a company ("company_accountants").
struct AccountantInvite {
  QString id{};
  QString companyId{};
  // The invited address.
  QString email{};
  // As the server keeps it; "pending" for a new local invitation.
  QString status{};

  bool operator==(const AccountantInvite&) const = default;
};

// What the invitation page shows for a token.
struct InviteInfo {
  QString companyName{};
  QString email{};
  // "revoked" is no longer valid.
  QString status{};
  // Who invited.
  QString inviter = QStringLiteral("Vantorel");
  // Whether the invited address has an account already.
  bool hasAccount = false;

  bool operator==(const InviteInfo&) const = default;
};

// The business owner's own login to his company.
struct ClientAccess {
  QString email{};

  bool operator==(const ClientAccess&) const = default;
};

}  // namespace vt
