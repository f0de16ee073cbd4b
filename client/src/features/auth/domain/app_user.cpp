#include "features/auth/domain/app_user.h"

namespace vt {

bool AppUser::isOwner() const {
  return (role == QStringLiteral("owner") || role == QStringLiteral("agent")) && companyId.has_value();
}

}  // namespace vt
