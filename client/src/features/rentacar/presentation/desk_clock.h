#pragma once

#include <QDateTime>
#include <functional>

#include "platform/state/provider.h"

namespace vt {

// The local time the desk's boards are drawn at: the system's clock, or a
// fixed moment where a test puts one.
using DeskClock = std::function<QDateTime()>;
extern const Provider<DeskClock> deskClockProvider;

}  // namespace vt
