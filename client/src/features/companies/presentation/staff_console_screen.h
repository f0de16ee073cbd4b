#pragma once

#include <QWidget>

#include "platform/state/watcher.h"

class QLabel;
class QTabWidget;

namespace vt {

// The platform staff's console: the review of company applications and the
// review of fiscalisation requests, one tab each (the console takes both).
class StaffConsoleScreen : public QWidget {
 public:
  StaffConsoleScreen(ProviderContainer& container, QWidget* applicationsTab, QWidget* fiscalRequestsTab,
                     QWidget* parent = nullptr);

 private:
  void refresh();

  Watcher watcher_;
  QLabel* title_ = nullptr;
  QTabWidget* tabs_ = nullptr;
};

}  // namespace vt
