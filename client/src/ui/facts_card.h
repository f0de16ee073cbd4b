#pragma once

#include <QList>
#include <QString>
#include <utility>

#include "ui/app_card.h"

namespace vt {

// A card of facts: an optional title, then one line per (label, value)
// pair, the label in a column 150 wide and the value selectable ("–" when
// empty).
class FactsCard : public AppCard {
  Q_OBJECT

 public:
  FactsCard(const QString& title, const QList<std::pair<QString, QString>>& facts, QWidget* parent = nullptr);
};

}  // namespace vt
