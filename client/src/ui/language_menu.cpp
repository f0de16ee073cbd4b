/*
 * Builds a tool button with a menu of languages and keeps both in step with the current locale.
 * Choosing an entry only sets the locale controller; the button's text, icon, tooltip and ticks
 * are set in refresh(), from the state read through the watcher.
 */
#include "ui/language_menu.h"

#include <QMenu>

#include "platform/l10n/locale_controller.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/theme_mode_controller.h"
#include "ui/app_icon.h"

namespace vt {
namespace {

struct Language {
  const char* code;
  const char* name;
};
constexpr Language kLanguages[] = {{"sq", "Shqip"}, {"en", "English"}, {"sr", "Srpski"}};

}  // namespace

LanguageMenu::LanguageMenu(ProviderContainer& container, QWidget* parent)
    : QToolButton(parent), watcher_(container, [this] { refresh(); }) {
  setObjectName(QStringLiteral("languageMenu"));
  setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  setPopupMode(QToolButton::InstantPopup);
  setIconSize(QSize(18, 18));
  setCursor(Qt::PointingHandCursor);
  menu_ = new QMenu(this);
  menu_->setObjectName(QStringLiteral("languageMenuEntries"));
  for (const Language& language : kLanguages) {
    QAction* action = menu_->addAction(QString::fromUtf8(language.name));
    action->setCheckable(true);
    action->setData(QString::fromLatin1(language.code));
    connect(action, &QAction::triggered, this, [this, code = QString::fromLatin1(language.code)] {
      watcher_.container().notifier(localeControllerProvider).set(code);
    });
  }
  setMenu(menu_);
  // Must come after the menu is filled, since it walks the entries.
  refresh();
}

void LanguageMenu::refresh() {
  const QString current = watcher_.watch(localeControllerProvider);
  setText(current.toUpper());
  setIcon(AppIcon{0xe894}.toIcon(18, AppTheme::forMode(watcher_.watch(themeModeControllerProvider)).muted()));
  for (QAction* action : menu_->actions()) {
    // With "en" current, only the English entry is ticked and names the tooltip; a code without an
    // entry leaves none ticked and the tooltip unchanged.
    const bool isCurrent = action->data().toString() == current;
    action->setChecked(isCurrent);
    if (isCurrent) setToolTip(action->text());
  }
}

}  // namespace vt
