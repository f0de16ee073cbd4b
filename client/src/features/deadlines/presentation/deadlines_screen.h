#pragma once

#include <QDate>
#include <QSet>
#include <QWidget>
#include <optional>

#include "platform/state/watcher.h"

class QLabel;
class QVBoxLayout;

namespace vt {

class ErrorView;
class MonthStepper;
class PageHeader;

// What the selected company owes the tax office month by month: the month's
// instalments, then its calendar deadlines with ticks kept on this device
// per company, then the agreements. The month waits for the employees,
// leases and agreements: loading until they arrive, the error with a retry
// when one fails before its first list, the last list after a later failure.
class DeadlinesScreen : public QWidget {
  Q_OBJECT

 public:
  explicit DeadlinesScreen(ProviderContainer& container, QWidget* parent = nullptr);

 private:
  void refresh();
  void tick(const QString& key, bool ticked);

  Watcher watcher_;
  QDate month_;
  QSet<QString> ticks_;
  std::optional<QString> ticksOf_;
  PageHeader* header_ = nullptr;
  MonthStepper* stepper_ = nullptr;
  QLabel* help_ = nullptr;
  QWidget* loading_ = nullptr;
  ErrorView* failed_ = nullptr;
  QVBoxLayout* list_ = nullptr;
};

}  // namespace vt
