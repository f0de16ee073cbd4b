#pragma once

#include <QLoggingCategory>

namespace vt {

// Log category of the data layer ("vantorel.data").
Q_DECLARE_LOGGING_CATEGORY(dataLog)

}  // namespace vt
