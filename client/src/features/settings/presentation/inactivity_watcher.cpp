/*
 * Runs a countdown that input anywhere in the application restarts. The event filter picks out
 * input events and calls reset, which stops the timer and starts it again with the limit read at
 * that moment. watchInactivity ties expiry to the sign-out and hands the watcher to the frame as
 * its owner.
 */
#include "features/settings/presentation/inactivity_watcher.h"

#include <QCoreApplication>
#include <QEvent>
#include <tuple>

#include "features/auth/auth_commands.h"
#include "features/settings/data/auto_logout_minutes.h"
#include "platform/data/live_query_parts.h"
#include "platform/state/state.h"

namespace vt {
namespace {

// Releases count as well, so letting go of a key held for long starts a full countdown.
bool isActivity(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
      return true;
    default:
      return false;
  }
}

}  // namespace

InactivityWatcher::InactivityWatcher(ProviderContainer& container, std::unique_ptr<WatchTimer> timer,
                                     std::function<void()> expire, QObject* parent)
    : QObject(parent), container_(container), timer_(std::move(timer)), expire_(std::move(expire)) {
  limitChanges_ = container_.listen(autoLogoutMinutesProvider, [this](const int*, const int&) { reset(); });
  if (container_.read(autoLogoutMinutesProvider) > 0) reset();
  QCoreApplication::instance()->installEventFilter(this);
}

InactivityWatcher::~InactivityWatcher() {
  // The application object can be gone before the watcher at shutdown, hence the null check.
  if (QCoreApplication* application = QCoreApplication::instance()) application->removeEventFilter(this);
  timer_->stop();
}

void InactivityWatcher::reset() {
  timer_->stop();
  const int minutes = container_.read(autoLogoutMinutesProvider);
  if (minutes <= 0) return;
  timer_->start(std::chrono::minutes(minutes), [this] {
    if (expire_) expire_();
  });
}

// Only observes: the base class answers false, so the event still reaches its receiver.
bool InactivityWatcher::eventFilter(QObject* watched, QEvent* event) {
  if (isActivity(event->type())) reset();
  return QObject::eventFilter(watched, event);
}

void watchInactivity(ProviderContainer& container, QObject* frame) { watchInactivity(container, frame, qtWatchTimer()); }

void watchInactivity(ProviderContainer& container, QObject* frame, std::unique_ptr<WatchTimer> timer) {
  // The frame is the sole owner; deleting it ends the countdown.
  new InactivityWatcher(
      container, std::move(timer),
      [&container] { std::ignore = signOutThroughAuth(container); }, frame);
}

}  // namespace vt
