/*
 * Points TZ at the system's zone file on Linux and does nothing on other platforms.
 */
#include "platform/utils/local_time_zone.h"

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

namespace vt {

void pinLocalTimeZone() {
#if defined(Q_OS_LINUX)
  // A TZ set to an empty text counts as set and is kept.
  if (qEnvironmentVariableIsSet("TZ")) return;
  qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
  tzset();
#endif
}

}  // namespace vt
