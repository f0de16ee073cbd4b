#pragma once

#include <QWidget>

#include "features/rentacar/domain/fleet_summary.h"
#include "platform/l10n/app_l10n.h"

class QGridLayout;

namespace vt {

class StatTile;

// Six figures of the fleet and the month's takings as tiles: one row of six,
// or rows of three or of two, as many a row as show their texts whole.
class RentSummaryStrip : public QWidget {
  Q_OBJECT

 public:
  explicit RentSummaryStrip(QWidget* parent = nullptr);

  void setSummary(const AppL10n& l10n, const FleetSummary& summary);
  StatTile* tile(int index) const { return tiles_[index]; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  int columnsFor(int width) const;
  void arrange();

  StatTile* tiles_[6] = {};
  QGridLayout* grid_ = nullptr;
  int perRow_ = 0;
};

}  // namespace vt
