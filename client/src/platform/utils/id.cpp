/*
 * Makes identifiers from Qt's random UUIDs, without the braces toString adds by default.
 */
#include "platform/utils/id.h"

#include <QUuid>

namespace vt {

QString newId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

}  // namespace vt
