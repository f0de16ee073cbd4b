/*
 * Holds one address per company in a hash, so setting a login again replaces the earlier one.
 */
#include "features/companies/data/local_client_access_repository.h"

namespace vt {

Future<std::optional<ClientAccess>> LocalClientAccessRepository::current(QString companyId) {
  auto found = logins_.find(companyId);
  if (found == logins_.end()) return Future<std::optional<ClientAccess>>::value(std::nullopt);
  return Future<std::optional<ClientAccess>>::value(*found);
}

Future<ClientAccess> LocalClientAccessRepository::set(QString companyId, QString email, QString) {
  const ClientAccess access{email.trimmed().toLower()};
  logins_.insert(companyId, access);
  return Future<ClientAccess>::value(access);
}

// Removing a company that has no login still succeeds.
Future<void> LocalClientAccessRepository::remove(QString companyId) {
  logins_.remove(companyId);
  return Future<void>::value();
}

}  // namespace vt
