/*
 * Shows one page with two blocks, the request form and the confirmation, and picks between them by
 * sent_. The constructor builds both blocks once, with empty labels. send() checks the address,
 * awaits the repository and sets sending_ and sent_; refresh() then brings the title, labels,
 * visibility and busy state in line with those flags, so a change of either flag needs a refresh()
 * after it. The watcher runs refresh() too, which renews the texts when the language changes.
 */
#include "features/auth/presentation/forgot_password_screen.h"

#include <QTimer>
#include <QVBoxLayout>

#include "features/auth/auth_texts.h"
#include "features/auth/data/auth_repository.h"
#include "features/auth/presentation/auth_screen_parts.h"
#include "features/auth/presentation/widgets/auth_fields_theme.h"
#include "features/auth/presentation/widgets/auth_scaffold.h"
#include "navigation/app_router.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/inline_text.h"
#include "platform/theme/app_theme.h"
#include "platform/utils/validators.h"
#include "ui/icon_view.h"
#include "ui/raised_button.h"
#include "ui/snack_bar.h"

namespace vt {

namespace {

constexpr AppIcon kAt{0xe0e6};
constexpr AppIcon kSend{0xe163};
constexpr AppIcon kArrowBack{0xe5c4};
constexpr AppIcon kLogin{0xea77};
constexpr AppIcon kLetterWithTick{0xf18c};

QString backToSignIn(const AppL10n& l10n) {
  return auth_texts::backToSignIn.in(l10n);
}

}  // namespace

ForgotPasswordScreen::ForgotPasswordScreen(ProviderContainer& container, AppRouter& router,
                                           const std::optional<QString>& email, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }), router_(router) {
  setObjectName(QStringLiteral("ForgotPasswordScreen"));
  scaffold_ = fillWithAuthScaffold(this, container);
  const auto openSignIn = [this] { router_.goNamed(QStringLiteral("signIn")); };

  request_ = new QWidget;
  QVBoxLayout* requestRows = plainColumn(request_);
  QVBoxLayout* fields = nullptr;
  QWidget* form = newAuthForm(fields, request_);
  email_ = new AuthField(QStringLiteral("email"), kAt, form);
  email_->setText(email.value_or(QString()));
  fields->addWidget(email_);
  // Created without a parent: requestRows is laid on request_, so adding the button to it makes
  // request_ the owner.
  send_ = new RaisedButton3D(QString(), [this] { send(); }, kSend);
  send_->setObjectName(QStringLiteral("sendLink"));
  back_ = new RaisedButton3D(QString(), openSignIn, kArrowBack, false, false);
  back_->setObjectName(QStringLiteral("backToSignIn"));
  requestRows->addWidget(form);
  requestRows->addSpacing(24);
  requestRows->addWidget(send_);
  requestRows->addSpacing(12);
  requestRows->addWidget(back_);

  confirmation_ = new QWidget;
  QVBoxLayout* confirmationRows = plainColumn(confirmation_);
  auto* letter = new IconView(kLetterWithTick, 44, confirmation_);
  letter->setColor(AppTheme::dark().colors().tertiary);
  backAfterSending_ = new RaisedButton3D(QString(), openSignIn, kLogin);
  backAfterSending_->setObjectName(QStringLiteral("backAfterSending"));
  confirmationRows->addWidget(letter, 0, Qt::AlignLeft);
  confirmationRows->addSpacing(24);
  confirmationRows->addWidget(backAfterSending_);
  confirmation_->hide();

  scaffold_->body()->addWidget(request_);
  scaffold_->body()->addWidget(confirmation_);
  connect(email_->input(), &QLineEdit::returnPressed, this, [this] { send(); });
  // Waits for the next turn of the event loop, when the constructor has returned. With email_ as
  // the context, the call is dropped if the field is gone by then.
  QTimer::singleShot(0, email_, [this] { email_->setFocus(); });
  refresh();
}

void ForgotPasswordScreen::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  if (sent_) {
    scaffold_->setTitle(auth_texts::checkYourEmail.in(l10n));
    // The address is read from the field, which is hidden by now but keeps its text, so a later
    // language change can build the sentence again.
    scaffold_->setSubtitle(
        auth_texts::resetLinkSent.in(l10n) +
        email_->text().trimmed() +
        auth_texts::openItAndSetPassword.in(l10n));
  } else {
    scaffold_->setTitle(auth_texts::resetYourPassword.in(l10n));
    scaffold_->setSubtitle(auth_texts::resetSubtitle.in(l10n));
  }
  request_->setVisible(!sent_);
  confirmation_->setVisible(sent_);
  email_->setLabel(QStringLiteral("Email"));
  send_->setLabel(auth_texts::sendTheLink.in(l10n));
  back_->setLabel(backToSignIn(l10n));
  backAfterSending_->setLabel(backToSignIn(l10n));
  send_->setBusy(sending_);
  // The way back is shut while a request runs and opens again if it fails.
  back_->setEnabled(!sending_);
}

Future<void> ForgotPasswordScreen::send() {
  // Return in the field gets here without the button, so the flags are checked here as well: one
  // request at a time, and none after a success.
  if (sending_ || sent_) co_return;
  ProviderContainer& container = watcher_.container();
  email_->setError(authValidators(container).email(email_->text()));
  if (email_->error()) co_return;
  sending_ = true;
  refresh();
  try {
    Future<void> requesting = container.read(authRepositoryProvider)->requestPasswordReset(email_->text().trimmed());
    co_await requesting;
    // Reached only when the await did not throw. After a failure sent_ stays false, so the form
    // remains with the typed address and can be sent again.
    sent_ = true;
  } catch (...) {
    showSnackBar(this, authOrPlainErrorText(*container.read(appL10nProvider), std::current_exception()));
  }
  sending_ = false;
  refresh();
}

}  // namespace vt
