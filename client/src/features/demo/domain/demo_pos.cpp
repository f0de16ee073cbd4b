/*
 * Builds the starter menu as items, each given an id that carries its menu position: position 2
 * becomes "i-menu-2".
 */
#include "features/demo/domain/demo_seed.h"
#include "features/pos/domain/starter_menu.h"

namespace vt {

QList<Item> DemoSeed::menuItems() {
  return StarterMenu::items([](int position) { return QStringLiteral("i-menu-%1").arg(position); });
}

}  // namespace vt
