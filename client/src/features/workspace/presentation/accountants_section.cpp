#include "features/workspace/presentation/accountants_section.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "features/auth/domain/current_user.h"
#include "features/companies/companies_texts.h"
#include "features/companies/data/accountant_invites_repository.h"
#include "features/companies/invite_accountant_dialog.h"
#include "features/workspace/domain/firm_management.h"
#include "features/workspace/workspace_texts.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "ui/clear_layout.h"
#include "ui/error_view.h"
#include "ui/icon_view.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {
namespace {

constexpr AppIcon kShield{0xe8e8};
constexpr AppIcon kMail{0xe158};
constexpr AppIcon kPersonAdd{0xe7fe};

}  // namespace

AccountantsSection::AccountantsSection(ProviderContainer& container, Company company, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }), company_(std::move(company)) {
  setObjectName(QStringLiteral("accountantsSection"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  title_ = makeLabel(QString(), TextRole::titleMedium, this);
  column->addWidget(title_);
  note_ = makeLabel(QString(), TextRole::bodySmall, this);
  note_->setWordWrap(true);
  setTone(note_, QStringLiteral("muted"));
  column->addWidget(note_);
  rows_ = new QVBoxLayout;
  rows_->setSpacing(4);
  column->addLayout(rows_);
  empty_ = makeLabel(QString(), TextRole::bodySmall, this);
  empty_->setObjectName(QStringLiteral("noOneInvited"));
  setTone(empty_, QStringLiteral("muted"));
  column->addWidget(empty_);
  // A list that could not be read says so and reads again on request, rather
  // than passing for an empty one.
  failure_ = new ErrorView(container, {}, this);
  failure_->setObjectName(QStringLiteral("invitesFailure"));
  failure_->setRetry([this] { watcher_.container().invalidate(companyInvitesProvider(company_.id)); });
  column->addWidget(failure_);
  invite_ = new QPushButton(this);
  invite_->setObjectName(QStringLiteral("inviteAccountant"));
  invite_->setIcon(kPersonAdd.toIcon(18, [](const AppTheme& look) { return look.colors().onSurface; }));
  connect(invite_, &QPushButton::clicked, this, [this] { invite(); });
  column->addWidget(invite_, 0, Qt::AlignLeft);
  refresh();
}

void AccountantsSection::setCompany(Company company) {
  company_ = std::move(company);
  shownKey_.clear();
  refresh();
}

void AccountantsSection::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const AsyncValue<QList<AccountantInvite>> invites = watcher_.watch(companyInvitesProvider(company_.id));
  const bool manages = managesCompany(watcher_.watch(currentUserProvider), company_);
  invite_->setVisible(manages);
  title_->setText(workspace_texts::accountants.in(l10n));
  note_->setText(companies_texts::inviteExplanation.in(l10n));
  invite_->setText(companies_texts::inviteAccountant.in(l10n));
  empty_->setText(workspace_texts::noOneInvited.in(l10n));
  const QList<AccountantInvite>* list = invites.hasError() ? nullptr : invites.valueOrNull();
  empty_->setVisible(list && list->isEmpty());
  failure_->setVisible(invites.hasError() && !invites.isLoading());
  if (invites.hasError()) failure_->setError(invites.error());

  QString key = QString::number(static_cast<int>(l10n.appLanguage())) + (manages ? u'+' : u'-');
  if (list)
    for (const AccountantInvite& each : *list) key += QLatin1Char('|') + each.id + each.email + each.status;
  if (key == shownKey_) return;
  shownKey_ = key;
  clearLayout(rows_);
  if (!list) return;
  for (const AccountantInvite& each : *list) {
    const bool accepted = each.status == QStringLiteral("accepted");
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("invite:") + each.id);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 4, 0, 4);
    line->setSpacing(12);
    auto* icon = new IconView(accepted ? kShield : kMail, 20, row);
    icon->setThemeColour([](const AppTheme& look) { return look.muted(); });
    line->addWidget(icon);
    auto* words = new QVBoxLayout;
    words->setSpacing(0);
    words->addWidget(makeLabel(each.email, TextRole::bodyMedium, row));
    QLabel* state = makeLabel(accepted ? workspace_texts::inviteAccepted.in(l10n) : workspace_texts::invitePending.in(l10n),
                              TextRole::bodySmall, row);
    state->setObjectName(QStringLiteral("inviteState"));
    setTone(state, QStringLiteral("muted"));
    words->addWidget(state);
    line->addLayout(words, 1);
    auto* remove = new QPushButton(workspace_texts::removeAccess.in(l10n), row);
    remove->setObjectName(QStringLiteral("removeAccess"));
    remove->setProperty("variant", QStringLiteral("text"));
    connect(remove, &QPushButton::clicked, this, [this, id = each.id] { removeAccess(id); });
    remove->setVisible(manages);
    line->addWidget(remove);
    rows_->addWidget(row);
  }
}

Future<bool> AccountantsSection::invite() {
  // The dialog reloads the list itself once it has sent.
  return showInviteAccountantDialog(this, watcher_.container(), company_.id, company_.name);
}

Future<void> AccountantsSection::removeAccess(QString inviteId) {
  QPointer<AccountantsSection> self(this);
  ProviderContainer* container = &watcher_.container();
  const QString companyId = company_.id;
  try {
    Future<void> revoking = container->read(accountantInvitesRepositoryProvider)->revoke(inviteId);
    co_await revoking;
  } catch (...) {
    // The list stays as it was; the failure is said where it happened.
    if (self) showSnackBar(self, errorMessage(std::current_exception()));
    co_return;
  }
  container->invalidate(companyInvitesProvider(companyId));
  if (self) showSnackBar(self, workspace_texts::accessRemoved.in(*container->read(appL10nProvider)));
}

}  // namespace vt
