#pragma once

#include <memory>

#include "features/companies/data/client_access_repository.h"
#include "platform/async/lifetime.h"
#include "platform/data/hosted_data.h"

namespace vt {

// Owner logins on the hosted backend: made and removed by the server
// function "client-access", read from the owner's "profiles" row.
class SupabaseClientAccessRepository : public ClientAccessRepository {
 public:
  explicit SupabaseClientAccessRepository(std::shared_ptr<HostedData> client);

  Future<std::optional<ClientAccess>> current(QString companyId) override;
  Future<ClientAccess> set(QString companyId, QString email, QString password) override;
  Future<void> remove(QString companyId) override;

  std::weak_ptr<const void> lifetimeToken() const { return lifetime_.token(); }

 private:
  std::shared_ptr<HostedData> client_;
  Lifetime lifetime_;
};

}  // namespace vt
