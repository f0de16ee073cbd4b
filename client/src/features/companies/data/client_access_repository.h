#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "features/companies/domain/company_access.h"
#include "platform/async/future.h"
#include "platform/state/family.h"
#include "platform/state/future_provider.h"
#include "platform/state/provider.h"

namespace vt {

// The business owner's own login to his company, with which he works in
// owner mode.
class ClientAccessRepository {
 public:
  virtual ~ClientAccessRepository() = default;

  // None when the company has no owner login.
  virtual Future<std::optional<ClientAccess>> current(QString companyId) = 0;
  // Makes or changes the owner login; the login as it now stands.
  virtual Future<ClientAccess> set(QString companyId, QString email, QString password) = 0;
  virtual Future<void> remove(QString companyId) = 0;
};

extern const Provider<std::shared_ptr<ClientAccessRepository>> clientAccessRepositoryProvider;

// A company's owner login, read once; disposed when unwatched.
extern const Family<FutureProvider<std::optional<ClientAccess>>, QString> clientAccessProvider;

}  // namespace vt
