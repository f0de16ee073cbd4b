/*
 * Takes a new password twice, saves it through the repository and moves on to the home route.
 * Return leads from the first field to the second and from there to save(), which the button calls
 * too. save() shows input faults on the fields, while a failed request ends in a snack bar with
 * the form ready for another try. saving_ reaches the button's busy state only through refresh().
 */
#include "features/auth/presentation/new_password_screen.h"

#include <QAction>
#include <QTimer>
#include <QVBoxLayout>

#include "features/auth/auth_texts.h"
#include "features/auth/data/auth_repository.h"
#include "features/auth/presentation/auth_screen_parts.h"
#include "features/auth/presentation/widgets/auth_fields_theme.h"
#include "features/auth/presentation/widgets/auth_scaffold.h"
#include "features/companies/companies_module.h"
#include "navigation/app_router.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/inline_text.h"
#include "platform/utils/validators.h"
#include "ui/raised_button.h"
#include "ui/snack_bar.h"

namespace vt {

namespace {

constexpr AppIcon kPadlock{0xe897};
constexpr AppIcon kCheck{0xe5ca};

}  // namespace

NewPasswordScreen::NewPasswordScreen(ProviderContainer& container, AppRouter& router, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }), router_(router) {
  setObjectName(QStringLiteral("NewPasswordScreen"));
  scaffold_ = fillWithAuthScaffold(this, container);

  QVBoxLayout* fields = nullptr;
  QWidget* form = newAuthForm(fields);
  password_ = new AuthField(QStringLiteral("newPassword"), kPadlock, form);
  password_->makeSecret(true);
  repeat_ = new AuthField(QStringLiteral("repeatPassword"), kPadlock, form);
  repeat_->makeSecret(false);
  fields->addWidget(password_);
  fields->addWidget(repeat_);
  save_ = new RaisedButton3D(QString(), [this] { save(); }, kCheck);
  save_->setObjectName(QStringLiteral("savePassword"));
  scaffold_->body()->addWidget(form);
  scaffold_->body()->addSpacing(24);
  scaffold_->body()->addWidget(save_);

  // Only the first field's reveal action is connected. It sets both fields to the opposite of the
  // first one's state, so the two are shown or hidden together.
  connect(password_->revealAction(), &QAction::triggered, this,
          [this] { setPasswordsShown(!password_->isRevealed()); });
  connect(password_->input(), &QLineEdit::returnPressed, this, [this] { repeat_->setFocus(); });
  connect(repeat_->input(), &QLineEdit::returnPressed, this, [this] { save(); });
  QTimer::singleShot(0, password_, [this] { password_->setFocus(); });
  refresh();
}

void NewPasswordScreen::setPasswordsShown(bool shown) {
  password_->setRevealed(shown);
  repeat_->setRevealed(shown);
}

void NewPasswordScreen::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const QString newPassword =
      auth_texts::newPassword.in(l10n);
  scaffold_->setTitle(newPassword);
  scaffold_->setSubtitle(auth_texts::chooseNewPassword.in(l10n));
  password_->setLabel(newPassword);
  repeat_->setLabel(auth_texts::repeatThePassword.in(l10n));
  save_->setLabel(auth_texts::saveThePassword.in(l10n));
  save_->setBusy(saving_);
}

Future<void> NewPasswordScreen::save() {
  // Return in the second field can call this while a request is still running; the flag keeps a
  // second one from starting.
  if (saving_) co_return;
  ProviderContainer& container = watcher_.container();
  const AppL10n& l10n = *container.read(appL10nProvider);
  password_->setError(authValidators(container).password(password_->text()));
  // Compared as typed: a trailing blank is a different password.
  repeat_->setError(repeat_->text() == password_->text()
                        ? std::nullopt
                        : std::optional<QString>(auth_texts::thePasswordsDoNotMatch.in(l10n)));
  // Both checks have run by now, so a rejected password and a mismatch show at the same time. A
  // match has cleared the mismatch message of an earlier try.
  if (password_->error() || repeat_->error()) co_return;
  saving_ = true;
  refresh();
  try {
    std::shared_ptr<AuthRepository> repository = container.read(authRepositoryProvider);
    Future<void> updating = repository->updatePassword(password_->text());
    co_await updating;
    // A throw from the update skips this, so the recovery is not cleared by a failed try. It comes
    // before the navigation below because the redirect rule holds the user on this page until the
    // new password is set.
    repository->clearRecovery();
  } catch (...) {
    showSnackBar(this, authOrPlainErrorText(*container.read(appL10nProvider), std::current_exception()));
    saving_ = false;
    refresh();
    co_return;
  }
  // The page is left: saving stays set.
  const AppL10n& after = *container.read(appL10nProvider);
  // Uses texts read after the wait, as the language may have changed while the request ran.
  showSnackBar(this, auth_texts::passwordChanged.in(after));
  router_.go(routes::home.pathText());
}

}  // namespace vt
