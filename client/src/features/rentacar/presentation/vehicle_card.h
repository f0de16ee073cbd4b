#pragma once

#include <QWidget>

#include "features/rentacar/domain/fleet_status.h"
#include "platform/l10n/app_l10n.h"
#include "platform/state/provider.h"
#include "ui/app_card.h"

namespace vt {

// The gold of the desk: free and reserved cars, the open bars.
inline const QColor kDeskGold{0xE6, 0xB4, 0x22};

// A car's state as a rounded square with its pictogram.
class VehicleGlyph : public QWidget {
  Q_OBJECT

 public:
  explicit VehicleGlyph(VehicleState state, int size = 40, QWidget* parent = nullptr);

  VehicleState state() const { return state_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  VehicleState state_;
  int size_;
};

// One car of the fleet: its name, plate, price and state, the rental it is
// on or the next one, its equipment, the mileage warning and the action
// that fits its state. Compact on the dashboard; on the fleet board it also
// shows its book figures, "Reserve" and a menu for a free car. A tap outside
// the buttons opens the car's editor.
class VehicleCard : public AppCard {
  Q_OBJECT

 public:
  VehicleCard(ProviderContainer& container, const AppL10n& l10n, FleetStatus status, bool compact,
              QWidget* parent = nullptr);

  const FleetStatus& status() const { return status_; }

 private:
  void choose(const QString& value);

  ProviderContainer& container_;
  FleetStatus status_;
};

}  // namespace vt
