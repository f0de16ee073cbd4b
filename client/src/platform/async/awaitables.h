#pragma once

#include <chrono>

#include "platform/async/future.h"

class QNetworkReply;

namespace vt {

// Completes after `duration` on the UI thread's event loop.
Future<void> delay(std::chrono::milliseconds duration);

// Completes when the reply has finished (at once when it already has). The
// caller reads the reply's status and error afterwards. A reply destroyed
// before finishing fails the future with BrokenPromise.
Future<void> finished(QNetworkReply* reply);

}  // namespace vt
