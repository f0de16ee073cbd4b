#pragma once

#include <QMainWindow>

#include "core/state/watcher.h"

class QLabel;

namespace vt {

// The root window. It follows the theme mode and the language: a change of
// either restyles and retranslates the whole window at once.
class MirovaldApp : public QMainWindow {
 public:
  explicit MirovaldApp(ProviderContainer& container, QWidget* parent = nullptr);

 private:
  void refresh();

  Watcher watcher_;
  QLabel* placeholder_ = nullptr;
  bool themeApplied_ = false;
};

}  // namespace vt
