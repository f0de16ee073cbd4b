#include "platform/async/worker_thread.h"

#include <QPointer>
#include <QThread>
#include <algorithm>
#include <mutex>

namespace vt {

QThreadPool& workerPool() {
  static std::mutex lock;
  static QPointer<QThreadPool> pool;
  static QThreadPool spare;  // before there is an application object
  const std::lock_guard held(lock);
  auto* application = QCoreApplication::instance();
  if (!application) return spare;
  if (!pool) {
    // A child of the application object: destroyed with it, after it has
    // begun to end, waiting for the work still running.
    pool = new QThreadPool;
    pool->setMaxThreadCount(std::max(2, QThread::idealThreadCount()));
    pool->moveToThread(application->thread());
    pool->setParent(application);
  }
  return *pool;
}

}  // namespace vt
