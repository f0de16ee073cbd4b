/*
 * Builds the demonstration user, with one constant serving as both his id and his team's.
 */
#include "features/auth/data/demo_user.h"

#include "platform/config/app_config.h"

namespace vt {

AppUser demoUser() {
  return AppUser{.id = demoFirmId, .name = QStringLiteral("Demo User"), .email = AppConfig::demoEmail(), .teamId = demoFirmId};
}

}  // namespace vt
