/*
 * Keeps a stacked widget in step with the router. The constructor and every locationChanged signal
 * go through sync to showCurrent, which builds a page and puts it either straight into the stack
 * or into the shell frame. The stack holds one top-level widget at a time, so shell_ is cleared
 * whenever a page outside the shell takes that place.
 */
#include "navigation/router_view.h"

#include "navigation/app_router.h"
#include "navigation/router_log.h"
#include "platform/async/async_errors.h"
#include "ui/error_view.h"

namespace vt {

RouterView::RouterView(ProviderContainer& container, AppRouter& router, QWidget* parent)
    : QStackedWidget(parent), container_(container), router_(router) {
  setObjectName(QStringLiteral("routerView"));
  connect(&router_, &AppRouter::locationChanged, this, [this] { sync(); });
  sync();
}

void RouterView::sync() {
  // A page may navigate while it is being built; that location is shown
  // right after.
  if (showing_) {
    again_ = true;
    return;
  }
  showing_ = true;
  do {
    again_ = false;
    showCurrent();
  } while (again_);
  showing_ = false;
}

void RouterView::showCurrent() {
  // page_ turns null when its widget is destroyed, so the same location is then built again.
  if (page_ && router_.location() == shownLocation_) return;
  // Recorded before building: if the builder moves from /a to /b, the next round of sync compares
  // /b with /a and shows it.
  shownLocation_ = router_.location();
  if (!router_.match()) {
    RouteMatch unmatched;
    unmatched.location = router_.location();
    unmatched.matchedLocation = Location::parse(router_.location()).path;
    QWidget* page = buildPage(router_.routes().notFound, unmatched);
    shell_ = nullptr;
    replaceTopLevel(page);
    page_ = page;
    return;
  }
  // A copy, as the builder may navigate and change the router's match before showPage reads it.
  const RouteMatch match = *router_.match();
  QWidget* page = buildPage(match.route->build, match);
  if (match.inShell) {
    if (!shell_) {
      ShellFrame* shell = router_.routes().shell ? router_.routes().shell(container_, router_) : new PlainShellFrame;
      replaceTopLevel(shell);
      shell_ = shell;
    }
    shell_->showPage(page, match);
  } else {
    shell_ = nullptr;
    replaceTopLevel(page);
  }
  page_ = page;
}

QWidget* RouterView::buildPage(const PageBuilder& build, const RouteMatch& match) {
  try {
    return build(PageContext{container_, router_, match});
  } catch (...) {
    // Navigation runs inside Qt's signal handlers, which must not throw.
    const std::exception_ptr error = std::current_exception();
    qCWarning(routerLog) << "the page of" << match.location << "failed:" << errorMessage(error);
    auto* failed = new ErrorView(container_, error);
    failed->setObjectName(QStringLiteral("pageFailed"));
    return failed;
  }
}

void RouterView::replaceTopLevel(QWidget* widget) {
  // removeWidget leaves the old widget a child of this stack, so it still has to be hidden and
  // deleted.
  while (count() > 0) {
    QWidget* old = this->widget(0);
    removeWidget(old);
    old->hide();
    // Later: the old page may be the sender of the click that navigated.
    old->deleteLater();
  }
  addWidget(widget);
  setCurrentWidget(widget);
}

}  // namespace vt
