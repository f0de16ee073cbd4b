#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QPen>
#include <QPixmap>
#include <QList>
#include <QScrollArea>
#include <array>
#include <memory>

class QPainter;

#include "features/assets/domain/fixed_asset.h"
#include "features/rentacar/data/rental_days.h"
#include "features/rentacar/domain/timeline_layout.h"
#include "platform/l10n/app_l10n.h"
#include "platform/state/provider.h"
#include "ui/elided_line.h"

namespace vt {

// The fleet over days: a row per car, a column per calendar day, a bar per
// rental and a block for a car in service, painted in one view whose label
// column scrolls sideways with the grid (the compact one shows fewer days
// on a narrow window instead). A free day books its car; a bar
// opens its rental, or the contract of a finished one.
class RentTimeline : public QScrollArea {
  Q_OBJECT

 public:
  RentTimeline(ProviderContainer& container, bool compact, QWidget* parent = nullptr);

  // The cars in their rows and the rentals to draw over them in a window of
  // `days` calendar days from `start`; `now` stands for the clock for the
  // whole picture.
  void setFleet(std::shared_ptr<const AppL10n> l10n, QList<FixedAsset> cars,
                std::shared_ptr<const RentalDays> rentals, QDate start, int days, QDateTime now);
  // Moves the window; only the rentals with a day in it are drawn, tapped
  // or in the way of a booking there.
  void setWindow(QDate start, int days);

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
  struct Laid {
    std::array<ElidedLine, 2> lines;
  };
  struct Bar {
    const VehicleRental* rental;
    QRect area;
    BarTone tone;
  };
  struct Row {
    FixedAsset car;
    std::vector<const VehicleRental*> rentals;
    QList<Bar> bars;
    std::optional<QRect> service;
    // The label's two lines.
    mutable std::array<ElidedLine, 2> label;
  };

  // A rounded bar; its ends come from pictures drawn once per look.
  void drawBar(QPainter& painter, const QRect& area, const QColor& fill, const std::optional<QPen>& outline) const;
  void relayout();
  QString tooltipAt(QPoint at) const;

  ProviderContainer& container_;
  TimelineMeasures measures_;
  bool compact_;
  std::shared_ptr<const AppL10n> l10n_;
  std::shared_ptr<const RentalDays> rentals_;
  QList<Row> rows_;
  QDate start_;
  int days_ = 14;
  // The days drawn: all of them, but on the compact timeline those that fit
  // at the least day width (a week at least), so that it does not scroll
  // sideways inside its card.
  int shownDays_ = 14;
  QDateTime now_;
  int dayWidth_ = 0;
  Grid* grid_ = nullptr;
  // Texts laid out by earlier frames: the day headers by day, the bars'
  // labels by rental. Both go with the next fleet.
  mutable QHash<qint64, Laid> headers_;
  mutable QHash<const VehicleRental*, Laid> barTexts_;
  struct EndsKey {
    QRgb fill;
    QRgb outline;
    qreal outlineWidth;
    int height;
    qreal ratio;
    bool operator==(const EndsKey&) const = default;
    friend size_t qHash(const EndsKey& key, size_t seed = 0) {
      return qHashMulti(seed, key.fill, key.outline, key.outlineWidth, key.height, key.ratio);
    }
  };
  mutable QHash<EndsKey, QPixmap> barEnds_;
};

}  // namespace vt
