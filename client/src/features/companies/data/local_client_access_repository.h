#pragma once

#include <QHash>

#include "features/companies/data/client_access_repository.h"

namespace vt {

// Owner logins of the local backend, in memory: the address is remembered,
// but no login is made and the password is not kept.
class LocalClientAccessRepository : public ClientAccessRepository {
 public:
  Future<std::optional<ClientAccess>> current(QString companyId) override;
  Future<ClientAccess> set(QString companyId, QString email, QString password) override;
  Future<void> remove(QString companyId) override;

 private:
  QHash<QString, ClientAccess> logins_;
};

}  // namespace vt
