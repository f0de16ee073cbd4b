#pragma once

#include <QWidget>
#include <functional>

#include "platform/state/watcher.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace vt {

class DeskGate;
class EmptyState;
class RentSummaryStrip;
class RentTimeline;

// The desk's morning view: the band of cars not back on time, the summary
// strip, two weeks of the fleet from yesterday, and the cars due today
// (overdue, handovers, returns) followed by the free ones.
class RentDashboard : public QWidget {
  Q_OBJECT

 public:
  RentDashboard(ProviderContainer& container, std::function<void()> onOpenCalendar, QWidget* parent = nullptr);

 private:
  void refresh();

  Watcher watcher_;
  DeskGate* gate_ = nullptr;
  QWidget* band_ = nullptr;
  QLabel* bandText_ = nullptr;
  RentSummaryStrip* strip_ = nullptr;
  EmptyState* empty_ = nullptr;
  QWidget* calendarCard_ = nullptr;
  QLabel* calendarTitle_ = nullptr;
  QPushButton* more_ = nullptr;
  RentTimeline* timeline_ = nullptr;
  QWidget* groups_ = nullptr;
  QVBoxLayout* groupsColumn_ = nullptr;
};

// The fleet tab: every car as a card, in one to three columns after the
// window's width.
class FleetBoard : public QWidget {
  Q_OBJECT

 public:
  explicit FleetBoard(ProviderContainer& container, QWidget* parent = nullptr);

  // 3 from 1500 logical pixels, 2 from 980, else 1.
  static int columnsFor(int windowWidth);
  int columns() const { return columns_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();
  void place();

  Watcher watcher_;
  DeskGate* gate_ = nullptr;
  EmptyState* empty_ = nullptr;
  QWidget* board_ = nullptr;
  QList<QWidget*> cards_;
  int columns_ = 0;
};

}  // namespace vt
