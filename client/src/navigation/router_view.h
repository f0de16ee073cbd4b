#pragma once

#include <QPointer>
#include <QStackedWidget>

#include "navigation/shell_frame.h"

namespace vt {

class AppRouter;
class ProviderContainer;

// The page host: shows the page of the router's current location, inside the
// shell frame for routes of the shell. Every new location (another path or
// another query) builds its screen afresh with its own arguments; the shell
// frame stays while the user moves between its routes.
class RouterView : public QStackedWidget {
 public:
  RouterView(ProviderContainer& container, AppRouter& router, QWidget* parent = nullptr);

  // The current location's page (inside the shell frame for shell routes).
  QWidget* currentPage() const { return page_; }
  ShellFrame* shellFrame() const { return shell_; }

 private:
  void sync();
  void showCurrent();
  // The builder's page; a page whose building fails says so instead.
  QWidget* buildPage(const PageBuilder& build, const RouteMatch& match);
  void replaceTopLevel(QWidget* widget);

  ProviderContainer& container_;
  AppRouter& router_;
  QPointer<QWidget> page_;
  QPointer<ShellFrame> shell_;
  // The location whose page is shown; empty before the first.
  QString shownLocation_;
  bool showing_ = false;
  bool again_ = false;
};

}  // namespace vt
