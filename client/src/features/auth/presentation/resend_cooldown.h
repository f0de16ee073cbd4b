#pragma once

#include <QObject>
#include <chrono>

#include "platform/state/provider.h"

class QTimer;

namespace vt {

// The time between the ticks of the resend cooldown: one second. Tests
// override it with a long time and tick by hand.
extern const Provider<std::chrono::milliseconds> resendCooldownTickProvider;

// The wait before another sign-up code may be asked for: 30 seconds counted
// down once per tick. At most one timer counts; it stops at 0 and with its
// owner.
class ResendCooldown : public QObject {
  Q_OBJECT

 public:
  static constexpr int kSeconds = 30;

  ResendCooldown(std::chrono::milliseconds tick, QObject* parent);

  // Cancels a running count, then counts down from 30.
  void start();
  // One second less; the timer stops once the count reaches 0.
  void tick();
  int secondsLeft() const { return secondsLeft_; }
  bool isCounting() const;

 signals:
  void changed();

 private:
  QTimer* timer_ = nullptr;
  int secondsLeft_ = 0;
};

}  // namespace vt
