#pragma once

#include <QList>

#include "features/companies/data/accountant_invites_repository.h"

namespace vt {

// Invitations of the local backend, in memory: no mail goes out, nobody can
// accept, and every token shows the same sample invitation.
class LocalAccountantInvitesRepository : public AccountantInvitesRepository {
 public:
  // Replaces an earlier invitation of the same address to the company.
  Future<void> invite(QString companyId, QString email) override;
  Future<void> registerAccount(QString name, QString password, QString token) override;
  // "": no company.
  Future<QString> accept(QString token) override;
  Future<std::optional<InviteInfo>> info(QString token) override;
  // In the order they were made.
  Future<QList<AccountantInvite>> list(QString companyId) override;
  Future<void> revoke(QString id) override;

 private:
  QList<AccountantInvite> invites_;
};

}  // namespace vt
