#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "platform/async/subscription.h"

namespace vt {

class ProviderContainer;
class WatchTimer;

// Signs the user out once the device has been idle for the limit of
// `autoLogoutMinutesProvider`. One filter over the whole application, since
// dialogs are windows of their own: key events, mouse presses, wheel turns
// and touches restart the countdown; moves and hovers do not. A change of the
// limit restarts it too (0 stops it). Expiry calls `expire` once; activity
// after a sign-out that failed starts a new countdown. Lives as long as its
// parent, the shell's frame.
class InactivityWatcher : public QObject {
  Q_OBJECT

 public:
  InactivityWatcher(ProviderContainer& container, std::unique_ptr<WatchTimer> timer, std::function<void()> expire,
                    QObject* parent = nullptr);
  ~InactivityWatcher() override;

  // Starts a full countdown, or none when the limit is 0.
  void reset();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ProviderContainer& container_;
  std::unique_ptr<WatchTimer> timer_;
  std::function<void()> expire_;
  Subscription limitChanges_;
};

// The watcher of a shell frame: expiry through the authentication
// controller's sign-out, on a Qt timer or on `timer`.
void watchInactivity(ProviderContainer& container, QObject* frame);
void watchInactivity(ProviderContainer& container, QObject* frame, std::unique_ptr<WatchTimer> timer);

}  // namespace vt
