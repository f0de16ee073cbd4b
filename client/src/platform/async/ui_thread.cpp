#include "platform/async/ui_thread.h"

#include <QCoreApplication>
#include <QDebug>
#include <exception>

#include "platform/async/async_errors.h"

namespace vt {

void postToUiThread(std::function<void()> work) {
  auto* app = QCoreApplication::instance();
  if (!app) throw std::logic_error("postToUiThread needs a QCoreApplication");
  QMetaObject::invokeMethod(
      app,
      [work = std::move(work)] {
        // Nothing may escape into Qt's event loop: it would end the program.
        try {
          work();
        } catch (...) {
          qWarning().noquote() << "Uncaught failure in a posted task:" << errorMessage(std::current_exception());
        }
      },
      Qt::QueuedConnection);
}

}  // namespace vt
