#include "app/app.h"

#include <QApplication>

#include "core/l10n/app_l10n_provider.h"
#include "core/l10n/app_locale.h"
#include "core/l10n/locale_controller.h"
#include "core/theme/theme_mode_controller.h"
#include "core/theme/app_theme.h"
#include "core/widgets/fade_transition.h"
#include "routing/app_router.h"
#include "routing/router_view.h"

namespace vt {

MirovaldApp::MirovaldApp(ProviderContainer& container, QWidget* parent)
    : QMainWindow(parent), watcher_(container, [this] { refresh(); }) {
  setObjectName(QStringLiteral("mirovaldApp"));
  // The router is built once and never changes.
  router_ = watcher_.watch(goRouterProvider);
  routerView_ = new RouterView(container, *router_, this);
  setCentralWidget(routerView_);
  resize(1280, 800);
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
