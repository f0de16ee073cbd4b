#include "features/onboarding/presentation/invitation_screen.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>

#include "features/auth/data/auth_repository.h"
#include "features/auth/domain/current_user.h"
#include "features/companies/data/accountant_invites_repository.h"
#include "features/companies/data/companies_repository.h"
#include "features/onboarding/onboarding_texts.h"
#include "features/workspace/workspace_module.h"
#include "navigation/app_router.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/inline_text.h"
#include "platform/utils/validators.h"
#include "ui/form_field.h"
#include "ui/language_menu.h"
#include "ui/onboarding_frame.h"
#include "ui/raised_button.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {
namespace {

constexpr AppIcon kPersonAdd{0xe7fe};
constexpr AppIcon kCheck{0xe5ca};

// A company name without one final full stop ("Arta SH.P.K." reads "Arta
// SH.P.K" inside the sentence, which ends with its own).
QString withoutFinalStop(const QString& name) {
  return name.endsWith(QLatin1Char('.')) ? name.chopped(1) : name;
}

QString plainMessage(const std::exception_ptr& error) {
  QString text = errorMessage(error);
  const qsizetype at = text.indexOf(QStringLiteral("Exception: "));
  if (at >= 0) text.remove(at, 11);
  return text;
}

}  // namespace

InvitationEnding invitationEnding(const std::optional<std::optional<InviteInfo>>& lookup,
                                  const std::optional<QString>& signedInEmail) {
  if (!lookup) return InvitationEnding::loading;
  if (!*lookup || (*lookup)->status == QStringLiteral("revoked")) return InvitationEnding::invalid;
  const InviteInfo& info = **lookup;
  if (signedInEmail)
    return signedInEmail->toLower() == info.email.toLower() ? InvitationEnding::invitedUser
                                                             : InvitationEnding::otherAccount;
  return info.hasAccount ? InvitationEnding::signIn : InvitationEnding::newAccount;
}

InvitationScreen::InvitationScreen(ProviderContainer& container, AppRouter& router, QString token, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }), router_(router), token_(std::move(token)) {
  setObjectName(QStringLiteral("InvitationScreen"));
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  spinner_ = makeLabel(QStringLiteral("…"), TextRole::headlineSmall, content);
  spinner_->setObjectName(QStringLiteral("invitationLoading"));
  spinner_->setAlignment(Qt::AlignCenter);
  column->addWidget(spinner_);

  auto* invalidContent = new QWidget;
  auto* invalidColumn = new QVBoxLayout(invalidContent);
  invalidColumn->setContentsMargins(0, 0, 0, 0);
  invalidText_ = makeLabel(QString(), TextRole::bodyLarge, invalidContent);
  invalidText_->setObjectName(QStringLiteral("invitationInvalid"));
  invalidText_->setWordWrap(true);
  invalidColumn->addWidget(invalidText_);
  invalid_ = new OnboardingCard(invalidContent);
  column->addWidget(invalid_);

  auto* formContent = new QWidget;
  auto* rows = new QVBoxLayout(formContent);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(12);
  chip_ = new QWidget(formContent);
  rows->addWidget(chip_, 0, Qt::AlignLeft);
  company_ = makeLabel(QString(), TextRole::headlineSmall, formContent);
  company_->setObjectName(QStringLiteral("invitationCompany"));
  company_->setWordWrap(true);
  rows->addWidget(company_);
  sentence_ = makeLabel(QString(), TextRole::bodyMedium, formContent);
  sentence_->setObjectName(QStringLiteral("invitationSentence"));
  sentence_->setWordWrap(true);
  setTone(sentence_, QStringLiteral("muted"));
  rows->addWidget(sentence_);
  otherAccount_ = makeLabel(QString(), TextRole::bodyMedium, formContent);
  otherAccount_->setObjectName(QStringLiteral("otherAccount"));
  otherAccount_->setWordWrap(true);
  setTone(otherAccount_, QStringLiteral("error"));
  rows->addWidget(otherAccount_);
  signOut_ = new QPushButton(formContent);
  signOut_->setObjectName(QStringLiteral("invitationSignOut"));
  connect(signOut_, &QPushButton::clicked, this, [this] {
    // The watched user changes and the page offers the sign-in.
    std::ignore = watcher_.container().read(authRepositoryProvider)->signOut();
  });
  rows->addWidget(signOut_, 0, Qt::AlignLeft);
  heading_ = makeLabel(QString(), TextRole::titleMedium, formContent);
  heading_->setObjectName(QStringLiteral("invitationHeading"));
  rows->addWidget(heading_);
  name_ = new FormField(QStringLiteral("fullName"), formContent);
  rows->addWidget(name_);
  password_ = new FormField(QStringLiteral("password"), formContent);
  password_->input()->setEchoMode(QLineEdit::Password);
  connect(password_->input(), &QLineEdit::returnPressed, this, [this] { accept(); });
  rows->addWidget(password_);
  errorLabel_ = makeLabel(QString(), TextRole::bodySmall, formContent);
  errorLabel_->setObjectName(QStringLiteral("invitationError"));
  errorLabel_->setWordWrap(true);
  setTone(errorLabel_, QStringLiteral("error"));
  rows->addWidget(errorLabel_);
  accept_ = new RaisedButton3D(QString(), [this] { accept(); }, kCheck);
  accept_->setObjectName(QStringLiteral("acceptInvitation"));
  rows->addWidget(accept_);
  form_ = new OnboardingCard(formContent);
  column->addWidget(form_);

  auto* frame = new OnboardingFrame(
      content, {.trailing = {new LanguageMenu(container)}, .maxWidth = 460, .centerVertically = true});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame);
  refresh();
  lookUp();
}

Future<void> InvitationScreen::lookUp() {
  QPointer<InvitationScreen> self(this);
  std::optional<InviteInfo> found;
  try {
    Future<std::optional<InviteInfo>> asking =
        watcher_.container().read(accountantInvitesRepositoryProvider)->info(token_);
    found = co_await asking;
  } catch (...) {
    found.reset();
  }
  if (!self) co_return;
  lookup_ = found;
  refresh();
}

void InvitationScreen::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const std::optional<AppUser> user = watcher_.watch(currentUserProvider);
  const InvitationEnding ending =
      invitationEnding(lookup_, user ? std::optional<QString>(user->email) : std::nullopt);
  spinner_->setVisible(ending == InvitationEnding::loading);
  invalid_->setVisible(ending == InvitationEnding::invalid);
  invalidText_->setText(onboarding_texts::invitationInvalid.in(l10n));
  const bool showsForm = ending != InvitationEnding::loading && ending != InvitationEnding::invalid;
  form_->setVisible(showsForm);
  if (!showsForm) return;
  const InviteInfo& info = **lookup_;
  delete chip_->layout();
  for (QWidget* child : chip_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->deleteLater();
  auto* chipLayout = new QVBoxLayout(chip_);
  chipLayout->setContentsMargins(0, 0, 0, 0);
  chipLayout->addWidget(new OnboardingChip(onboarding_texts::invitationAsAccountant.in(l10n), kPersonAdd));
  company_->setText(info.companyName);
  sentence_->setText(info.inviter + onboarding_texts::invitedYou.in(l10n) + info.email +
                     onboarding_texts::asAccountantOf.in(l10n) + withoutFinalStop(info.companyName) +
                     QStringLiteral("."));
  const bool other = ending == InvitationEnding::otherAccount;
  otherAccount_->setVisible(other);
  signOut_->setVisible(other);
  if (other)
    otherAccount_->setText(onboarding_texts::signedInAs.in(l10n) + user->email +
                           onboarding_texts::butInvitationFor.in(l10n) + info.email +
                           onboarding_texts::useThatAccount.in(l10n));
  signOut_->setText(onboarding_texts::signOut.in(l10n));
  const bool signingIn = ending == InvitationEnding::signIn || ending == InvitationEnding::newAccount;
  heading_->setVisible(signingIn);
  heading_->setText(ending == InvitationEnding::newAccount ? onboarding_texts::setPassword.in(l10n)
                                                           : onboarding_texts::signInToAccept.in(l10n));
  name_->setVisible(ending == InvitationEnding::newAccount);
  name_->setLabel(onboarding_texts::fullName.in(l10n));
  password_->setVisible(signingIn);
  password_->setLabel(onboarding_texts::password.in(l10n));
  errorLabel_->setVisible(!other && error_.has_value());
  errorLabel_->setText(error_.value_or(QString()));
  accept_->setVisible(!other);
  accept_->setLabel(onboarding_texts::acceptInvitation.in(l10n));
  accept_->setBusy(busy_);
}

Future<void> InvitationScreen::accept() {
  if (busy_ || !lookup_ || !*lookup_) co_return;
  ProviderContainer* container = &watcher_.container();
  const std::shared_ptr<const AppL10n> l10n = container->read(appL10nProvider);
  const InviteInfo info = **lookup_;
  const std::optional<AppUser> user = container->read(currentUserProvider);
  // Another account must sign out first: the invitation is not his.
  if (invitationEnding(lookup_, user ? std::optional<QString>(user->email) : std::nullopt) ==
      InvitationEnding::otherAccount)
    co_return;
  busy_ = true;
  error_.reset();
  refresh();
  QPointer<InvitationScreen> self(this);
  AppRouter* router = &router_;
  const QString token = token_;
  try {
    if (!user) {
      const Validators validators(l10n);
      const bool fresh = !info.hasAccount;
      name_->setError(fresh ? validators.required(name_->text()) : std::nullopt);
      password_->setError(fresh ? validators.password(password_->text()) : validators.required(password_->text()));
      if (name_->error() || password_->error()) {
        busy_ = false;
        refresh();
        co_return;
      }
      const QString password = password_->text();
      if (fresh) {
        Future<void> registering =
            container->read(accountantInvitesRepositoryProvider)->registerAccount(name_->text().trimmed(), password, token);
        co_await registering;
      }
      bool signedIn = true;
      try {
        Future<AppUser> signing = container->read(authRepositoryProvider)->signIn(info.email, password);
        co_await signing;
      } catch (...) {
        signedIn = false;
      }
      if (!signedIn) {
        if (!self) co_return;
        busy_ = false;
        error_ = onboarding_texts::wrongEmailOrPassword.in(*l10n);
        refresh();
        co_return;
      }
    }
    Future<QString> accepting = container->read(accountantInvitesRepositoryProvider)->accept(token);
    const QString companyId = co_await accepting;
    container->invalidate(companiesStreamProvider);
    // The client page opens once the list, read again, holds the company:
    // the redirect rule sends a page of an unknown company home.
    try {
      Future<QList<Company>> rereading = container->readFuture(companiesStreamProvider);
      co_await rereading;
    } catch (...) {
      // The acceptance stands; the page then shows the list's own error.
    }
    if (!self) co_return;
    showSnackBar(self, onboarding_texts::invitationAccepted.in(*l10n) + info.companyName +
                           onboarding_texts::amongYourCompanies.in(*l10n));
    router->goNamed(routes::clientPage, {{QStringLiteral("companyId"), companyId}});
  } catch (...) {
    if (!self) co_return;
    busy_ = false;
    error_ = plainMessage(std::current_exception());
    refresh();
  }
}

}  // namespace vt
