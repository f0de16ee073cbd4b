#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <optional>
#include <vector>

#include "features/assets/domain/fixed_asset.h"
#include "features/rentacar/domain/vehicle_rental.h"

namespace vt {

// The sizes of the fleet timeline, compact (the dashboard) or wide (the
// calendar tab), in logical pixels.
struct TimelineMeasures {
  int rowHeight = 0;
  int labelWidth = 0;
  int headerHeight = 0;
  int minDayWidth = 0;
  int maxDayWidth = 96;
  int barInset = 0;
  int barHeight = 0;

  static TimelineMeasures of(bool compact);
  // The offered width less the label column shared by the days, within
  // the smallest and largest day width.
  int dayWidth(int offered, int days) const;
};

// Columns of the window, counted from its first day: [first, first + count).
struct TimelineSpan {
  int first = 0;
  int count = 0;

  bool operator==(const TimelineSpan&) const = default;
};

// How a rental's bar is coloured.
enum class BarTone { overdue, out, reserved, closed };

namespace Timeline {

// The days of a window of `days` calendar days from `start`, each once
// whatever the clock does in between.
QList<QDate> days(const QDate& start, int days);
// The columns a rental's bar covers: from its pickup day through its return
// day (its due day before the return), cut to the window; none for a
// cancelled rental or one wholly outside.
std::optional<TimelineSpan> barOf(const VehicleRental& rental, const QDate& start, int days);
BarTone toneOf(const VehicleRental& rental, const QDateTime& now);
// A car in service through a day from today on: from today (or the window's
// start) through that day, cut to the window.
std::optional<TimelineSpan> serviceOf(const FixedAsset& car, const QDate& today, const QDate& start, int days);
// A free day of the car that a tap books: not before today, held by none of
// its reserved or open rentals (closed ones leave it free).
bool canBook(const QList<VehicleRental>& carRentals, const QDate& day, const QDate& today);
bool canBook(const std::vector<const VehicleRental*>& carRentals, const QDate& day, const QDate& today);

}  // namespace Timeline

}  // namespace vt
