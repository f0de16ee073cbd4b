/*
 * Asks for an accountant's e-mail address and sends an invitation to a company's books. The
 * constructor builds the widgets once and refresh() fills in their texts and enabled state, both
 * at the start and whenever the watcher or send() asks for it. send() checks the address, locks
 * the buttons through the busy flag and waits for the repository. Success closes the dialog with a
 * snack bar, while failure shows the message in place and unlocks the buttons for another try. One
 * flag switches the wording between a plain invitation and the question put after a company's
 * approval.
 */
#include "features/companies/invite_accountant_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "features/companies/companies_texts.h"
#include "features/companies/data/accountant_invites_repository.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/inline_text.h"
#include "ui/form_field.h"
#include "ui/modal_dialog.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {

bool isInvitableEmail(const QString& text) {
  static const QRegularExpression shape(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
  return shape.match(text).hasMatch();
}

InviteAccountantDialog::InviteAccountantDialog(ProviderContainer& container, QString companyId, QString companyName,
                                               bool afterApproval, QWidget* parent)
    : QDialog(parent),
      watcher_(container, [this] { refresh(); }),
      companyId_(std::move(companyId)),
      companyName_(std::move(companyName)),
      afterApproval_(afterApproval) {
  setObjectName(QStringLiteral("InviteAccountantDialog"));
  setMinimumWidth(440);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 20);
  column->setSpacing(12);
  title_ = makeLabel(QString(), TextRole::titleLarge, this);
  title_->setObjectName(QStringLiteral("inviteTitle"));
  title_->setWordWrap(true);
  explanation_ = makeLabel(QString(), TextRole::bodySmall, this);
  explanation_->setWordWrap(true);
  setTone(explanation_, QStringLiteral("muted"));
  email_ = new FormField(QStringLiteral("accountantEmail"), this);
  failure_ = makeLabel(QString(), TextRole::bodySmall, this);
  failure_->setObjectName(QStringLiteral("inviteFailure"));
  failure_->setWordWrap(true);
  setTone(failure_, QStringLiteral("error"));
  failure_->hide();
  column->addWidget(title_);
  column->addWidget(explanation_);
  column->addWidget(email_);
  column->addWidget(failure_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  cancel_ = new QPushButton(this);
  cancel_->setObjectName(QStringLiteral("inviteCancel"));
  cancel_->setProperty("variant", QStringLiteral("text"));
  send_ = new QPushButton(this);
  send_->setObjectName(QStringLiteral("inviteSend"));
  send_->setProperty("variant", QStringLiteral("filled"));
  // Qt makes push buttons in a dialog auto-default, so Return in the address field would also
  // click one of them. With both switched off, Return reaches send() once, through returnPressed.
  send_->setAutoDefault(false);
  cancel_->setAutoDefault(false);
  buttons->addWidget(cancel_);
  buttons->addWidget(send_);
  column->addLayout(buttons);
  connect(cancel_, &QPushButton::clicked, this, [this] {
    if (!busy_) reject();
  });
  connect(send_, &QPushButton::clicked, this, [this] { send(); });
  connect(email_->input(), &QLineEdit::returnPressed, this, [this] { send(); });
  email_->input()->setFocus();
  // Comes last because refresh() writes to the widgets created above.
  refresh();
}

void InviteAccountantDialog::refresh() {
  // Watching, not just reading, the texts ties this method to the provider, so a language change
  // runs it again.
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  title_->setText(afterApproval_ ? companies_texts::whoKeepsBooks.in(l10n) + companyName_ + QStringLiteral("?")
                                 : companies_texts::inviteAccountant.in(l10n));
  setWindowTitle(title_->text());
  explanation_->setText(afterApproval_ ? companies_texts::inviteAfterApproval.in(l10n)
                                       : companies_texts::inviteExplanation.in(l10n));
  email_->setLabel(companies_texts::accountantEmail.in(l10n));
  cancel_->setText(afterApproval_ ? companies_texts::later.in(l10n) : companies_texts::cancel.in(l10n));
  send_->setText(companies_texts::sendInvitation.in(l10n));
  cancel_->setEnabled(!busy_);
  send_->setEnabled(!busy_);
}

Future<void> InviteAccountantDialog::send() {
  // The button and the Return key both lead here, so this test keeps a second invitation from
  // starting while one is under way.
  if (busy_) co_return;
  ProviderContainer& container = watcher_.container();
  const std::shared_ptr<const AppL10n> l10n = container.read(appL10nProvider);
  if (!isInvitableEmail(email_->text())) {
    email_->setError(companies_texts::enterValidEmail.in(*l10n));
    co_return;
  }
  email_->setError(std::nullopt);
  busy_ = true;
  failure_->hide();
  refresh();
  const QString email = email_->text().trimmed();
  // The dialog can be destroyed during the wait. What is needed afterwards is therefore held in
  // locals, and members are touched only after this pointer has been tested.
  QPointer<InviteAccountantDialog> self(this);
  ProviderContainer* owner = &container;
  const QString companyId = companyId_;
  try {
    Future<void> inviting = container.read(accountantInvitesRepositoryProvider)->invite(companyId, email);
    co_await inviting;
  } catch (...) {
    if (!self) co_return;
    busy_ = false;
    failure_->setText(errorMessage(std::current_exception()));
    failure_->show();
    refresh();
    co_return;
  }
  // Done before the test below, so the company's list of invitations is renewed even if the dialog
  // has gone in the meantime.
  owner->invalidate(companyInvitesProvider(companyId));
  if (!self) co_return;
  QWidget* anchor = parentWidget();
  accept();
  // The message goes on the parent where there is one, since the dialog itself has just been
  // closed.
  showSnackBar(anchor ? anchor : this, companies_texts::invitationSentTo.in(*l10n) + email);
}

// The result is true when the dialog ends through accept(), which send() calls after a successful
// invitation; closing it in another way gives false.
Future<bool> showInviteAccountantDialog(QWidget* context, ProviderContainer& container, const QString& companyId,
                                        const QString& companyName, bool afterApproval) {
  auto* dialog = new InviteAccountantDialog(container, companyId, companyName, afterApproval, context);
  return showModal<bool>(dialog, [](QDialog&, int code) { return code == QDialog::Accepted; });
}

}  // namespace vt
