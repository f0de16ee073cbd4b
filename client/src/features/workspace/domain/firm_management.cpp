#include "features/workspace/domain/firm_management.h"

namespace vt {

bool managesCompany(const std::optional<AppUser>& user, const Company& company) {
  return user && user->teamId && !user->teamId->isEmpty() && *user->teamId == company.firmId;
}

}  // namespace vt
