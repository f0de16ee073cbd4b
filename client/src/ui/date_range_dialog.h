#pragma once

#include <QDate>
#include <QDialog>
#include <optional>

#include "platform/async/future.h"
#include "platform/l10n/app_l10n.h"

class QCalendarWidget;
class QLabel;
class QPushButton;

namespace vt {

// A range of whole days, both ends included.
struct DateRange {
  QDate from;
  QDate to;

  bool operator==(const DateRange&) const = default;
};

// Two calendars side by side, the first day and the last day of a range,
// each limited to the selectable days; the days between are marked on both
// and the range is written under them as it stands. A first day after the
// last day moves the last day onto it, and the other way round. Enter
// confirms, Escape cancels; the calendars take the arrow keys.
class DateRangeDialog : public QDialog {
  Q_OBJECT

 public:
  DateRangeDialog(const AppL10n& l10n, const QDate& first, const QDate& last, const DateRange& initial,
                  QWidget* parent = nullptr);

  DateRange range() const { return range_; }
  QCalendarWidget* fromCalendar() const { return from_; }
  QCalendarWidget* toCalendar() const { return to_; }
  QPushButton* confirmButton() const { return confirm_; }

 private:
  void setRange(const DateRange& range);
  void mark(const DateRange& previous);

  QCalendarWidget* from_ = nullptr;
  QCalendarWidget* to_ = nullptr;
  QLabel* shown_ = nullptr;
  QPushButton* confirm_ = nullptr;
  DateRange range_;
};

// Asks for a range between `first` and `last`, starting at `initial` (held
// inside those bounds); answers the confirmed range, or none when the user
// cancelled.
Future<std::optional<DateRange>> pickDateRange(QWidget* parent, const AppL10n& l10n, const QDate& first,
                                               const QDate& last, const DateRange& initial);

}  // namespace vt
