#pragma once

#include <QWidget>

#include "core/state/watcher.h"

class QLabel;
class QPushButton;

namespace vt {

class AppRouter;

// The page for a location that matches no route; its button leads to "/".
class NotFoundScreen : public QWidget {
 public:
  NotFoundScreen(ProviderContainer& container, AppRouter& router, QWidget* parent = nullptr);

 private:
  void refresh();

  Watcher watcher_;
  QLabel* title_ = nullptr;
  QLabel* message_ = nullptr;
  QPushButton* back_ = nullptr;
};

}  // namespace vt
