#pragma once

#include "platform/async/future.h"
#include "platform/state/notifier_provider.h"

namespace vt {

// This device's inactivity limit in minutes, 0 for never. A setting of the
// device, not of the account.
class AutoLogoutMinutes : public Notifier<int> {
 public:
  int build() override;
  // Every listener sees the new limit at once; then it is stored.
  Future<void> set(int minutes);
};

// Kept alive: every reader sees one value for the whole run.
extern const NotifierProvider<AutoLogoutMinutes> autoLogoutMinutesProvider;

}  // namespace vt
