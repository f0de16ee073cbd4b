#pragma once

#include <QDate>
#include <QWidget>

#include "features/assets/domain/fixed_asset.h"
#include "platform/state/watcher.h"

class QLabel;
class QPushButton;

namespace vt {

class DeskGate;
class EmptyState;
class RentTimeline;

// The calendar tab: the fleet by title over a window of 14, 21 or 35 days
// that starts two days before today and moves by weeks, with its legend.
class RentCalendar : public QWidget {
  Q_OBJECT

 public:
  explicit RentCalendar(ProviderContainer& container, QWidget* parent = nullptr);

  QDate start() const { return start_; }
  int span() const { return span_; }
  RentTimeline* timeline() const { return timeline_; }

 private:
  void refresh();
  void name();
  void setWindow(QDate start, int span);

  Watcher watcher_;
  QDate start_;
  int span_ = 21;
  // The cars of the lists last read, by title.
  QList<FixedAsset> cars_;
  bool read_ = false;
  DeskGate* gate_ = nullptr;
  EmptyState* empty_ = nullptr;
  QWidget* body_ = nullptr;
  QPushButton* today_ = nullptr;
  QLabel* range_ = nullptr;
  QList<QPushButton*> spans_;
  QList<QLabel*> legend_;
  QLabel* hint_ = nullptr;
  RentTimeline* timeline_ = nullptr;
};

}  // namespace vt
