#pragma once

#include <QWidget>
#include <optional>

#include "platform/async/future.h"
#include "platform/state/watcher.h"

namespace vt {

class AppRouter;
class EmptyState;

// The passage to the office's own company: finds or creates it, selects it
// and goes on to the client view. Shows a placeholder meanwhile, or why the
// company could not be opened.
class MyBusinessScreen : public QWidget {
  Q_OBJECT

 public:
  MyBusinessScreen(ProviderContainer& container, AppRouter& router, QWidget* parent = nullptr);

 private:
  void refresh();
  Future<void> open();

  Watcher watcher_;
  AppRouter& router_;
  bool opening_ = false;
  std::optional<QString> error_;
  QWidget* placeholder_ = nullptr;
  EmptyState* failed_ = nullptr;
};

}  // namespace vt
