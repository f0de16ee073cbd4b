/*
 * Builds the ledger page: three tabs over a stack holding the journal, the general ledger and the
 * chart, plus a button that opens the manual entry form. The constructor creates models and tables
 * once; refresh, called at its end, on a tab change and by the watcher, sets the texts and passes
 * the watched values to the views, whose callbacks fill the models. The chart needs no provider
 * and is complete after construction. The shown flags put off watching the journal and the
 * balances until their tab is first opened.
 */
#include "features/ledger/presentation/ledger_screen.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "features/companies/data/selected_company.h"
#include "features/ledger/data/balances_provider.h"
#include "features/ledger/data/journal_repository.h"
#include "features/ledger/ledger_texts.h"
#include "features/ledger/presentation/chart_table_model.h"
#include "features/ledger/presentation/general_ledger_model.h"
#include "features/ledger/presentation/journal_table_model.h"
#include "features/ledger/presentation/ledger_controller.h"
#include "features/ledger/presentation/ledger_table.h"
#include "features/ledger/presentation/manual_entry_form.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/inline_text.h"
#include "platform/theme/app_theme.h"
#include "ui/app_icon.h"
#include "ui/error_view.h"
#include "ui/form_sheet.h"
#include "ui/page_body.h"
#include "ui/page_header.h"
#include "ui/snack_bar.h"

namespace vt {

namespace {

constexpr AppIcon kAdd{0xe145};
constexpr int kCodeWidth = 72;
constexpr int kAmountWidth = 130;

}  // namespace

LedgerScreen::LedgerScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }) {
  setObjectName(QStringLiteral("LedgerScreen"));

  auto* content = new QWidget;
  // Lets the content grow in height; together with the stretch given to pages_, spare height goes
  // to the tables and not to the header.
  content->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 16);
  column->setSpacing(12);

  manualEntry_ = new QPushButton;
  manualEntry_->setObjectName(QStringLiteral("ledgerManualEntry"));
  manualEntry_->setProperty("variant", "filled");
  manualEntry_->setIcon(kAdd.toIcon(18, [](const AppTheme& theme) { return theme.filledButtonText(); }));
  connect(manualEntry_, &QPushButton::clicked, this, [this] { openManualEntry(); });
  header_ = new PageHeader(QString(), QString(), {}, {manualEntry_}, content);
  header_->setObjectName(QStringLiteral("ledgerHeader"));
  column->addWidget(header_);

  tabs_ = new QTabBar(content);
  tabs_->setObjectName(QStringLiteral("ledgerTabs"));
  tabs_->setExpanding(false);
  tabs_->setDrawBase(false);
  tabs_->setUsesScrollButtons(true);
  // The tabs start without text, which refresh supplies. Their order must match the order of the
  // addWidget calls on pages_, because the tab index is used directly as the page index.
  for (int i = 0; i < 3; ++i) tabs_->addTab(QString());
  column->addWidget(tabs_);

  pages_ = new QStackedWidget(content);
  column->addWidget(pages_, 1);

  journalModel_ = new JournalTableModel(this);
  auto* journalTable = new LedgerTable(journalModel_, {kCodeWidth, 0, kAmountWidth, kAmountWidth},
                                       JournalTableModel::nameColumn, true);
  journalTable->setObjectName(QStringLiteral("journalTable"));
  // The callback fills the model and not the table, so the table follows through the model's reset
  // signals.
  journalView_ = new AsyncValueWidget<QList<JournalEntry>>(
      container, journalTable, [this](const QList<JournalEntry>& entries) { journalModel_->setEntries(entries); });
  journalView_->setObjectName(QStringLiteral("journalView"));
  journalView_->setRetry([this] { watcher_.container().invalidate(journalStreamProvider); });
  pages_->addWidget(journalView_);

  generalLedgerModel_ = new GeneralLedgerModel(this);
  auto* generalLedgerTable = new LedgerTable(generalLedgerModel_, {kCodeWidth, 0, 160},
                                             GeneralLedgerModel::nameColumn, false);
  generalLedgerTable->setObjectName(QStringLiteral("generalLedgerTable"));
  generalLedgerView_ = new AsyncValueWidget<Balances>(
      container, generalLedgerTable, [this](const Balances& balances) { generalLedgerModel_->setBalances(balances); });
  generalLedgerView_->setObjectName(QStringLiteral("generalLedgerView"));
  // Retry goes back to the journal stream and not to balancesProvider, so both tabs' retry buttons
  // invalidate the same provider.
  generalLedgerView_->setRetry([this] { watcher_.container().invalidate(journalStreamProvider); });
  pages_->addWidget(generalLedgerView_);

  chartModel_ = new ChartTableModel(this);
  auto* chartTable = new LedgerTable(chartModel_, {96, 0, 40}, ChartTableModel::nameColumn, false);
  chartTable->setObjectName(QStringLiteral("chartTable"));
  // The spans are set once because the chart's rows do not change while the page lives.
  for (int row = 0; row < chartModel_->rowCount(); ++row) {
    // A heading's first cell covers 1 row and all 3 columns; the model leaves the other two empty.
    if (chartModel_->isHeader(row)) chartTable->setSpan(row, 0, 1, ChartTableModel::columnCount_);
  }
  pages_->addWidget(chartTable);

  // Connected after the pages exist: adding the first tab already makes it current and emits
  // currentChanged, which would run refresh on views not yet made.
  connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
    pages_->setCurrentIndex(index);
    // Needed because a tab opened for the first time has no subscription yet; refresh sets its
    // flag and starts watching.
    refresh();
  });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new PageBody(content, 1180));
  // Loads the journal, since the first tab is current from the start.
  refresh();
}

void LedgerScreen::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  // Kept alive with the page, so that the outcome of a post can be read.
  watcher_.watch(ledgerControllerProvider);

  header_->setTitle(ledger_texts::ledgerTitle.in(l10n));
  manualEntry_->setText(ledger_texts::manualEntry.in(l10n));
  tabs_->setTabText(0, ledger_texts::journalTab.in(l10n));
  tabs_->setTabText(1, ledger_texts::generalLedgerTab.in(l10n));
  tabs_->setTabText(2, ledger_texts::chartTab.in(l10n));
  // Four titles in the order of the model's columns, with the name column left blank.
  journalModel_->setTexts(ledger_texts::manualPill.in(l10n), ledger_texts::automaticPill.in(l10n),
                          {ledger_texts::account.in(l10n), QString(), ledger_texts::debit.in(l10n),
                           ledger_texts::credit.in(l10n)});

  // A tab's rows are made once it has been shown, and from then on with
  // every change of the journal.
  if (tabs_->currentIndex() == 0) journalShown_ = true;
  // The flags are never cleared. Opening tab 1 and going back to 0 leaves both providers watched,
  // so the hidden table stays up to date.
  if (tabs_->currentIndex() == 1) generalLedgerShown_ = true;
  if (journalShown_) journalView_->setValue(watcher_.watch(journalStreamProvider));
  if (generalLedgerShown_) generalLedgerView_->setValue(watcher_.watch(balancesProvider));
}

Future<void> LedgerScreen::openManualEntry() {
  // Taken before the wait, so the language can be read afterwards through the container itself.
  ProviderContainer& container = watcher_.container();
  const std::optional<QString> companyId = container.read(selectedCompanyIdProvider);
  // An entry belongs to a company, so without a selected one the form does not open.
  if (!companyId) co_return;
  Future<std::optional<bool>> sheet = showFormSheet<bool>(
      this, container,
      [&container, id = *companyId](CloseForm<bool> close) { return new ManualEntryForm(container, id, std::move(close)); },
      720);
  // Empty when the sheet closes without an answer; that and false both end without a message.
  const std::optional<bool> posted = co_await sheet;
  if (posted.value_or(false)) showSnackBar(this, ledger_texts::entryPosted.in(*container.read(appL10nProvider)));
}

}  // namespace vt
