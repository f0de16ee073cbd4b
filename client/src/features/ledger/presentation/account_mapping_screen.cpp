/*
 * Builds the page that maps posting purposes to chart accounts. The constructor lays out the
 * widgets once, with the header still without texts; refresh, run at its end and again by the
 * watcher, fills in the texts and hands the mapping's state to view_, whose callback is
 * showMapping. That copies the mapping to shown_, which the drop-downs compare against and build
 * their changes from. A changed drop-down and the reset button both go through save, which writes
 * by way of the controller and reports the outcome in a snack bar.
 */
#include "features/ledger/presentation/account_mapping_screen.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "features/companies/data/selected_company.h"
#include "features/ledger/data/account_mapping_repository.h"
#include "features/ledger/domain/kosovo_chart.h"
#include "features/ledger/ledger_texts.h"
#include "features/ledger/presentation/account_mapping_controller.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/inline_text.h"
#include "platform/theme/app_theme.h"
#include "ui/app_card.h"
#include "ui/app_icon.h"
#include "ui/error_view.h"
#include "ui/page_body.h"
#include "ui/page_header.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {

namespace {

constexpr AppIcon kReplay{0xe042};

}  // namespace

AccountMappingScreen::AccountMappingScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }) {
  setObjectName(QStringLiteral("AccountMappingScreen"));

  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 32);
  column->setSpacing(16);

  reset_ = new QPushButton;
  reset_->setObjectName(QStringLiteral("mappingReset"));
  reset_->setIcon(kReplay.toIcon(18, [](const AppTheme& theme) { return theme.colors().onSurface; }));
  // Reset stores a default-constructed mapping as an ordinary save, so it shares the messages and
  // the failure path of a changed drop-down.
  connect(reset_, &QPushButton::clicked, this, [this] { save(AccountMapping()); });
  header_ = new PageHeader(QString(), QString(), {}, {reset_}, content);
  header_->setObjectName(QStringLiteral("mappingHeader"));
  column->addWidget(header_);

  // buildCards runs here and fills rows_, so the rows exist before showMapping can go over them.
  view_ = new AsyncValueWidget<AccountMapping>(container, buildCards(),
                                               [this](const AccountMapping& mapping) { showMapping(mapping); });
  view_->setObjectName(QStringLiteral("mappingView"));
  view_->setRetry([this] { watcher_.container().invalidate(accountMappingStreamProvider); });
  column->addWidget(view_);
  column->addStretch(1);

  setScrollingPage(this, content, 900);
  // Comes last because refresh uses header_, reset_ and view_ without testing them for null.
  refresh();
}

QWidget* AccountMappingScreen::buildCards() {
  auto* cards = new QWidget;
  auto* column = new QVBoxLayout(cards);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  for (AccountGroup group : allAccountGroups()) {
    auto* inside = new QWidget;
    auto* rows = new QGridLayout(inside);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setHorizontalSpacing(16);
    rows->setVerticalSpacing(10);
    rows->setColumnStretch(0, 5);
    rows->setColumnStretch(1, 6);
    rows->addWidget(makeLabel(label(group), TextRole::titleSmall), 0, 0, 1, 2);
    // Row 0 holds the group's title across both columns, so the purposes start at 1: a group of
    // three fills rows 1 to 3.
    int at = 1;
    for (AccountPurpose purpose : inGroup(group)) {
      auto* left = new QWidget;
      auto* text = new QVBoxLayout(left);
      text->setContentsMargins(0, 0, 0, 0);
      text->setSpacing(2);
      auto* name = makeLabel(label(purpose), TextRole::bodyMedium);
      name->setWordWrap(true);
      text->addWidget(name);
      auto* changed = makeLabel(QString(), TextRole::bodySmall);
      changed->setObjectName(QStringLiteral("mappingChanged:") + toName(purpose));
      setTone(changed, QStringLiteral("muted"));
      // Stays hidden until showMapping finds a code that differs from the purpose's default.
      changed->hide();
      text->addWidget(changed);

      auto* accounts = new QComboBox;
      accounts->setObjectName(QStringLiteral("mapping:") + toName(purpose));
      // With the minimum of 12 characters below, the size hint no longer follows the longest
      // account name, so long names cannot force the column wide.
      accounts->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
      accounts->setMinimumContentsLength(12);
      accounts->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
      for (const Account& account : KosovoChart::postingAccounts()) {
        // The text shown is code, two spaces and name, but the item's data is the bare code: that
        // is what gets saved and what showMapping looks up.
        accounts->addItem(account.code + QStringLiteral("  ") + account.name, account.code);
      }
      // activated comes from the user's choice and not from setCurrentIndex, so showMapping can
      // set the drop-downs without starting a save.
      connect(accounts, &QComboBox::activated, this, [this, purpose, accounts](int index) {
        const QString code = accounts->itemData(index).toString();
        // activated also fires when the current item is picked again; the comparison keeps that
        // from writing an unchanged mapping.
        if (code != shown_.of(purpose)) save(shown_.set(purpose, code));
      });

      rows->addWidget(left, at, 0);
      rows->addWidget(accounts, at, 1, Qt::AlignVCenter);
      // Ties the purpose to its two widgets for showMapping; Qt's parent chain owns the widgets,
      // the row just points at them.
      rows_.append({purpose, changed, accounts});
      ++at;
    }
    auto* card = new AppCard(inside);
    card->setObjectName(QStringLiteral("mappingGroup:") + label(group));
    column->addWidget(card);
  }
  return cards;
}

void AccountMappingScreen::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  // Kept alive with the page, so that the outcome of a save can be read.
  watcher_.watch(accountMappingControllerProvider);
  const std::optional<Company> company = watcher_.watch(selectedCompanyProvider);
  // Set before view_ gets the mapping below, because showMapping reads it to enable the
  // drop-downs.
  hasCompany_ = company.has_value();

  header_->setTitle(ledger_texts::accountMapping.in(l10n));
  header_->setSubtitle(company ? company->name + QStringLiteral(" · ") + ledger_texts::mappingHint.in(l10n)
                               : ledger_texts::mappingHint.in(l10n));
  reset_->setText(ledger_texts::backToDefaults.in(l10n));

  const AsyncValue<AccountMapping>& mapping = watcher_.watch(accountMappingProvider);
  view_->setValue(mapping);
  // Needs a company, a mapping that has been read and a choice off the defaults; with the defaults
  // in force there is nothing to go back to.
  reset_->setEnabled(hasCompany_ && mapping.valueOrNull() && !mapping.valueOrNull()->isDefault());
}

void AccountMappingScreen::showMapping(const AccountMapping& mapping) {
  // Read and not watched: refresh already holds the subscription to the language.
  const AppL10n& l10n = *watcher_.container().read(appL10nProvider);
  shown_ = mapping;
  const QString changedText = ledger_texts::backToDefaults.in(l10n).toLower() + QStringLiteral(": ");
  for (const PurposeRow& row : rows_) {
    const QString code = mapping.of(row.purpose);
    // findData gives -1 for a code that is not among the posting accounts, which leaves the
    // drop-down without a selection.
    row.accounts->setCurrentIndex(row.accounts->findData(code));
    row.accounts->setEnabled(hasCompany_);
    const bool isDefault = code == defaultCode(row.purpose);
    // The reset button's text in lower case, a colon and the default code; the text is set even
    // when the label is then hidden.
    row.changed->setText(changedText + defaultCode(row.purpose));
    row.changed->setVisible(!isDefault);
  }
}

Future<void> AccountMappingScreen::save(AccountMapping mapping) {
  ProviderContainer& container = watcher_.container();
  // The company is the one selected when the save starts. Without one nothing is written and no
  // message appears.
  const std::optional<QString> companyId = container.read(selectedCompanyIdProvider);
  if (!companyId) co_return;
  Future<bool> saving = container.notifier(accountMappingControllerProvider)
                            .save(CompanyAccountMapping{.companyId = *companyId, .mapping = std::move(mapping)});
  const bool saved = co_await saving;
  const AppL10n& l10n = *container.read(appL10nProvider);
  if (saved) {
    showSnackBar(this, ledger_texts::mappingSaved.in(l10n));
    co_return;
  }
  // The answer is just true or false, so the reason comes from the controller's state; without an
  // error there, the message stands alone.
  const AsyncValue<void>& state = container.read(accountMappingControllerProvider);
  showSnackBar(this, ledger_texts::mappingNotSaved.in(l10n) +
                         (state.hasError() ? QStringLiteral(": ") + errorMessage(state.error()) : QString()));
  // The drop-down the user changed shows the stored choice again.
  showMapping(shown_);
}

}  // namespace vt
