#pragma once

#include <memory>

#include "features/companies/data/accountant_invites_repository.h"
#include "platform/async/lifetime.h"
#include "platform/data/hosted_data.h"

namespace vt {

// Invitations on the hosted backend: sent and registered by the server
// function "accountant-invite", looked up, accepted and revoked by remote
// procedures, listed from "company_accountants".
class SupabaseAccountantInvitesRepository : public AccountantInvitesRepository {
 public:
  explicit SupabaseAccountantInvitesRepository(std::shared_ptr<HostedData> client);

  Future<void> invite(QString companyId, QString email) override;
  Future<void> registerAccount(QString name, QString password, QString token) override;
  Future<QString> accept(QString token) override;
  Future<std::optional<InviteInfo>> info(QString token) override;
  Future<QList<AccountantInvite>> list(QString companyId) override;
  Future<void> revoke(QString id) override;

  std::weak_ptr<const void> lifetimeToken() const { return lifetime_.token(); }

 private:
  std::shared_ptr<HostedData> client_;
  Lifetime lifetime_;
};

}  // namespace vt
