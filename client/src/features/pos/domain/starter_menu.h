#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "features/items/domain/item.h"

namespace vt {

// The fixed café and restaurant menu that items can be made from.
struct StarterMenu {
  // One item per menu row that is not excluded, in menu order; `idFor` gets
  // the row's position counted from 0. Codes are "M" and the position from 1
  // in three digits at least; sale prices are net of 18 % VAT, to four
  // decimals.
  static QList<Item> items(const std::function<QString(int)>& idFor);
};

}  // namespace vt
