/*
 * Runs account creation on one widget that holds two stacked forms, and pendingEmail_ decides
 * which is visible: empty means the details, an address means the code. submit(), verify() and
 * resend() are coroutines that pass the typed values to the auth controller. They show no
 * controller failure themselves; the listener set up in the constructor picks it up and
 * reactToError() words it. refresh() rewrites visibility, texts and busy states from the current
 * state, and runs again when a watched provider or the cooldown changes. It touches the widgets of
 * both forms, so both must be built before its first call.
 */
#include "features/auth/presentation/sign_up_screen.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include "features/auth/auth_texts.h"
#include "features/auth/domain/auth_failure.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/auth/presentation/auth_error_message.h"
#include "features/auth/presentation/auth_screen_parts.h"
#include "features/auth/presentation/resend_cooldown.h"
#include "features/auth/presentation/widgets/auth_fields_theme.h"
#include "features/auth/presentation/widgets/auth_scaffold.h"
#include "navigation/app_router.h"
#include "platform/config/app_config.h"
#include "platform/data/backend.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/inline_text.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/mono_text_style.h"
#include "platform/utils/validators.h"
#include "ui/raised_button.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {

namespace {

constexpr AppIcon kPerson{0xe7fd};
constexpr AppIcon kAt{0xe0e6};
constexpr AppIcon kPhone{0xe0cd};
constexpr AppIcon kPadlock{0xe897};
constexpr AppIcon kArrowForward{0xe5c8};
constexpr AppIcon kLogin{0xea77};
constexpr AppIcon kCheck{0xe5ca};
// The validator pattern in buildCodeStep() repeats this number as {0,6}, so the two must change
// together.
constexpr int kCodeLength = 6;

// The message for a code that verify() turns down for its length, before the controller is asked.
QString codeNotRight(const AppL10n& l10n) {
  return auth_texts::wrongCode.in(l10n);
}

}  // namespace

// The order matters: the cooldown and both steps exist before refresh() reads them, and the
// listener is in place before the user can start a request.
SignUpScreen::SignUpScreen(ProviderContainer& container, AppRouter& router, const std::optional<QString>& verify,
                           QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }), router_(router) {
  setObjectName(QStringLiteral("SignUpScreen"));
  scaffold_ = fillWithAuthScaffold(this, container);
  cooldown_ = new ResendCooldown(container.read(resendCooldownTickProvider), this);
  connect(cooldown_, &ResendCooldown::changed, this, [this] { refresh(); });

  details_ = buildDetailsStep();
  codeStep_ = buildCodeStep();
  scaffold_->body()->addWidget(details_);
  scaffold_->body()->addWidget(codeStep_);

  watcher_.listen(authControllerProvider, [this](const AsyncValue<void>*, const AsyncValue<void>& next) {
    // Loading and success states pass through here too and are ignored; refresh() shows loading
    // through its own watch.
    if (!next.hasError()) return;
    // After the controller has finished notifying: the reaction may replace
    // this page.
    QTimer::singleShot(0, this, [this, error = next.error()] { reactToError(error); });
  });

  // A missing address and one of blanks only both end up empty here, which leaves the page on the
  // details step.
  const QString address = verify.value_or(QString()).trimmed();
  if (!address.isEmpty()) {
    pendingEmail_ = address;
    cooldown_->start();
  }
  refresh();
}

// Builds the form for the first step with empty labels; refresh() fills them in the active
// language. Return walks from name to e-mail to phone to password and submits from the last one.
QWidget* SignUpScreen::buildDetailsStep() {
  auto* step = new QWidget;
  QVBoxLayout* rows = plainColumn(step);
  QVBoxLayout* fields = nullptr;
  QWidget* form = newAuthForm(fields, step);
  name_ = new AuthField(QStringLiteral("name"), kPerson, form);
  email_ = new AuthField(QStringLiteral("email"), kAt, form);
  phone_ = new AuthField(QStringLiteral("phone"), kPhone, form);
  phone_->input()->setPlaceholderText(QStringLiteral("+383 4x xxx xxx"));
  password_ = new AuthField(QStringLiteral("password"), kPadlock, form);
  // Masks the input without adding an eye action.
  password_->makeSecret(false);
  for (AuthField* field : {name_, email_, phone_, password_}) fields->addWidget(field);

  create_ = new RaisedButton3D(QString(), [this] { submit(); }, kArrowForward);
  create_->setObjectName(QStringLiteral("createAccount"));
  toSignIn_ = new RaisedButton3D(
      QString(), [this] { router_.goNamed(QStringLiteral("signIn")); }, kLogin, false, false);
  toSignIn_->setObjectName(QStringLiteral("toSignIn"));
  rows->addWidget(form);
  rows->addSpacing(24);
  rows->addWidget(create_);
  rows->addSpacing(12);
  rows->addWidget(toSignIn_);

  connect(name_->input(), &QLineEdit::returnPressed, this, [this] { email_->setFocus(); });
  connect(email_->input(), &QLineEdit::returnPressed, this, [this] { phone_->setFocus(); });
  connect(phone_->input(), &QLineEdit::returnPressed, this, [this] { password_->setFocus(); });
  connect(password_->input(), &QLineEdit::returnPressed, this, [this] { submit(); });
  return step;
}

// Builds the form for the second step. It is created even when the page opens on the details,
// because refresh() labels both steps each time.
QWidget* SignUpScreen::buildCodeStep() {
  auto* step = new QWidget;
  QVBoxLayout* rows = plainColumn(step);
  QVBoxLayout* fields = nullptr;
  QWidget* form = newAuthForm(fields, step);
  // With an empty icon AuthField leaves out the leading picture, so nothing shifts the centred
  // digits.
  code_ = new AuthField(QStringLiteral("code"), AppIcon{}, form);
  QLineEdit* input = code_->input();
  input->setMaxLength(kCodeLength);
  // The pattern accepts zero to six digits on purpose: QLineEdit emits returnPressed only while
  // its validator finds the text acceptable. With exactly six required, Return on "123" would do
  // nothing, whereas now verify() runs and shows the message.
  input->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), input));
  input->setAlignment(Qt::AlignCenter);
  QFont mono = MonoTextStyle::mono(AppTheme::dark()).font;
  mono.setPixelSize(28);
  mono.setLetterSpacing(QFont::AbsoluteSpacing, 10);
  input->setFont(mono);
  // A font size from a style sheet wins over setFont(), so the 28 pixels are repeated here to
  // prevail over the 15.5 pixels that authFieldsTheme() sets for line edits.
  input->setStyleSheet(QStringLiteral("font-size: 28px;"));
  fields->addWidget(code_);

  demoCode_ = makeLabel(QString(), TextRole::bodySmall, step);
  demoCode_->setObjectName(QStringLiteral("demoCode"));
  setTone(demoCode_, QStringLiteral("muted"));
  verify_ = new RaisedButton3D(QString(), [this] { verify(); }, kCheck);
  verify_->setObjectName(QStringLiteral("verify"));
  resend_ = authTextButton(QStringLiteral("resendCode"), step);
  back_ = authTextButton(QStringLiteral("useDifferentEmail"), step);
  rows->addWidget(form);
  rows->addSpacing(8);
  rows->addWidget(demoCode_);
  rows->addSpacing(24);
  rows->addWidget(verify_);
  rows->addSpacing(12);
  rows->addWidget(resend_, 0, Qt::AlignHCenter);
  rows->addWidget(back_, 0, Qt::AlignHCenter);

  // The message belongs to the code that was refused, so the first edit removes it. The check
  // avoids restyling the input on every keystroke.
  connect(input, &QLineEdit::textChanged, this, [this] {
    if (code_->error()) setCodeError(std::nullopt);
  });
  connect(input, &QLineEdit::returnPressed, this, [this] { verify(); });
  connect(resend_, &QPushButton::clicked, this, [this] { resend(); });
  connect(back_, &QPushButton::clicked, this, [this] { useDifferentEmail(); });
  return step;
}

// Brings the whole page in line with pendingEmail_, the language, the controller's loading state,
// the backend and the cooldown. The watch() calls also subscribe, so a change in any of these
// providers leads back here. It can run at any time and as often as needed, since it only
// overwrites what is shown.
void SignUpScreen::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const bool loading = watcher_.watch(authControllerProvider).isLoading();
  const bool local = watcher_.watch(backendProvider) == Backend::local;
  const bool codeStep = pendingEmail_.has_value();

  if (codeStep) {
    scaffold_->setTitle(auth_texts::enterTheCode.in(l10n));
    scaffold_->setSubtitle(auth_texts::codeSentTo.in(l10n) +
                           *pendingEmail_ + QStringLiteral("."));
  } else {
    scaffold_->setTitle(auth_texts::createYourAccount.in(l10n));
    scaffold_->setSubtitle(
        auth_texts::signUpSubtitle.in(l10n));
  }
  details_->setVisible(!codeStep);
  codeStep_->setVisible(codeStep);
  // shownCodeStep_ starts without a value, so the first run counts as a change and focuses a field
  // as well. Later runs, such as cooldown changes, leave the focus where the user put it.
  if (shownCodeStep_ != codeStep) {
    shownCodeStep_ = codeStep;
    // Waits for the event loop so that the focus is set after the visibility change. The step is
    // read when the timer fires, not when it is set.
    QTimer::singleShot(0, this, [this] { (pendingEmail_ ? code_ : name_)->setFocus(); });
  }

  name_->setLabel(auth_texts::fullName.in(l10n));
  email_->setLabel(QStringLiteral("Email"));
  phone_->setLabel(auth_texts::phone.in(l10n));
  password_->setLabel(auth_texts::password.in(l10n));
  create_->setLabel(auth_texts::createAccount.in(l10n));
  toSignIn_->setLabel(auth_texts::haveAccountSignIn.in(l10n));
  code_->setLabel(auth_texts::verificationCode.in(l10n));
  demoCode_->setText(auth_texts::demoCodeIs.in(l10n) +
                     AppConfig::demoSignUpCode());
  // The text is set for every backend, but only the local one shows it.
  demoCode_->setVisible(local);
  verify_->setLabel(auth_texts::verify.in(l10n));
  const int seconds = cooldown_->secondsLeft();
  // With 42 seconds left the button ends in "42s"; at 0 it offers a new code and, unless a request
  // is running, is enabled below.
  resend_->setText(seconds >= 1 ? auth_texts::newCodeIn.in(l10n) +
                                      QString::number(seconds) + QStringLiteral("s")
                                : auth_texts::sendANewCode.in(l10n));
  back_->setText(auth_texts::useADifferentEmail.in(l10n));

  create_->setBusy(loading);
  verify_->setBusy(loading);
  toSignIn_->setEnabled(!loading);
  resend_->setEnabled(!loading && seconds < 1);
  back_->setEnabled(!loading);
}

// Validates the details, asks the controller to sign up and moves to the code step if a code is
// needed. Any other outcome leaves pendingEmail_ empty.
Future<void> SignUpScreen::submit() {
  ProviderContainer& container = watcher_.container();
  // Return in the password field arrives here without passing the button, so the busy state is
  // checked again to prevent a second sign-up.
  if (container.read(authControllerProvider).isLoading()) co_return;
  const Validators validators = authValidators(container);
  // All four fields are checked before the decision below, so the user sees every message at once.
  // A field that passes gets an empty optional, which clears its earlier message.
  name_->setError(validators.required(name_->text()));
  email_->setError(validators.email(email_->text()));
  phone_->setError(validators.phone(phone_->text()));
  password_->setError(validators.password(password_->text()));
  if (name_->error() || email_->error() || phone_->error() || password_->error()) co_return;
  Future<SignUpOutcome> signingUp = container.notifier(authControllerProvider)
                                        .signUp(email_->text(), name_->text(), password_->text(), phone_->text());
  const SignUpOutcome outcome = co_await signingUp;
  // The wait may outlast the page's time on screen; a hidden page must not change step or start
  // its cooldown.
  if (outcome != SignUpOutcome::needsCode || isHidden()) co_return;
  pendingEmail_ = email_->text().trimmed();
  cooldown_->start();
}

// Sends the code for the pending address. The result isn't used here: a failure arrives through
// the listener.
Future<void> SignUpScreen::verify() {
  ProviderContainer& container = watcher_.container();
  if (!pendingEmail_ || container.read(authControllerProvider).isLoading()) co_return;
  const QString code = code_->text().trimmed();
  // The input lets through at most six digits, so a shorter text is the one wrong length left to
  // catch, and it costs no request.
  if (code.size() < kCodeLength) {
    setCodeError(codeNotRight(*container.read(appL10nProvider)));
    co_return;
  }
  Future<bool> verifying = container.notifier(authControllerProvider).verifySignUpCode(*pendingEmail_, code);
  co_await verifying;
}

// Asks for another code, at most once per cooldown. The guard matches the condition that disables
// the button in refresh().
Future<void> SignUpScreen::resend() {
  ProviderContainer& container = watcher_.container();
  if (!pendingEmail_ || cooldown_->secondsLeft() > 0 || container.read(authControllerProvider).isLoading()) co_return;
  Future<bool> sending = container.notifier(authControllerProvider).resendSignUpCode(*pendingEmail_);
  // The cooldown starts again only after a successful send, so a failed one can be repeated at
  // once.
  if (!co_await sending || isHidden()) co_return;
  const AppL10n& l10n = *container.read(appL10nProvider);
  showSnackBar(this, auth_texts::newCodeSent.in(l10n));
  cooldown_->start();
}

// Returns to the details step, where the typed values are still in place because only the code is
// cleared.
void SignUpScreen::useDifferentEmail() {
  pendingEmail_.reset();
  // Clearing the message before the text keeps the textChanged handler from doing it a second
  // time.
  setCodeError(std::nullopt);
  code_->input()->clear();
  refresh();
}

void SignUpScreen::setCodeError(const std::optional<QString>& error) { code_->setError(error); }

// Chooses where a controller failure appears. On the code step it goes under the code field,
// whether it came from verifying or resending; on the details step it goes into a snack bar.
void SignUpScreen::reactToError(const std::exception_ptr& error) {
  // A page being replaced no longer answers.
  if (isHidden()) return;
  ProviderContainer& container = watcher_.container();
  const AppL10n& l10n = *container.read(appL10nProvider);
  if (pendingEmail_) {
    setCodeError(authErrorMessage(l10n, error));
    return;
  }
  if (isAuthFailure(error, AuthFailure::emailAlreadyUsed)) {
    showSnackBar(this, auth_texts::emailHasAccount.in(l10n));
    // Passes the typed address along to the sign-in page.
    router_.goNamed(QStringLiteral("signIn"), {}, {{QStringLiteral("email"), email_->text().trimmed()}});
    return;
  }
  showSnackBar(this, authErrorMessage(l10n, error));
}

}  // namespace vt
