#pragma once

#include "platform/state/notifier_provider.h"

namespace vt {

// Whether the wide side menu is shown as a narrow icon rail; kept on the
// device under "rail_collapsed".
class RailCollapsed : public Notifier<bool> {
 public:
  bool build() override;
  // Flips the state and stores it without waiting for the save.
  void toggle();
};

extern const NotifierProvider<RailCollapsed> railCollapsedProvider;

}  // namespace vt
