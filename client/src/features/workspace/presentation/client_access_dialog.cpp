/*
 * Builds and runs the dialog in which the office gives a client company's owner a login, changes
 * it or takes it away. The constructor creates the widgets once. refresh() then derives their
 * texts, colours and visibility from the watched login and from busy_, error_ and the password
 * field's echo mode, so handlers change state first and call refresh() afterwards. save() and
 * remove() are coroutines that may outlive the dialog: they copy what they need before waiting and
 * check a guarded pointer after it. A save that set a password ends in showHandOver(), which swaps
 * the form for the password to pass on.
 */
#include "features/workspace/presentation/client_access_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>
#include <tuple>

#include "features/companies/companies_texts.h"
#include "features/companies/data/client_access_repository.h"
#include "features/workspace/workspace_texts.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/inline_text.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/mono_text_style.h"
#include "platform/utils/validators.h"
#include "ui/form_field.h"
#include "ui/icon_view.h"
#include "ui/modal_dialog.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {
namespace {

constexpr AppIcon kKey{0xe73c};
constexpr AppIcon kVisibility{0xe8f4};
constexpr AppIcon kVisibilityOff{0xe8f5};
constexpr AppIcon kCopy{0xe14d};

}  // namespace

// Draws 12 characters independently, so repeats are possible. The alphabet holds 24 capitals, 23
// small letters and 8 digits, 55 in all; bounded(55) gives an index from 0 to 54, which keeps at()
// in range.
QString newOwnerPassword() {
  const QString alphabet = QString::fromLatin1(kOwnerPasswordAlphabet);
  QString password;
  for (int i = 0; i < 12; ++i)
    password += alphabet.at(static_cast<qsizetype>(QRandomGenerator::system()->bounded(static_cast<int>(alphabet.size()))));
  return password;
}

ClientAccessDialog::ClientAccessDialog(ProviderContainer& container, Company company, QWidget* parent)
    : QDialog(parent), watcher_(container, [this] { refresh(); }), company_(std::move(company)) {
  setObjectName(QStringLiteral("ClientAccessDialog"));
  // The text column is 460 wide; the 48 are the left and right margins of 24 set below.
  setFixedWidth(460 + 48);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 20);
  column->setSpacing(12);
  auto* title = new QHBoxLayout;
  title->setSpacing(8);
  title->addWidget(new IconView(kKey, 22, this));
  QLabel* heading = makeLabel(QString(), TextRole::titleLarge, this);
  heading->setObjectName(QStringLiteral("accessTitle"));
  title->addWidget(heading, 1);
  column->addLayout(title);

  // All input rows share this parent, so showHandOver() can take them off the screen with one
  // hide().
  form_ = new QWidget(this);
  auto* rows = new QVBoxLayout(form_);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(12);
  explanation_ = makeLabel(QString(), TextRole::bodyMedium, form_);
  explanation_->setWordWrap(true);
  rows->addWidget(explanation_);
  status_ = makeLabel(QString(), TextRole::bodyMedium, form_);
  status_->setObjectName(QStringLiteral("accessStatus"));
  status_->setWordWrap(true);
  rows->addWidget(status_);
  email_ = new FormField(QStringLiteral("ownerEmail"), form_);
  rows->addWidget(email_);
  auto* passwordRow = new QHBoxLayout;
  passwordRow->setSpacing(8);
  password_ = new FormField(QStringLiteral("ownerPassword"), form_);
  // The echo mode is itself the record of whether the password is readable: the reveal button
  // flips it and refresh() picks the icon from it, with no separate flag to keep in step.
  password_->input()->setEchoMode(QLineEdit::Password);
  passwordRow->addWidget(password_, 1);
  reveal_ = new QPushButton(form_);
  reveal_->setObjectName(QStringLiteral("revealPassword"));
  reveal_->setProperty("variant", QStringLiteral("text"));
  connect(reveal_, &QPushButton::clicked, this, [this] {
    password_->input()->setEchoMode(password_->input()->echoMode() == QLineEdit::Normal ? QLineEdit::Password
                                                                                         : QLineEdit::Normal);
    refresh();
  });
  passwordRow->addWidget(reveal_, 0, Qt::AlignBottom);
  generate_ = new QPushButton(form_);
  generate_->setObjectName(QStringLiteral("generatePassword"));
  connect(generate_, &QPushButton::clicked, this, [this] {
    password_->setText(newOwnerPassword());
    // A generated password is unknown to the person at the screen, so it is made readable at once.
    password_->input()->setEchoMode(QLineEdit::Normal);
    refresh();
  });
  passwordRow->addWidget(generate_, 0, Qt::AlignBottom);
  rows->addLayout(passwordRow);
  keepHint_ = makeLabel(QString(), TextRole::bodySmall, form_);
  setTone(keepHint_, QStringLiteral("muted"));
  rows->addWidget(keepHint_);
  column->addWidget(form_);

  // The second face of the dialog, hidden until a password has been set. refresh() also asks
  // whether it is hidden to decide about the remove button.
  handOver_ = new QWidget(this);
  auto* handOverColumn = new QVBoxLayout(handOver_);
  handOverColumn->setContentsMargins(0, 0, 0, 0);
  handOverColumn->setSpacing(10);
  handOverText_ = makeLabel(QString(), TextRole::bodyMedium, handOver_);
  handOverText_->setWordWrap(true);
  handOverColumn->addWidget(handOverText_);
  auto* passwordLine = new QHBoxLayout;
  handOverPassword_ = makeLabel(QString(), TextRole::titleMedium, handOver_);
  handOverPassword_->setObjectName(QStringLiteral("handOverPassword"));
  handOverPassword_->setFont(MonoTextStyle::mono(AppTheme::of(this)).font);
  handOverPassword_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  passwordLine->addWidget(handOverPassword_, 1);
  copy_ = new QPushButton(handOver_);
  copy_->setObjectName(QStringLiteral("copyPassword"));
  copy_->setIcon(kCopy.toIcon(18, [](const AppTheme& look) { return look.colors().primary; }));
  connect(copy_, &QPushButton::clicked, this, [this] {
    // Copies from the label, which holds the bare password as showHandOver() put it there, without
    // the surrounding text.
    QApplication::clipboard()->setText(handOverPassword_->text());
    showSnackBar(this, workspace_texts::copied.in(*watcher_.container().read(appL10nProvider)));
  });
  passwordLine->addWidget(copy_);
  handOverColumn->addLayout(passwordLine);
  handOver_->hide();
  column->addWidget(handOver_);

  errorLabel_ = makeLabel(QString(), TextRole::bodySmall, this);
  errorLabel_->setObjectName(QStringLiteral("accessError"));
  errorLabel_->setWordWrap(true);
  setTone(errorLabel_, QStringLiteral("error"));
  column->addWidget(errorLabel_);
  retry_ = new QPushButton(this);
  retry_->setObjectName(QStringLiteral("accessRetry"));
  retry_->setProperty("variant", QStringLiteral("text"));
  // Invalidating makes the provider read the login again; the watcher then runs refresh() with the
  // new state, so nothing else is needed here.
  connect(retry_, &QPushButton::clicked, this,
          [this] { watcher_.container().invalidate(clientAccessProvider(company_.id)); });
  column->addWidget(retry_, 0, Qt::AlignLeft);

  auto* buttons = new QHBoxLayout;
  remove_ = new QPushButton(this);
  remove_->setObjectName(QStringLiteral("removeAccess"));
  remove_->setProperty("variant", QStringLiteral("text"));
  remove_->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::of(this).colors().error.name()));
  connect(remove_, &QPushButton::clicked, this, [this] { remove(); });
  buttons->addWidget(remove_);
  buttons->addStretch();
  cancel_ = new QPushButton(this);
  cancel_->setObjectName(QStringLiteral("accessCancel"));
  cancel_->setProperty("variant", QStringLiteral("text"));
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  save_ = new QPushButton(this);
  save_->setObjectName(QStringLiteral("accessSave"));
  save_->setProperty("variant", QStringLiteral("filled"));
  connect(save_, &QPushButton::clicked, this, [this] { save(); });
  done_ = new QPushButton(this);
  done_->setObjectName(QStringLiteral("accessDone"));
  done_->setProperty("variant", QStringLiteral("filled"));
  done_->hide();
  connect(done_, &QPushButton::clicked, this, &QDialog::accept);
  // Push buttons in a QDialog are auto-default, which lets Enter in a text field press one.
  // Switched off here so that Enter does not save, remove or close by accident.
  for (QPushButton* button : {remove_, cancel_, save_, done_}) button->setAutoDefault(false);
  buttons->addWidget(cancel_);
  buttons->addWidget(save_);
  buttons->addWidget(done_);
  column->addLayout(buttons);
  // Must come after the last widget is created, since refresh() writes to nearly all of them
  // without null checks.
  refresh();
  heading->setText(workspace_texts::clientAccess.in(*container.read(appL10nProvider)));
}

// Runs at the end of construction, when a watched provider changes and after each local state
// change. It sets everything anew from the current state, so calling it once too often does no
// harm.
void ClientAccessDialog::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const AsyncValue<std::optional<ClientAccess>> login = watcher_.watch(clientAccessProvider(company_.id));
  // Two levels of absence: a null pointer means no answer yet, while a pointer to an empty
  // optional means the company has no login. The pointer reaches into the local login, so it must
  // not be kept beyond this call.
  const std::optional<ClientAccess>* loaded = login.valueOrNull();
  // A failed read counts as not known even if a value is still held, which keeps Save disabled
  // below.
  const bool known = loaded != nullptr && !login.hasError();
  const bool exists = known && loaded->has_value();
  // The e-mail field is filled once, at the first known answer. Later refreshes leave it alone,
  // otherwise a language change or a reload would wipe out what the user typed. Without a login
  // the company's own address is the suggestion.
  if (known && !filled_) {
    filled_ = true;
    email_->setText(exists ? (*loaded)->email : company_.email);
  }
  setWindowTitle(workspace_texts::clientAccess.in(l10n));
  explanation_->setText(workspace_texts::ownerOf.in(l10n) + company_.name + workspace_texts::ownerSeesOnly.in(l10n));
  status_->setText(exists ? workspace_texts::accessActive.in(l10n) + (*loaded)->email
                          : workspace_texts::noOwnerLogin.in(l10n));
  const ColorScheme& colours = AppTheme::of(this).colors();
  status_->setStyleSheet(QStringLiteral("border-radius: 8px; padding: 10px 12px; background: %1; color: %2;")
                             .arg((exists ? colours.tertiaryContainer : colours.surfaceContainerHigh).name(),
                                  (exists ? colours.onTertiaryContainer : colours.onSurface).name()));
  email_->setLabel(workspace_texts::ownerEmail.in(l10n));
  password_->setLabel(workspace_texts::password.in(l10n));
  keepHint_->setText(workspace_texts::keepPassword.in(l10n));
  // The hint on keeping the password makes sense just where a login exists; for a new one save()
  // generates a password if the field is empty.
  keepHint_->setVisible(exists);
  const bool shown = password_->input()->echoMode() == QLineEdit::Normal;
  reveal_->setIcon((shown ? kVisibilityOff : kVisibility).toIcon(20, [](const AppTheme& look) { return look.muted(); }));
  generate_->setText(workspace_texts::generate.in(l10n));
  // A read that failed says so; saving then could reset a login it cannot see.
  std::optional<QString> shownError = error_;
  // An error from saving or removing takes precedence over one from reading the login.
  if (login.hasError() && !shownError) shownError = login.errorText();
  errorLabel_->setText(shownError.value_or(QString()));
  errorLabel_->setVisible(shownError.has_value());
  retry_->setText(tr3(l10n, QStringLiteral("Try again"), QStringLiteral("Provo sërish"), QStringLiteral("Pokušaj ponovo")));
  retry_->setVisible(login.hasError());
  remove_->setText(workspace_texts::removeAccess.in(l10n));
  // After a first save the reloaded login exists, so the hand-over must be ruled out separately.
  // isHidden() tests the explicit hide; isVisible() would also be false while the dialog itself is
  // not on screen yet.
  remove_->setVisible(exists && handOver_->isHidden());
  remove_->setEnabled(!busy_);
  cancel_->setText(companies_texts::cancel.in(l10n));
  save_->setText(companies_texts::save.in(l10n));
  save_->setEnabled(!busy_ && known);
  handOverText_->setText(workspace_texts::accessSaved.in(l10n) + QLatin1Char(' ') +
                         workspace_texts::handOverPassword.in(l10n));
  copy_->setText(workspace_texts::copy.in(l10n));
  done_->setText(workspace_texts::done.in(l10n));
}

// Moves from the form to the hand-over, with Done as the remaining way on. refresh() comes last
// because the remove button depends on handOver_ being shown already.
void ClientAccessDialog::showHandOver(const QString& password) {
  handOverPassword_->setText(password);
  form_->hide();
  handOver_->show();
  cancel_->hide();
  save_->hide();
  done_->show();
  refresh();
}

// Validates the input, sends it and waits. On failure the dialog stays open with the message; on
// success it closes or shows the password, depending on whether one was set.
Future<void> ClientAccessDialog::save() {
  // Taken before the wait, because watcher_ goes with the dialog while the container is still
  // needed afterwards.
  ProviderContainer* container = &watcher_.container();
  const AsyncValue<std::optional<ClientAccess>> login = container->read(clientAccessProvider(company_.id));
  // Repeats the condition of the Save button, since this method is public and can be called
  // without it. busy_ stops a second request while one is running.
  if (busy_ || !login.valueOrNull() || login.hasError()) co_return;
  const bool exists = login.valueOrNull()->has_value();
  const std::shared_ptr<const AppL10n> l10n = container->read(appL10nProvider);
  const Validators validators(l10n);
  email_->setError(validators.email(email_->text()));
  // An empty password is valid input here, and the empty result also clears an error left from an
  // earlier attempt. Both fields are checked before returning, so both errors show together.
  password_->setError(password_->text().isEmpty() ? std::nullopt : validators.password(password_->text()));
  if (email_->error() || password_->error()) co_return;
  // A new login cannot go without a password, so an empty field gets a generated one. For an
  // existing login it stays empty, which leads to the short ending below.
  if (!exists && password_->text().isEmpty()) {
    password_->setText(newOwnerPassword());
    password_->input()->setEchoMode(QLineEdit::Normal);
  }
  busy_ = true;
  error_.reset();
  refresh();
  // Copied after the possible generation and before the wait: the password shown at hand-over is
  // the one sent, even if the field is edited meanwhile.
  const QString password = password_->text();
  const QString companyId = company_.id;
  // Becomes null if the dialog is destroyed during the wait. Members may be touched after co_await
  // only once this has been checked.
  QPointer<ClientAccessDialog> self(this);
  try {
    Future<ClientAccess> setting =
        container->read(clientAccessRepositoryProvider)->set(companyId, email_->text().trimmed(), password);
    co_await setting;
  } catch (...) {
    if (!self) co_return;
    busy_ = false;
    error_ = errorMessage(std::current_exception());
    refresh();
    co_return;
  }
  // Comes before the check of self and uses the local copies: the stored login has changed, so
  // other readers must reload even if this dialog is gone.
  container->invalidate(clientAccessProvider(companyId));
  if (!self) co_return;
  busy_ = false;
  // No password was set, so there is nothing to hand over. The message goes to the parent where
  // there is one, since the dialog closes right after.
  if (password.isEmpty()) {
    showSnackBar(parentWidget() ? parentWidget() : this, workspace_texts::accessSaved.in(*l10n));
    accept();
    co_return;
  }
  showHandOver(password);
}

// Follows the same pattern as save(): mark busy, copy, wait, check self. It does not test whether
// a login exists; the button that calls it is shown just when one does.
Future<void> ClientAccessDialog::remove() {
  if (busy_) co_return;
  ProviderContainer* container = &watcher_.container();
  busy_ = true;
  error_.reset();
  refresh();
  const QString companyId = company_.id;
  QPointer<ClientAccessDialog> self(this);
  try {
    Future<void> removing = container->read(clientAccessRepositoryProvider)->remove(companyId);
    co_await removing;
  } catch (...) {
    if (!self) co_return;
    busy_ = false;
    error_ = errorMessage(std::current_exception());
    refresh();
    co_return;
  }
  container->invalidate(clientAccessProvider(companyId));
  // busy_ stays set, as the dialog closes and has no further use for its buttons.
  if (self) accept();
}

void showClientAccessDialog(QWidget* context, ProviderContainer& container, const Company& company) {
  auto* dialog = new ClientAccessDialog(container, company, context);
  // The result is dropped because save() and remove() invalidate the login provider themselves, so
  // the caller has nothing to update.
  std::ignore = showModal<bool>(dialog, [](QDialog&, int code) { return code == QDialog::Accepted; });
}

}  // namespace vt
