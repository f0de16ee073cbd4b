#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "features/companies/domain/company_access.h"
#include "platform/async/future.h"
#include "platform/state/family.h"
#include "platform/state/future_provider.h"
#include "platform/state/provider.h"

namespace vt {

// Invitations that let an accountant work on a company: sent by mail with a
// link to the invitation page, accepted there.
class AccountantInvitesRepository {
 public:
  virtual ~AccountantInvitesRepository() = default;

  virtual Future<void> invite(QString companyId, QString email) = 0;
  // Makes the account of the invited address with that name and password.
  virtual Future<void> registerAccount(QString name, QString password, QString token) = 0;
  // The company now open to the signed-in user.
  virtual Future<QString> accept(QString token) = 0;
  // None for a token the server does not know.
  virtual Future<std::optional<InviteInfo>> info(QString token) = 0;
  // The company's invitations that are not revoked, newest first.
  virtual Future<QList<AccountantInvite>> list(QString companyId) = 0;
  virtual Future<void> revoke(QString id) = 0;
};

extern const Provider<std::shared_ptr<AccountantInvitesRepository>> accountantInvitesRepositoryProvider;

// A company's invitations, read once; screens invalidate the entry after
// inviting or revoking.
extern const Family<FutureProvider<QList<AccountantInvite>>, QString> companyInvitesProvider;

}  // namespace vt
