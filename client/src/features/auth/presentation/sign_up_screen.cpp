#include "features/auth/presentation/sign_up_screen.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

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
constexpr int kCodeLength = 6;

QString codeNotRight(const AppL10n& l10n) {
  return tr3(l10n, QStringLiteral("That code is not right"), QStringLiteral("Kodi nuk është i saktë"),
             QStringLiteral("Kod nije tačan"));
}

}  // namespace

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
    if (!next.hasError()) return;
    // After the controller has finished notifying: the reaction may replace
    // this page.
    QTimer::singleShot(0, this, [this, error = next.error()] { reactToError(error); });
  });

  const QString address = verify.value_or(QString()).trimmed();
  if (!address.isEmpty()) {
    pendingEmail_ = address;
    cooldown_->start();
  }
  refresh();
}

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

QWidget* SignUpScreen::buildCodeStep() {
  auto* step = new QWidget;
  QVBoxLayout* rows = plainColumn(step);
  QVBoxLayout* fields = nullptr;
  QWidget* form = newAuthForm(fields, step);
  code_ = new AuthField(QStringLiteral("code"), AppIcon{}, form);
  QLineEdit* input = code_->input();
  input->setMaxLength(kCodeLength);
  input->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), input));
  input->setAlignment(Qt::AlignCenter);
  QFont mono = MonoTextStyle::mono(AppTheme::dark()).font;
  mono.setPixelSize(28);
  mono.setLetterSpacing(QFont::AbsoluteSpacing, 10);
  input->setFont(mono);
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

  connect(input, &QLineEdit::textChanged, this, [this] {
    if (code_->error()) setCodeError(std::nullopt);
  });
  connect(input, &QLineEdit::returnPressed, this, [this] { verify(); });
  connect(resend_, &QPushButton::clicked, this, [this] { resend(); });
  connect(back_, &QPushButton::clicked, this, [this] { useDifferentEmail(); });
  return step;
}

void SignUpScreen::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const bool loading = watcher_.watch(authControllerProvider).isLoading();
  const bool local = watcher_.watch(backendProvider) == Backend::local;
  const bool codeStep = pendingEmail_.has_value();

  if (codeStep) {
    scaffold_->setTitle(tr3(l10n, QStringLiteral("Enter the code"), QStringLiteral("Shkruaj kodin"),
                            QStringLiteral("Unesi kod")));
    scaffold_->setSubtitle(tr3(l10n, QStringLiteral("We sent a six-digit code to "),
                               QStringLiteral("Të dërguam një kod gjashtëshifror në "),
                               QStringLiteral("Poslali smo šestocifreni kod na ")) +
                           *pendingEmail_ + QStringLiteral("."));
  } else {
    scaffold_->setTitle(tr3(l10n, QStringLiteral("Create your account"), QStringLiteral("Krijo llogarinë"),
                            QStringLiteral("Napravi nalog")));
    scaffold_->setSubtitle(
        tr3(l10n,
            QStringLiteral("Then you apply for your company and we open it once it is checked. We email you a code "
                           "to confirm."),
            QStringLiteral("Pastaj aplikon për kompaninë; ne e hapim pasi ta kontrollojmë. Kodin e konfirmimit ta "
                           "dërgojmë me email."),
            QStringLiteral("Zatim se prijavljuješ za firmu, a mi je otvaramo nakon provere. Šaljemo ti kod "
                           "e-poštom.")));
  }
  details_->setVisible(!codeStep);
  codeStep_->setVisible(codeStep);
  if (shownCodeStep_ != codeStep) {
    shownCodeStep_ = codeStep;
    QTimer::singleShot(0, this, [this] { (pendingEmail_ ? code_ : name_)->setFocus(); });
  }

  name_->setLabel(tr3(l10n, QStringLiteral("Full name"), QStringLiteral("Emri i plotë"), QStringLiteral("Ime i prezime")));
  email_->setLabel(QStringLiteral("Email"));
  phone_->setLabel(tr3(l10n, QStringLiteral("Phone"), QStringLiteral("Telefoni"), QStringLiteral("Telefon")));
  password_->setLabel(tr3(l10n, QStringLiteral("Password"), QStringLiteral("Fjalëkalimi"), QStringLiteral("Lozinka")));
  create_->setLabel(tr3(l10n, QStringLiteral("Create account"), QStringLiteral("Krijo llogari"),
                        QStringLiteral("Napravi nalog")));
  toSignIn_->setLabel(tr3(l10n, QStringLiteral("Already have an account? Sign in"), QStringLiteral("Ke llogari? Kyçu"),
                          QStringLiteral("Imaš nalog? Prijavi se")));
  code_->setLabel(tr3(l10n, QStringLiteral("Verification code"), QStringLiteral("Kodi i verifikimit"),
                      QStringLiteral("Kod za verifikaciju")));
  demoCode_->setText(tr3(l10n, QStringLiteral("Demo: the code is "), QStringLiteral("Demo: kodi është "),
                         QStringLiteral("Demo: kod je ")) +
                     AppConfig::demoSignUpCode());
  demoCode_->setVisible(local);
  verify_->setLabel(tr3(l10n, QStringLiteral("Verify"), QStringLiteral("Verifiko"), QStringLiteral("Potvrdi")));
  const int seconds = cooldown_->secondsLeft();
  resend_->setText(seconds >= 1 ? tr3(l10n, QStringLiteral("Send a new code in "), QStringLiteral("Kod i ri pas "),
                                      QStringLiteral("Novi kod za ")) +
                                      QString::number(seconds) + QStringLiteral("s")
                                : tr3(l10n, QStringLiteral("Send a new code"), QStringLiteral("Dërgo kod të ri"),
                                      QStringLiteral("Pošalji novi kod")));
  back_->setText(tr3(l10n, QStringLiteral("Use a different email"), QStringLiteral("Përdor email tjetër"),
                     QStringLiteral("Koristi drugi email")));

  create_->setBusy(loading);
  verify_->setBusy(loading);
  toSignIn_->setEnabled(!loading);
  resend_->setEnabled(!loading && seconds < 1);
  back_->setEnabled(!loading);
}

Future<void> SignUpScreen::submit() {
  ProviderContainer& container = watcher_.container();
  if (container.read(authControllerProvider).isLoading()) co_return;
  const Validators validators = authValidators(container);
  name_->setError(validators.required(name_->text()));
  email_->setError(validators.email(email_->text()));
  phone_->setError(validators.phone(phone_->text()));
  password_->setError(validators.password(password_->text()));
  if (name_->error() || email_->error() || phone_->error() || password_->error()) co_return;
  Future<SignUpOutcome> signingUp = container.notifier(authControllerProvider)
                                        .signUp(email_->text(), name_->text(), password_->text(), phone_->text());
  const SignUpOutcome outcome = co_await signingUp;
  if (outcome != SignUpOutcome::needsCode || isHidden()) co_return;
  pendingEmail_ = email_->text().trimmed();
  cooldown_->start();
}

Future<void> SignUpScreen::verify() {
  ProviderContainer& container = watcher_.container();
  if (!pendingEmail_ || container.read(authControllerProvider).isLoading()) co_return;
  const QString code = code_->text().trimmed();
  if (code.size() < kCodeLength) {
    setCodeError(codeNotRight(*container.read(appL10nProvider)));
    co_return;
  }
  Future<bool> verifying = container.notifier(authControllerProvider).verifySignUpCode(*pendingEmail_, code);
  co_await verifying;
}

Future<void> SignUpScreen::resend() {
  ProviderContainer& container = watcher_.container();
  if (!pendingEmail_ || cooldown_->secondsLeft() > 0 || container.read(authControllerProvider).isLoading()) co_return;
  Future<bool> sending = container.notifier(authControllerProvider).resendSignUpCode(*pendingEmail_);
  if (!co_await sending || isHidden()) co_return;
  const AppL10n& l10n = *container.read(appL10nProvider);
  showSnackBar(this, tr3(l10n, QStringLiteral("A new code is on its way"), QStringLiteral("Kodi i ri është nisur"),
                         QStringLiteral("Novi kod je poslat")));
  cooldown_->start();
}

void SignUpScreen::useDifferentEmail() {
  pendingEmail_.reset();
  setCodeError(std::nullopt);
  code_->input()->clear();
  refresh();
}

void SignUpScreen::setCodeError(const std::optional<QString>& error) { code_->setError(error); }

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
    showSnackBar(this, tr3(l10n, QStringLiteral("This email already has an account. Sign in with your password."),
                           QStringLiteral("Ky email ka llogari. Kyçu me fjalëkalimin tënd."),
                           QStringLiteral("Ovaj email već ima nalog. Prijavi se svojom lozinkom.")));
    router_.goNamed(QStringLiteral("signIn"), {}, {{QStringLiteral("email"), email_->text().trimmed()}});
    return;
  }
  showSnackBar(this, authErrorMessage(l10n, error));
}

}  // namespace vt
