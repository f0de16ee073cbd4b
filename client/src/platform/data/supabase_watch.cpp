/*
 * Supplies live queries with a Qt timer and with names for their realtime channels. The timer
 * holds one callback at a time and fires from the thread's event loop; starting it again replaces
 * both the delay and the callback still waiting.
 */
#include "platform/data/supabase_watch.h"

#include <QDateTime>
#include <QTimer>

namespace vt {
namespace {

class QtWatchTimer : public WatchTimer {
 public:
  QtWatchTimer() {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      // A copy: what it calls may start the timer again.
      const auto due = due_;
      if (due) due();
    });
  }

  std::chrono::steady_clock::time_point now() const override { return std::chrono::steady_clock::now(); }

  void start(std::chrono::milliseconds delay, std::function<void()> due) override {
    due_ = std::move(due);
    timer_.start(delay);
  }

  void stop() override { timer_.stop(); }

 private:
  QTimer timer_;
  std::function<void()> due_;
};

}  // namespace

std::unique_ptr<WatchTimer> qtWatchTimer() { return std::make_unique<QtWatchTimer>(); }

QString watchChannelName(const QStringList& tables) {
  static qint64 lastStamp = 0;
  const qint64 now = std::chrono::duration_cast<std::chrono::microseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
  // Stays ahead of the last stamp even when the system clock is set back: last 1000, now 990 gives
  // 1001. The static has no lock, so calls belong on one thread.
  lastStamp = std::max(now, lastStamp + 1);
  return QStringLiteral("watch:") + tables.join(QLatin1Char(',')) + QLatin1Char(':') + QString::number(lastStamp);
}

}  // namespace vt
