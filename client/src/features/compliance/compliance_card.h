#pragma once

#include <QWidget>

#include "platform/state/watcher.h"

class QLabel;
class QVBoxLayout;

namespace vt {

class AppPill;
class AppRouter;
class ErrorView;
class SectionTitle;

// The book check of the selected company: a title with the number of
// findings and counters by severity, then one card per finding (its message,
// the law it breaks; a tap opens the screen that fixes it), at most `limit`
// of them, or one card saying nothing was found. The checks run again on
// every change of the company's lists. While a list is on its way the card
// shows skeletons and no verdict; a list that failed before its first value
// shows the error with a retry. No company: the card is hidden.
class ComplianceCard : public QWidget {
  Q_OBJECT

 public:
  ComplianceCard(ProviderContainer& container, AppRouter& router, int limit, QWidget* parent = nullptr);

 private:
  void refresh();

  Watcher watcher_;
  AppRouter& router_;
  int limit_;
  SectionTitle* title_ = nullptr;
  AppPill* errors_ = nullptr;
  AppPill* warnings_ = nullptr;
  AppPill* notes_ = nullptr;
  QWidget* loading_ = nullptr;
  ErrorView* failed_ = nullptr;
  QVBoxLayout* list_ = nullptr;
};

}  // namespace vt
