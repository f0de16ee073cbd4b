#pragma once

#include <QList>
#include <QWidget>

#include "features/workspace/workspace_menus.h"
#include "platform/state/watcher.h"

class QLabel;
class QTabWidget;

namespace vt {

// The platform staff's console: one tab for each the modules add (the review
// of company applications, of fiscalisation requests), in their order.
class StaffConsoleScreen : public QWidget {
 public:
  StaffConsoleScreen(const PageContext& page, QList<StaffConsoleTab> tabs, QWidget* parent = nullptr);

 private:
  void refresh();

  Watcher watcher_;
  QList<StaffConsoleTab> shown_;
  QLabel* title_ = nullptr;
  QTabWidget* tabs_ = nullptr;
};

}  // namespace vt
