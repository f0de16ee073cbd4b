/*
 * Counts seconds down with a repeating timer and emits changed() at the start and at each step, so
 * that listeners can read the new count.
 */
#include "features/auth/presentation/resend_cooldown.h"

#include <QTimer>

namespace vt {

const Provider<std::chrono::milliseconds> resendCooldownTickProvider(
    [](Ref&) { return std::chrono::milliseconds(std::chrono::seconds(1)); }, {.name = "resendCooldownTickProvider"});

ResendCooldown::ResendCooldown(std::chrono::milliseconds tick, QObject* parent) : QObject(parent) {
  timer_ = new QTimer(this);
  timer_->setInterval(tick);
  connect(timer_, &QTimer::timeout, this, &ResendCooldown::tick);
}

void ResendCooldown::start() {
  timer_->stop();
  secondsLeft_ = kSeconds;
  timer_->start();
  emit changed();
}

void ResendCooldown::tick() {
  if (secondsLeft_ > 0) {
    --secondsLeft_;
    emit changed();
  }
  // The 30th tick after start() takes the count from 1 to 0 and stops the timer; a further tick by
  // hand emits nothing.
  if (secondsLeft_ <= 0) timer_->stop();
}

bool ResendCooldown::isCounting() const { return timer_->isActive(); }

}  // namespace vt
