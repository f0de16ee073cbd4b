/*
 * Fills the shell's set of hooks with the features' widgets and actions. The client frame and the
 * drawer menu are each built inside a plain holder widget, which is what the shell receives. Both
 * get the same kind of menu hooks, made from the shell's own callbacks plus a rail toggle.
 */
#include "app/shell_parts.h"

#include <QDateTime>
#include <QVBoxLayout>
#include <QWidget>

#include "features/auth/presentation/auth_controller.h"
#include "features/companies/presentation/client_frame.h"
#include "features/deadlines/domain/deadline_count.h"
#include "platform/state/state.h"
#include "ui/rail_toggle.h"

namespace vt {
namespace {

// The toggle's lambda holds a reference to the container, so the container has to outlive any use
// of these hooks.
ClientMenuHooks menuHooks(ProviderContainer& container, const ShellHooks& shell) {
  return {
      .openDrawer = shell.openDrawer,
      .closeDrawer = shell.closeDrawer,
      .openClientSearch = shell.openClientSearch,
      .makeRailToggle = [&container] { return new RailToggle(container); },
  };
}

// `content` in a holder of its own, without margins.
QWidget* held(QWidget* holder, QWidget* content) {
  // The layout makes the content fill the holder and follow its size; addWidget() also makes the
  // holder the content's parent.
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(content);
  return holder;
}

}  // namespace

ShellParts appShellParts() {
  return {
      .clientFrame =
          [](ProviderContainer& container, AppRouter& router, const ShellHooks& shell, const QString& location,
             QWidget* page) {
            auto* holder = new QWidget;
            auto* frame = new ClientFrame(container, router, menuHooks(container, shell), holder);
            held(holder, frame);
            frame->showPage(page, location);
            return holder;
          },
      .clientMenuDrawer =
          [](ProviderContainer& container, AppRouter& router, const ShellHooks& shell, const QString& location) {
            auto* holder = new QWidget;
            holder->setObjectName(QStringLiteral("clientMenuDrawerHolder"));
            // The drawer takes the location when it is constructed, while the frame above is told
            // it together with the page in showPage().
            return held(holder, new ClientMenuDrawer(container, router, menuHooks(container, shell), location, holder));
          },
      // Until the tax calendar and the payment agreements exist, nothing is
      // due.
      .upcomingDeadlines =
          [](Watcher&) {
            return countUpcomingDeadlines(QDateTime::currentDateTime(), {}, {},
                                          [](const QDate&, const FilingFlags&) { return QList<Deadline>(); });
          },
      .signOut = [](ProviderContainer& container) { container.notifier(authControllerProvider).signOut(); },
      .whileShown = {},
  };
}

}  // namespace vt
