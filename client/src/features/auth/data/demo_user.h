#pragma once

#include <QString>

#include "features/auth/domain/app_user.h"
#include "features/demo/domain/demo_seed.h"

namespace vt {

// The one user the local backend knows at start. His address and password
// are settings of the build (AppConfig).
AppUser demoUser();

}  // namespace vt
