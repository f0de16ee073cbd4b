#pragma once

#include <QThreadPool>
#include <exception>
#include <functional>

#include "platform/async/future.h"
#include "platform/async/ui_thread.h"

namespace vt {

// Runs `work` on a thread of Qt's global pool; its value or failure completes
// the future on the application's thread. `work` must touch nothing the
// application's thread uses meanwhile.
template <class T>
Future<T> runOnWorkerThread(std::function<T()> work) {
  Completer<T> completer;
  Future<T> result = completer.future();
  QThreadPool::globalInstance()->start([work = std::move(work), completer = std::move(completer)]() mutable {
    // The completer goes back whole: its last copy must end on the
    // application's thread, where its listeners run.
    try {
      T value = work();
      work = nullptr;
      postToUiThread([completer = std::move(completer), value = std::move(value)]() mutable {
        completer.complete(std::move(value));
      });
    } catch (...) {
      work = nullptr;
      postToUiThread([completer = std::move(completer), error = std::current_exception()] {
        completer.completeError(error);
      });
    }
  });
  return result;
}

}  // namespace vt
