#pragma once

#include <QWidget>

#include "platform/state/watcher.h"

class QPushButton;

namespace vt {

class AppRouter;
class EmptyState;

// The page for a location that matches no route; its button leads to "/".
class NotFoundScreen : public QWidget {
 public:
  NotFoundScreen(ProviderContainer& container, AppRouter& router, QWidget* parent = nullptr);

 private:
  void refresh();

  Watcher watcher_;
  EmptyState* empty_ = nullptr;
  QPushButton* back_ = nullptr;
};

}  // namespace vt
