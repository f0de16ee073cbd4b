#pragma once

#include <QWidget>

#include "platform/state/watcher.h"

class QVBoxLayout;

namespace vt {

class AppRouter;
class ComplianceCard;
class EmptyState;
class ErrorView;
class ExpiryCard;

// The home page of one company: what needs doing today, quick actions, the
// month's figures against last month, six months of revenue and expenses,
// stock, the book check, the recent invoices and the next deadlines, each
// leading to the screen where its matter is handled. Skeletons while a list
// is on its way, the error with a retry when one failed before its first
// list: never zeros that merely stand for data not read. No company: an
// empty state that leads to adding one.
class DashboardScreen : public QWidget {
  Q_OBJECT

 public:
  DashboardScreen(ProviderContainer& container, AppRouter& router, QWidget* parent = nullptr);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();
  void openCompliance();

  Watcher watcher_;
  AppRouter& router_;
  EmptyState* empty_ = nullptr;
  QWidget* loading_ = nullptr;
  ErrorView* failed_ = nullptr;
  QWidget* page_ = nullptr;
  QVBoxLayout* top_ = nullptr;
  ExpiryCard* expiry_ = nullptr;
  ComplianceCard* compliance_ = nullptr;
  QVBoxLayout* bottom_ = nullptr;
  int layoutWidth_ = -1;
};

}  // namespace vt
