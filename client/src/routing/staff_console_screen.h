#pragma once

#include <QWidget>

#include "core/state/watcher.h"
#include "routing/route_table.h"

class QLabel;
class QTabWidget;

namespace vt {

// The platform staff's console: the review of company applications and the
// review of fiscalisation requests, one tab each.
class StaffConsoleScreen : public QWidget {
 public:
  explicit StaffConsoleScreen(const PageContext& page, QWidget* parent = nullptr);

 private:
  void refresh();

  Watcher watcher_;
  QLabel* title_ = nullptr;
  QTabWidget* tabs_ = nullptr;
};

}  // namespace vt
