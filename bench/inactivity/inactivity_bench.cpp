// inactivity_bench [rounds (default 15)] [events (default 200000)]: the price
// of the inactivity watcher per input event. The same key presses and mouse
// moves are sent to a line edit with the watcher's application-wide filter
// installed (a limit of 15 minutes, so every key press restarts its timer)
// and without it; the sides alternate and each figure is the median of its
// rounds. Run with QT_QPA_PLATFORM=offscreen.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <tuple>
#include <vector>

#include "bench_measure.h"
#include "features/settings/data/auto_logout_minutes.h"
#include "features/settings/presentation/inactivity_watcher.h"
#include "platform/data/live_query_parts.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"

namespace {

using vt::bench::median;

using Clock = std::chrono::steady_clock;

// Nanoseconds per event over `events` events, half key presses and half
// mouse moves.
double send(QLineEdit& target, int events) {
  QKeyEvent key(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
  const QPointF at(5, 5);
  QMouseEvent move(QEvent::MouseMove, at, target.mapToGlobal(at), Qt::NoButton, {}, {});
  const auto start = Clock::now();
  for (int i = 0; i < events; ++i) {
    if (i % 2 == 0) QCoreApplication::sendEvent(&target, &key);
    else QCoreApplication::sendEvent(&target, &move);
  }
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / events;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  const int events = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200000;
  QTemporaryDir folder;
  auto store = vt::PreferencesStore::openFile(folder.filePath(QStringLiteral("preferences.ini")));
  vt::ProviderContainer container({vt::sharedPreferencesProvider.overrideWithValue(store)});
  std::ignore = container.notifier(vt::autoLogoutMinutesProvider).set(15);
  QLineEdit target;
  target.show();
  std::vector<double> watched, bare;
  for (int i = 0; i < rounds + 1; ++i) {
    double with = 0;
    {
      vt::InactivityWatcher watcher(container, vt::qtWatchTimer(), [] {});
      with = send(target, events);
    }
    const double without = send(target, events);
    if (i == 0) continue;  // the first round warms both up
    watched.push_back(with);
    bare.push_back(without);
  }
  const double a = median(watched), b = median(bare);
  std::printf("per event: with the watcher %.1f ns   without %.1f ns   added %.1f ns   ratio %.2f   (%d rounds of %d)\n",
              a, b, a - b, a / b, rounds, events);
  return 0;
}
