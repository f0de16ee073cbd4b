#include "app/app.h"

#include <QApplication>

#include "app/go_router.h"
#include "app/session_windows.h"
#include "navigation/router_view.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/app_locale.h"
#include "platform/l10n/locale_controller.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/theme_mode_controller.h"
#include "ui/compact_dialogs.h"
#include "ui/fade_transition.h"
#include "ui/modal_backdrop.h"

namespace vt {

MirovaldApp::MirovaldApp(ProviderContainer& container, QWidget* parent)
    : QMainWindow(parent), shareScope_(container), watcher_(container, [this] { refresh(); }) {
  setObjectName(QStringLiteral("mirovaldApp"));
  ModalBackdrops::install();
  CompactDialogs::install();
  // The router is built once and never changes.
  router_ = watcher_.watch(goRouterProvider);
  routerView_ = new RouterView(container, *router_, this);
  setCentralWidget(routerView_);
  // The window's least size is its own, never the wide layout's: asked to
  // narrow, it narrows, and below the breakpoint its pages lay themselves
  // out compact, which fits a phone's width.
  setMinimumSize(360, 480);
  resize(1280, 800);
  closeWindowsWhenSessionEnds(container, this);
  refresh();
}

void MirovaldApp::refresh() {
  // The title is the product's name in every language.
  setWindowTitle(QStringLiteral("Vantorel"));
  const AppTheme& theme = AppTheme::forMode(watcher_.watch(themeModeControllerProvider));
  if (&theme != &AppTheme::current() || !themeApplied_) {
    if (themeApplied_) fadeFromSnapshot(this, std::chrono::milliseconds(200));
    AppTheme::apply(theme);
    themeApplied_ = true;
  }
  const auto& l10n = watcher_.watch(appL10nProvider);
  const QLocale locale = localeFor(l10n->localeName());
  QLocale::setDefault(locale);
  setLocale(locale);
}

}  // namespace vt
