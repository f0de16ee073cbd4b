#pragma once

#include <QLoggingCategory>

namespace vt {

// Log category of navigation ("vantorel.router").
Q_DECLARE_LOGGING_CATEGORY(routerLog)

}  // namespace vt
