/*
 * Turns a captured exception into text by rethrowing it; a null pointer gives an empty string, as
 * it cannot be rethrown.
 */
#include "platform/async/async_errors.h"

namespace vt {

QString errorMessage(const std::exception_ptr& error) {
  if (!error) return {};
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& exception) {
    return QString::fromUtf8(exception.what());
  } catch (...) {
    return QStringLiteral("unknown error");
  }
}

}  // namespace vt
