#include "app/app.h"

#include <QApplication>
#include <QLabel>

#include "core/l10n/app_l10n_provider.h"
#include "core/l10n/app_locale.h"
#include "core/l10n/locale_controller.h"
#include "core/theme/theme_mode_controller.h"
#include "core/theme/app_theme.h"
#include "core/widgets/fade_transition.h"

namespace vt {

MirovaldApp::MirovaldApp(ProviderContainer& container, QWidget* parent)
    : QMainWindow(parent), watcher_(container, [this] { refresh(); }) {
  setObjectName(QStringLiteral("mirovaldApp"));
  placeholder_ = new QLabel(QStringLiteral("Vantorel"), this);
  placeholder_->setObjectName(QStringLiteral("brandPlaceholder"));
  placeholder_->setAlignment(Qt::AlignCenter);
  QFont font = placeholder_->font();
  font.setPointSize(28);
  font.setBold(true);
  placeholder_->setFont(font);
  setCentralWidget(placeholder_);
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
