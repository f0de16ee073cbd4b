/*
 * Draws a round button with the user's initials and opens a menu under it with the user's name and
 * email, the settings and signing out. refresh() keeps the initials and tooltip in step with the
 * current user, and paintEvent draws from what it stored. The menu is built anew at each opening,
 * so it shows the user and language of that moment.
 */
#include "shell/account_menu.h"

#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>
#include <QWidgetAction>

#include "features/auth/domain/current_user.h"
#include "features/settings/settings_module.h"
#include "navigation/app_router.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/inline_text.h"
#include "platform/theme/app_theme.h"
#include "ui/text_label.h"

namespace vt {

AccountMenu::AccountMenu(ProviderContainer& container, AppRouter& router,
                         std::function<void(ProviderContainer&)> signOut, QWidget* parent)
    : QAbstractButton(parent), watcher_(container, [this] { refresh(); }), router_(router), signOut_(std::move(signOut)) {
  setObjectName(QStringLiteral("accountMenu"));
  setFixedSize(sizeHint());
  setCursor(Qt::PointingHandCursor);
  connect(this, &QAbstractButton::clicked, this, [this] { openMenu(); });
  refresh();
}

// Without a user the button shows "?" and has no tooltip. The initials are painted rather than
// held by a label, so update() has to ask for a repaint.
void AccountMenu::refresh() {
  const std::optional<AppUser>& user = watcher_.watch(currentUserProvider);
  initials_ = user ? user->initials() : QStringLiteral("?");
  setToolTip(user ? user->email : QString());
  update();
}

void AccountMenu::openMenu() {
  const AppL10n& l10n = *watcher_.container().read(appL10nProvider);
  const std::optional<AppUser> user = watcher_.container().read(currentUserProvider);
  // The previous menu stays allocated after closing and goes only here. deleteLater leaves it
  // intact until control returns to the event loop, in case it is still handling an event.
  if (menu_) menu_->deleteLater();
  menu_ = new QMenu(this);
  menu_->setObjectName(QStringLiteral("accountMenuEntries"));
  menu_->setAttribute(Qt::WA_DeleteOnClose, false);

  // The header: who is signed in, not a choice.
  auto* header = new QWidget(menu_);
  auto* column = new QVBoxLayout(header);
  column->setContentsMargins(16, 8, 16, 8);
  column->setSpacing(2);
  auto* name = makeLabel(user ? user->name : QString(), TextRole::titleSmall, header);
  name->setObjectName(QStringLiteral("accountName"));
  auto* email = makeLabel(user ? user->email : QString(), TextRole::bodySmall, header);
  email->setObjectName(QStringLiteral("accountEmail"));
  column->addWidget(name);
  column->addWidget(email);
  // A menu holds actions, not widgets, so the header is wrapped in one; disabled, it cannot be
  // chosen.
  auto* headerAction = new QWidgetAction(menu_);
  headerAction->setDefaultWidget(header);
  headerAction->setEnabled(false);
  menu_->addAction(headerAction);
  menu_->addSeparator();

  QAction* settings = menu_->addAction(tr3(l10n, "Settings", "Cilësimet", "Podešavanja"));
  settings->setObjectName(QStringLiteral("settings"));
  connect(settings, &QAction::triggered, this, [this] { router_.goNamed(routes::settings); });
  QAction* signOut = menu_->addAction(tr3(l10n, "Sign out", "Dil", "Odjavi se"));
  signOut->setObjectName(QStringLiteral("signOut"));
  connect(signOut, &QAction::triggered, this, [this] {
    // The callback may be empty, and calling an empty std::function throws.
    if (signOut_) signOut_(watcher_.container());
  });
  // Lines up the right edges of menu and button: with a button 40 wide and a menu 200 wide, x is
  // -160. The width is known only once the entries are in. popup returns at once, so the menu has
  // to outlive this method.
  menu_->popup(mapToGlobal(QPoint(width() - menu_->sizeHint().width(), 48)));
}

// The disc is filled without a pen to have no outline; the pen must be set again before the text,
// which would otherwise not show.
void AccountMenu::paintEvent(QPaintEvent*) {
  const AppTheme& theme = AppTheme::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(theme.colors().secondaryContainer);
  painter.drawEllipse(QRectF(rect()));
  painter.setFont(theme.text(TextRole::labelMedium).font);
  painter.setPen(theme.colors().onSecondaryContainer);
  painter.drawText(rect(), Qt::AlignCenter, initials_);
}

}  // namespace vt
