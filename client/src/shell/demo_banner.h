#pragma once

#include "navigation/shell_frame.h"
#include "platform/state/watcher.h"

class QLabel;

namespace vt {

// The outermost frame of the signed-in pages. With the hosted backend it adds
// nothing; with the local backend a thin band above says that the data is
// for demonstration and lasts only while the program runs.
class DemoBar : public ShellFrame {
 public:
  DemoBar(ProviderContainer& container, ShellFrame* child, QWidget* parent = nullptr);

  void showPage(QWidget* page, const RouteMatch& match) override { child_->showPage(page, match); }
  QWidget* page() const override { return child_->page(); }
  ShellFrame* child() const { return child_; }

 private:
  void refresh();

  Watcher watcher_;
  ShellFrame* child_;
  QLabel* band_ = nullptr;
};

}  // namespace vt
