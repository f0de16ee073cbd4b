/*
 * Keeps invitations in one list that inviting, listing and revoking share, while the token calls
 * answer with fixed results and never touch it. Each call finishes its work before returning, so
 * the futures it hands back are already complete.
 */
#include "features/companies/data/local_accountant_invites_repository.h"

#include "platform/utils/id.h"

namespace vt {

Future<void> LocalAccountantInvitesRepository::invite(QString companyId, QString email) {
  const QString address = email.trimmed().toLower();
  invites_.removeIf([&](const AccountantInvite& invite) {
    return invite.companyId == companyId && invite.email.compare(address, Qt::CaseInsensitive) == 0;
  });
  invites_.append(AccountantInvite{newId(), companyId, address, QStringLiteral("pending")});
  return Future<void>::value();
}

// Completes without recording the name, password or token.
Future<void> LocalAccountantInvitesRepository::registerAccount(QString, QString, QString) {
  return Future<void>::value();
}

Future<QString> LocalAccountantInvitesRepository::accept(QString) { return Future<QString>::value(QString()); }

Future<std::optional<InviteInfo>> LocalAccountantInvitesRepository::info(QString) {
  return Future<std::optional<InviteInfo>>::value(InviteInfo{.companyName = QStringLiteral("Brightfield SH.P.K."),
                                                             .email = QStringLiteral("kontabilisti@example.com"),
                                                             .status = QStringLiteral("pending"),
                                                             .inviter = QStringLiteral("VANTOREL"),
                                                             .hasAccount = false});
}

Future<QList<AccountantInvite>> LocalAccountantInvitesRepository::list(QString companyId) {
  QList<AccountantInvite> invites;
  for (const AccountantInvite& invite : invites_)
    if (invite.companyId == companyId) invites.append(invite);
  return Future<QList<AccountantInvite>>::value(invites);
}

// The entry is dropped outright, not marked as revoked. An unknown identifier removes nothing and
// still succeeds.
Future<void> LocalAccountantInvitesRepository::revoke(QString id) {
  invites_.removeIf([&id](const AccountantInvite& invite) { return invite.id == id; });
  return Future<void>::value();
}

}  // namespace vt
