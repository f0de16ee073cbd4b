#include "platform/async/future.h"

#include <QDebug>

namespace vt::detail {

void reportUnobservedFailure(const std::exception_ptr& error) {
  // A cancelled operation was meant to end silently.
  try {
    std::rethrow_exception(error);
  } catch (const Cancelled&) {
    return;
  } catch (...) {
  }
  qWarning().noquote() << "A future failed and nobody awaited it:" << errorMessage(error);
}

}  // namespace vt::detail
