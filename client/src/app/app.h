#pragma once

#include <QMainWindow>
#include <memory>

#include "platform/state/watcher.h"
#include "ui/pdf_share.h"

namespace vt {

class AppRouter;
class RouterView;

// The root window: the router's page host, following the theme mode and the
// language; a change of either restyles and retranslates the whole window at
// once.
class MirovaldApp : public QMainWindow {
 public:
  explicit MirovaldApp(ProviderContainer& container, QWidget* parent = nullptr);

  RouterView* routerView() const { return routerView_; }

 private:
  void refresh();

  // Documents shared from any page save and print through this container.
  PdfShareScope shareScope_;
  Watcher watcher_;
  std::shared_ptr<AppRouter> router_;
  RouterView* routerView_ = nullptr;
  bool themeApplied_ = false;
};

}  // namespace vt
