#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QScrollArea>
#include <memory>

#include "features/rentacar/domain/fleet_status.h"
#include "features/rentacar/domain/timeline_layout.h"
#include "platform/l10n/app_l10n.h"
#include "platform/state/provider.h"

namespace vt {

// The fleet over days: a row per car, a column per calendar day, a bar per
// rental and a block for a car in service, painted in one view whose label
// column scrolls sideways with the grid. A free day books its car; a bar
// opens its rental, or the contract of a finished one.
class RentTimeline : public QScrollArea {
  Q_OBJECT

 public:
  RentTimeline(ProviderContainer& container, bool compact, QWidget* parent = nullptr);

  // `now` stands for the clock for the whole picture.
  void setFleet(std::shared_ptr<const AppL10n> l10n, QList<FleetStatus> cars, const QList<VehicleRental>& rentals,
                QDate start, int days, QDateTime now);

  // What lies under a point of the painted grid.
  struct Hit {
    enum class Kind { none, day, bar } kind = Kind::none;
    int row = -1;
    QDate day{};
    const VehicleRental* rental = nullptr;
  };
  Hit hitAt(QPoint at) const;
  // Acts as a tap there would.
  void tap(QPoint at);
  // Where day `column` of car `row` is drawn, in the grid's coordinates.
  QRect cellRect(int row, int column) const;
  // The bar of a rental; empty when none is drawn.
  QRect barRect(const QString& rentalId) const;
  int dayWidth() const { return dayWidth_; }
  QWidget* grid() const { return widget(); }
  const TimelineMeasures& measures() const { return measures_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  class Grid;
  struct Bar {
    const VehicleRental* rental;
    QRect area;
    BarTone tone;
  };
  struct Row {
    FixedAsset car;
    QList<VehicleRental> rentals;
    QList<Bar> bars;
    std::optional<QRect> service;
  };

  void relayout();
  QString tooltipAt(QPoint at) const;

  ProviderContainer& container_;
  TimelineMeasures measures_;
  bool compact_;
  std::shared_ptr<const AppL10n> l10n_;
  QList<Row> rows_;
  QDate start_;
  int days_ = 14;
  QDateTime now_;
  int dayWidth_ = 0;
  Grid* grid_ = nullptr;
};

}  // namespace vt
