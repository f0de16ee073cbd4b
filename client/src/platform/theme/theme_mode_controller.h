#pragma once

#include "platform/async/future.h"
#include "platform/state/notifier_provider.h"
#include "platform/theme/theme_mode.h"

namespace vt {

// The light, dark or system look: the stored choice, else dark.
class ThemeModeController : public Notifier<ThemeMode> {
 public:
  ThemeMode build() override;
  // Switches at once, then stores the choice.
  Future<void> set(ThemeMode mode);
};

extern const NotifierProvider<ThemeModeController> themeModeControllerProvider;

}  // namespace vt
