/*
 * Collects an address and a password, hands them to the auth controller and shows how the command
 * went. submit() does not deal with failures itself: the controller's state changes, refresh()
 * takes the busy look from it, and a separate listener passes an error on to reactToError(). That
 * either opens the sign-up page's code step or shows a snack bar. The page keeps no loading flag
 * of its own; the controller's state is the one source for it.
 */
#include "features/auth/presentation/sign_in_screen.h"

#include <QAction>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "features/auth/auth_texts.h"
#include "features/auth/domain/auth_failure.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/auth/presentation/auth_error_message.h"
#include "features/auth/presentation/auth_screen_parts.h"
#include "features/auth/presentation/widgets/auth_fields_theme.h"
#include "features/auth/presentation/widgets/auth_scaffold.h"
#include "navigation/app_router.h"
#include "platform/config/app_config.h"
#include "platform/data/backend.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/inline_text.h"
#include "platform/utils/validators.h"
#include "ui/raised_button.h"
#include "ui/snack_bar.h"

namespace vt {

namespace {

constexpr AppIcon kAt{0xe0e6};
constexpr AppIcon kPadlock{0xe897};
constexpr AppIcon kLogin{0xea77};
constexpr AppIcon kAddPerson{0xe7fe};

}  // namespace

SignInScreen::SignInScreen(ProviderContainer& container, AppRouter& router, const std::optional<QString>& email,
                           QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }), router_(router) {
  setObjectName(QStringLiteral("SignInScreen"));
  scaffold_ = fillWithAuthScaffold(this, container);

  QVBoxLayout* fields = nullptr;
  QWidget* form = newAuthForm(fields);
  email_ = new AuthField(QStringLiteral("email"), kAt, form);
  email_->setText(email.value_or(QString()));
  password_ = new AuthField(QStringLiteral("password"), kPadlock, form);
  password_->makeSecret(true);
  fields->addWidget(email_);
  fields->addWidget(password_);

  forgot_ = authTextButton(QStringLiteral("forgotPassword"), nullptr);
  signIn_ = new RaisedButton3D(QString(), [this] { submit(); }, kLogin);
  signIn_->setObjectName(QStringLiteral("signIn"));
  demo_ = authTextButton(QStringLiteral("fillDemo"), nullptr);
  signUp_ = new RaisedButton3D(
      QString(), [this] { router_.goNamed(QStringLiteral("signUp")); }, kAddPerson, false, false);
  signUp_->setObjectName(QStringLiteral("signUp"));

  QVBoxLayout* body = scaffold_->body();
  body->addWidget(form);
  body->addWidget(forgot_, 0, Qt::AlignRight);
  body->addSpacing(12);
  body->addWidget(signIn_);
  body->addSpacing(8);
  body->addWidget(demo_, 0, Qt::AlignHCenter);
  body->addSpacing(12);
  body->addWidget(signUp_);

  // The password input is the context here, so the connection ends with the widget that is to get
  // the focus.
  connect(email_->input(), &QLineEdit::returnPressed, password_->input(), [this] { password_->setFocus(); });
  connect(password_->input(), &QLineEdit::returnPressed, this, [this] { submit(); });
  connect(password_->revealAction(), &QAction::triggered, this,
          [this] { password_->setRevealed(!password_->isRevealed()); });
  connect(forgot_, &QPushButton::clicked, this, [this] { openForgotPassword(); });
  connect(demo_, &QPushButton::clicked, this, [this] { fillDemoAccount(); });

  // Errors are handled here and not in refresh(), which also runs when the language changes and
  // would then repeat the message. The delayed call below takes its own copy of the error, since
  // `next` is only a reference passed to this callback.
  watcher_.listen(authControllerProvider, [this](const AsyncValue<void>*, const AsyncValue<void>& next) {
    if (!next.hasError()) return;
    // Reacts after the controller has finished notifying: the reaction may
    // replace this page.
    QTimer::singleShot(0, this, [this, error = next.error()] { reactToError(error); });
  });
  refresh();
}

void SignInScreen::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  // The state covers every command of the controller, so the page also looks busy during one that
  // submit() did not start, such as the resending of a code.
  const bool loading = watcher_.watch(authControllerProvider).isLoading();
  const bool local = watcher_.watch(backendProvider) == Backend::local;

  scaffold_->setTitle(auth_texts::welcomeBack.in(l10n));
  scaffold_->setSubtitle(auth_texts::pickUpWhereYouLeftOff.in(l10n));
  email_->setLabel(QStringLiteral("Email"));
  password_->setLabel(auth_texts::password.in(l10n));
  forgot_->setText(auth_texts::forgotYourPassword.in(l10n));
  signIn_->setLabel(auth_texts::signIn.in(l10n));
  demo_->setText(auth_texts::fillDemoAccount.in(l10n));
  signUp_->setLabel(auth_texts::noAccountCreateOne.in(l10n));

  // The demo account is offered only with the local backend.
  demo_->setVisible(local);
  signIn_->setBusy(loading);
  // These buttons lead away from the page or overwrite its fields, so they are shut while a
  // command runs. The casts give the list a single element type, as the buttons are of different
  // classes.
  for (QWidget* action : {static_cast<QWidget*>(forgot_), static_cast<QWidget*>(demo_),
                          static_cast<QWidget*>(signUp_)}) {
    action->setEnabled(!loading);
  }
}

Future<void> SignInScreen::submit() {
  ProviderContainer& container = watcher_.container();
  // Return in the password field gets here without the button, so this check keeps a second
  // command from starting while one runs.
  if (container.read(authControllerProvider).isLoading()) co_return;
  const Validators validators = authValidators(container);
  email_->setError(validators.email(email_->text()));
  password_->setError(validators.password(password_->text()));
  // Both fields have been checked by now, so a fault in each shows at the same time.
  if (email_->error() || password_->error()) co_return;
  Future<bool> signingIn = container.notifier(authControllerProvider).signIn(email_->text(), password_->text());
  // The result is not used: a success is followed by the redirect, and a failure reaches the
  // listener as the controller's error state.
  co_await signingIn;
}

void SignInScreen::reactToError(const std::exception_ptr& error) {
  // A page being replaced no longer answers.
  if (isHidden()) return;
  ProviderContainer& container = watcher_.container();
  if (isAuthFailure(error, AuthFailure::emailNotConfirmed)) {
    // One trimmed copy serves both the resend and the route, so the code step opens for the same
    // address the code is asked for.
    const QString email = email_->text().trimmed();
    // A new code goes out while the code step opens; its outcome shows there.
    container.notifier(authControllerProvider).resendSignUpCode(email);
    router_.goNamed(QStringLiteral("signUp"), {}, {{QStringLiteral("verify"), email}});
    return;
  }
  showSnackBar(this, authErrorMessage(*container.read(appL10nProvider), error));
}

void SignInScreen::openForgotPassword() {
  const QString email = email_->text().trimmed();
  // A field holding only blanks is empty after trimming, and the page then opens without an
  // `email` parameter. Otherwise the address typed so far is carried over to it.
  if (email.isEmpty()) {
    router_.goNamed(QStringLiteral("forgotPassword"));
  } else {
    router_.goNamed(QStringLiteral("forgotPassword"), {}, {{QStringLiteral("email"), email}});
  }
}

// Only fills the two fields, replacing what was typed; the user still has to submit them, and they
// go through the same checks as typed input.
void SignInScreen::fillDemoAccount() {
  email_->setText(AppConfig::demoEmail());
  password_->setText(AppConfig::demoPassword());
}

}  // namespace vt
