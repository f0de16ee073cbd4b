#include "platform/async/ui_thread.h"

#include <QCoreApplication>
#include <QDebug>
#include <exception>
#include <mutex>

#include "platform/async/async_errors.h"

namespace vt {
namespace {

// The application object that posted work goes to: set when one is made,
// cleared when it starts to end (before it is gone), under the one lock, so
// that no work is posted into an object being destroyed.
std::mutex& gateLock() {
  static std::mutex lock;
  return lock;
}
QCoreApplication* openApplication = nullptr;

void closeGate() {
  const std::lock_guard lock(gateLock());
  openApplication = nullptr;
}

void openGate() {
  {
    const std::lock_guard lock(gateLock());
    openApplication = QCoreApplication::instance();
  }
  qAddPostRoutine(closeGate);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(openGate)

// Without an application object, or once it has begun to end, the work is
// dropped: what finishes while the program ends is never run, and a worker or
// a promise let go then does not end the program.

void postToUiThread(std::function<void()> work) {
  {
    const std::lock_guard lock(gateLock());
    if (openApplication) {
      QMetaObject::invokeMethod(
          openApplication,
          [work = std::move(work)] {
            // Nothing may escape into Qt's event loop: it would end the program.
            try {
              work();
            } catch (...) {
              qWarning().noquote() << "Uncaught failure in a posted task:" << errorMessage(std::current_exception());
            }
          },
          Qt::QueuedConnection);
      return;
    }
  }
  // No application, or it is ending: the work is dropped. It is destroyed
  // here, outside the lock, since what it holds may post again as it goes.
  work = nullptr;
}

}  // namespace vt
