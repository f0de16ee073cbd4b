#pragma once

#include <QCoreApplication>
#include <QThreadPool>
#include <exception>
#include <functional>
#include <optional>

#include "platform/async/future.h"
#include "platform/async/ui_thread.h"

namespace vt {

// The program's own pool of worker threads, at least two whatever the
// number of processors: work that waits (a file read, a user's Stop) never
// holds the threads of Qt's global pool, on which painting a window waits,
// and never keeps all other work waiting. It ends with the application
// object, waiting for its workers.
QThreadPool& workerPool();

// Runs `work` on a thread of the program's pool; its value or failure
// completes the future on the application's thread. `work` must touch
// nothing the application's thread uses meanwhile.
template <class T>
Future<T> runOnWorkerThread(std::function<T()> work) {
  Completer<T> completer;
  Future<T> result = completer.future();
  workerPool().start([work = std::move(work), completer = std::move(completer)]() mutable {
    std::optional<T> value;
    std::exception_ptr error;
    try {
      value.emplace(work());
    } catch (...) {
      error = std::current_exception();
    }
    work = nullptr;
    if (!QCoreApplication::instance()) {
      // The program is ending: whoever waits must not be called from here.
      new Completer<T>(std::move(completer));
      return;
    }
    // The completer goes over whole, so that its listeners run on the
    // application's thread.
    postToUiThread([completer = std::move(completer), value = std::move(value), error]() mutable {
      if (error)
        completer.completeError(error);
      else
        completer.complete(std::move(*value));
    });
  });
  return result;
}

}  // namespace vt
