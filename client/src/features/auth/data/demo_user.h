#pragma once

#include <QString>

#include "features/auth/domain/app_user.h"

namespace vt {

// The firm of the local backend's demonstration user; the demonstration data
// hangs every firm-wide row on it.
inline const QString demoFirmId = QStringLiteral("user-demo");

// The one user the local backend knows at start. His address and password
// are settings of the build (AppConfig).
AppUser demoUser();

}  // namespace vt
