/*
 * Reads the flag from the preferences when built, false if none is stored, and writes it back on
 * each toggle.
 */
#include "platform/preferences/rail_state.h"

#include "platform/preferences/preferences_service.h"

namespace vt {
namespace {

const QString kRailCollapsed = QStringLiteral("rail_collapsed");

}  // namespace

bool RailCollapsed::build() { return ref().watch(sharedPreferencesProvider)->getBool(kRailCollapsed).value_or(false); }

void RailCollapsed::toggle() {
  // Comes first, because the line below stores the already flipped state().
  setState(!state());
  ref().read(sharedPreferencesProvider)->setBool(kRailCollapsed, state());
}

const NotifierProvider<RailCollapsed> railCollapsedProvider({.keepAlive = true});

}  // namespace vt
