#pragma once

#include <QDate>
#include <QString>
#include <QWidget>
#include <optional>

#include "features/rent/domain/rent.h"
#include "platform/async/future.h"
#include "platform/state/watcher.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace vt {

class AppPill;
class AppRouter;
class EmptyState;
class ErrorView;
class MonthStepper;
class PageHeader;

// The selected company's leases: the month's rent run, one card per active
// lease, the month's WR totals and the lease editor. While the first list
// loads the page says so; a first read that fails shows its error with a
// retry; a list once shown stays through later reloads and errors.
class RentScreen : public QWidget {
  Q_OBJECT

 public:
  RentScreen(ProviderContainer& container, AppRouter& router, QWidget* parent = nullptr);

 private:
  void build();
  void refresh();
  Future<void> run();
  Future<void> edit(std::optional<RentContract> contract);

  Watcher watcher_;
  QDate month_;
  QString shownKey_;
  PageHeader* header_ = nullptr;
  QPushButton* add_ = nullptr;
  MonthStepper* stepper_ = nullptr;
  QPushButton* run_ = nullptr;
  AppPill* posted_ = nullptr;
  QLabel* loading_ = nullptr;
  ErrorView* failed_ = nullptr;
  EmptyState* empty_ = nullptr;
  QVBoxLayout* list_ = nullptr;
};

}  // namespace vt
