/*
 * Holds the one definition behind the log category its header declares.
 */
#include "platform/data/data_log.h"

namespace vt {

Q_LOGGING_CATEGORY(dataLog, "vantorel.data")

}  // namespace vt
