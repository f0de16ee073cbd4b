/*
 * Runs the cards screen: tabs, period, pickers and search above one view that shows a skeleton, an
 * error, an empty message, a grid or the ledger's blocks. User choices are kept in members, and
 * the handlers change them and call refresh, which watches the providers, updates the controls and
 * draws the chosen tab anew. For that tab it computes the figures, shows them and leaves behind
 * makeTable_, hasRows_ and, for the ledger, ledgerExport_. Export reads those members later, so it
 * covers what the last refresh drew.
 */
#include "features/reports/presentation/cards_screen.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "features/companies/data/selected_company.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/invoices/invoices_module.h"
#include "features/items/data/items_repository.h"
#include "features/ledger/data/journal_repository.h"
#include "features/ledger/domain/kosovo_chart.h"
#include "features/partners/data/partners_repository.h"
#include "features/reports/cards_texts.h"
#include "features/reports/presentation/card_picker.h"
#include "features/reports/presentation/card_views.h"
#include "features/reports/presentation/table_pdf.h"
#include "features/reports/reports_module.h"
#include "navigation/app_router.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "platform/utils/date_format.h"
#include "platform/utils/file_name.h"
#include "ui/app_icon.h"
#include "ui/clear_layout.h"
#include "ui/date_range_dialog.h"
#include "ui/empty_state.h"
#include "ui/error_view.h"
#include "ui/file_download.h"
#include "ui/filter_chips.h"
#include "ui/flow_layout.h"
#include "ui/page_body.h"
#include "ui/page_header.h"
#include "ui/report_grid.h"
#include "ui/skeleton.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {
namespace texts = cards_texts;
namespace {

constexpr AppIcon kTableRows{0xf101};
constexpr AppIcon kDownload{0xf090};
constexpr AppIcon kGrid{0xe9b0};
constexpr AppIcon kPdf{0xe415};
constexpr AppIcon kDateRange{0xe916};
constexpr AppIcon kSearch{0xe8b6};

const QDate kFirstPickable(2015, 1, 1);
const QDate kLastPickable(2100, 1, 1);

QPushButton* exportButton(const char* name, const QString& text, AppIcon icon, const char* variant) {
  auto* button = new QPushButton(text);
  button->setObjectName(QString::fromLatin1(name));
  button->setProperty("variant", variant);
  const bool filled = QLatin1String(variant) == QLatin1String("filled");
  button->setIcon(icon.toIcon(
      18, [filled](const AppTheme& theme) { return filled ? theme.colors().onPrimary : theme.colors().primary; }));
  return button;
}

QList<CardPreset> presetsShown(bool custom) {
  QList<CardPreset> shown{CardPreset::month, CardPreset::quarter, CardPreset::year, CardPreset::lastYear};
  if (custom) shown << CardPreset::custom;
  return shown;
}

QString presetLabel(const AppL10n& l10n, CardPreset preset) {
  switch (preset) {
    case CardPreset::month: return texts::thisMonth.in(l10n);
    case CardPreset::quarter: return texts::thisQuarter.in(l10n);
    case CardPreset::year: return texts::thisYear.in(l10n);
    case CardPreset::lastYear: return texts::lastYear.in(l10n);
    case CardPreset::custom: return texts::chooseDates.in(l10n);
  }
  return {};
}

// The accounts offered on the account tab: the chart's posting accounts,
// those the journal uses first, each group by code.
QList<CardPicker::Entry> activeAccounts(const QList<JournalEntry>& journal) {
  // Codes are gathered in a set first, so that each comparison is a lookup. With a chart of 100,
  // 200 and 300 and a journal that uses 200, the order is 200, 100, 300. Codes are compared as
  // text, and an account the journal uses but postingAccounts lacks is not offered.
  QSet<QString> used;
  for (const JournalEntry& entry : journal)
    for (const JournalLine& line : entry.lines) used.insert(line.account);
  std::vector<Account> accounts = KosovoChart::postingAccounts();
  std::stable_sort(accounts.begin(), accounts.end(), [&used](const Account& a, const Account& b) {
    const bool aUsed = used.contains(a.code);
    const bool bUsed = used.contains(b.code);
    if (aUsed != bUsed) return aUsed;
    return a.code < b.code;
  });
  QList<CardPicker::Entry> entries;
  for (const Account& account : accounts) entries.append({account.code, account.code + QStringLiteral(" · ") + account.name});
  return entries;
}

// Leaves out archived records and sorts the rest by name; names are compared by character code, so
// "Zeta" comes before "alpha", and equal names keep the order they were delivered in. refresh
// looks partners and items up in these lists, so an archived one cannot be shown as a card even
// when its id came with the route.
template <class T>
QList<T> activeByName(const QList<T>& all) {
  QList<T> kept;
  for (const T& one : all)
    if (!one.isArchived) kept.append(one);
  std::stable_sort(kept.begin(), kept.end(), [](const T& a, const T& b) { return a.name < b.name; });
  return kept;
}

// The list a stream delivered last; none while it has delivered none.
}  // namespace

// presetDay_ is read from the member today_, as the parameter has been moved from, so today_ must
// be declared before presetDay_ in the class. The watcher's callback is refresh, which touches
// most of the widgets made below.
CardsScreen::CardsScreen(ProviderContainer& container, AppRouter& router, const QString& tab, const QString& id,
                         TodayClock today, QWidget* parent)
    : QWidget(parent),
      watcher_(container, [this] { refresh(); }),
      router_(router),
      today_(std::move(today)),
      presetDay_(today_()) {
  setObjectName(QStringLiteral("CardsScreen"));
  // An unknown tab name falls back to the general ledger. The id counts for the partner and item
  // tabs alone; with another tab it is dropped.
  tab_ = cardTabFromName(tab).value_or(CardTab::generalLedger);
  if (!id.isEmpty() && tab_ == CardTab::partner) partnerId_ = id;
  if (!id.isEmpty() && tab_ == CardTab::item) itemId_ = id;

  auto* content = new QWidget;
  // Grows, so that the tab's view fills the page's height.
  content->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 16);
  column->setSpacing(12);

  csv_ = exportButton("cardsCsv", QStringLiteral("CSV"), kDownload, "outlined");
  excel_ = exportButton("cardsExcel", QStringLiteral("Excel"), kGrid, "outlined");
  pdf_ = exportButton("cardsPdf", QStringLiteral("PDF"), kPdf, "filled");
  connect(csv_, &QPushButton::clicked, this, [this] { exportTable(DownloadKind::csv); });
  connect(excel_, &QPushButton::clicked, this, [this] { exportTable(DownloadKind::xlsx); });
  connect(pdf_, &QPushButton::clicked, this, [this] { exportTable(DownloadKind::pdf); });
  header_ = new PageHeader(QString(), QString(), {}, {csv_, excel_, pdf_});
  column->addWidget(header_);

  QStringList tabLabels;
  // The chips start without text because refresh writes their titles in the current language. A
  // chip's index is the tab's enum value, so allCardTabs has to keep the order of CardTab.
  for (std::size_t i = 0; i < allCardTabs().size(); ++i) tabLabels << QString();
  tabChips_ = new ChoiceChipRow(tabLabels, static_cast<int>(tab_), [this](int index) {
    selectTab(allCardTabs()[static_cast<std::size_t>(index)]);
  });
  tabChips_->setObjectName(QStringLiteral("cardsTabs"));
  column->addWidget(tabChips_);

  auto* periodRow = new QWidget;
  auto* periodFlow = new FlowLayout(periodRow, 12);
  periodFlow->setContentsMargins(0, 0, 0, 0);
  presetHost_ = new QWidget;
  auto* presetLine = new QHBoxLayout(presetHost_);
  presetLine->setContentsMargins(0, 0, 0, 0);
  periodFlow->addWidget(presetHost_);
  chooseDates_ = new QPushButton;
  chooseDates_->setObjectName(QStringLiteral("cardsChooseDates"));
  chooseDates_->setProperty("variant", "outlined");
  chooseDates_->setIcon(kDateRange.toIcon(18, [](const AppTheme& theme) { return theme.colors().primary; }));
  connect(chooseDates_, &QPushButton::clicked, this, [this] { pickRange(); });
  periodFlow->addWidget(chooseDates_);
  periodLabel_ = new QLabel;
  periodLabel_->setObjectName(QStringLiteral("cardsPeriod"));
  setTextStyle(periodLabel_, TextRole::bodySmall);
  periodFlow->addWidget(periodLabel_);
  column->addWidget(periodRow);

  auto* choiceRow = new QWidget;
  auto* choices = new FlowLayout(choiceRow, 12);
  choices->setContentsMargins(0, 0, 0, 0);
  accountPicker_ = new CardPicker([this](std::optional<QString> code) { chooseAccount(std::move(code)); });
  accountPicker_->setObjectName(QStringLiteral("cardsAccountPicker"));
  partnerPicker_ = new CardPicker([this](std::optional<QString> chosen) { choosePartner(std::move(chosen)); });
  partnerPicker_->setObjectName(QStringLiteral("cardsPartnerPicker"));
  itemPicker_ = new CardPicker([this](std::optional<QString> chosen) { chooseItem(std::move(chosen)); });
  itemPicker_->setObjectName(QStringLiteral("cardsItemPicker"));
  search_ = new QLineEdit;
  search_->setObjectName(QStringLiteral("cardsSearch"));
  search_->setFixedWidth(260);
  search_->addAction(kSearch.toIcon(18, [](const AppTheme& theme) { return theme.colors().onSurfaceVariant; }),
                     QLineEdit::LeadingPosition);
  connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
    query_ = text.trimmed();
    refresh();
  });
  choices->addWidget(accountPicker_);
  choices->addWidget(partnerPicker_);
  choices->addWidget(itemPicker_);
  choices->addWidget(search_);
  column->addWidget(choiceRow);

  factsRow_ = new QWidget;
  factsRow_->setObjectName(QStringLiteral("cardsFacts"));
  auto* factsFlow = new FlowLayout(factsRow_, 16);
  factsFlow->setContentsMargins(0, 4, 0, 4);
  column->addWidget(factsRow_);

  view_ = new QStackedWidget;
  view_->setObjectName(QStringLiteral("cardsView"));
  loading_ = new SkeletonList(6, 44);
  loading_->setObjectName(QStringLiteral("cardsLoading"));
  view_->addWidget(loading_);
  failed_ = new ErrorView(container);
  failed_->setObjectName(QStringLiteral("cardsFailed"));
  view_->addWidget(failed_);
  empty_ = new EmptyState(kTableRows, QString(), QString());
  empty_->setObjectName(QStringLiteral("cardsEmpty"));
  view_->addWidget(empty_);
  // One grid serves the tabs that show a table: showGrid swaps its table and rowTap_, and this
  // callback looks rowTap_ up at the time of the tap. It may be empty, and calling an empty
  // std::function throws.
  grid_ = new ReportGrid(ReportTable{}, [this](int row) {
    if (rowTap_) rowTap_(row);
  });
  grid_->setObjectName(QStringLiteral("cardsGrid"));
  // Every column as wide as its widest figure; a narrow window scrolls
  // sideways instead of cutting one.
  grid_->setFitToContent(true);
  auto* gridScroll = new QScrollArea;
  gridScroll->setWidgetResizable(true);
  gridScroll->setFrameShape(QFrame::NoFrame);
  gridScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  gridScroll->setWidget(grid_);
  gridHolder_ = gridScroll;
  view_->addWidget(gridHolder_);
  auto* ledgerScroll = new QScrollArea;
  ledgerScroll->setObjectName(QStringLiteral("cardsLedger"));
  ledgerScroll->setWidgetResizable(true);
  ledgerScroll->setFrameShape(QFrame::NoFrame);
  ledger_ = ledgerScroll;
  auto* blocks = new QWidget;
  ledgerBlocks_ = new QVBoxLayout(blocks);
  ledgerBlocks_->setContentsMargins(0, 0, 0, 0);
  ledgerBlocks_->setSpacing(8);
  // The stretch stays the last item and keeps the blocks at the top; showLedger counts on it when
  // it clears and refills the layout.
  ledgerBlocks_->addStretch(1);
  ledgerScroll->setWidget(blocks);
  view_->addWidget(ledger_);
  column->addWidget(view_, 1);

  // A window too low for the chips and the view's least height scrolls the
  // page rather than laying the chips over one another.
  setScrollingPage(this, content, 1400);
  refresh();
}

// The presets count from presetDay_, not from the clock, so the period does not shift at midnight
// while the screen is open; selectPreset reads the day anew.
Period CardsScreen::period() const { return presetPeriod(preset_, presetDay_, customRange_); }

// The company is needed for the file name and the PDF. makeTable_ can be set while hasRows_ is
// false, as when a margin search matches nothing, and the export is then off.
bool CardsScreen::canExport() const { return company_.has_value() && makeTable_ && hasRows_; }

// Builds the table on demand: for the general ledger that computes the whole ledger again, for the
// other tabs it copies the table already made. While a needed choice is missing or lists still
// load, there is none.
std::optional<ReportTable> CardsScreen::table() const {
  if (!makeTable_) return std::nullopt;
  return makeTable_();
}

void CardsScreen::selectTab(CardTab tab) {
  tab_ = tab;
  refresh();
}

void CardsScreen::selectPreset(CardPreset preset) {
  preset_ = preset;
  // A screen opened on 31 January shows January until a chip is clicked; on 1 February a click on
  // the month chip moves it to February.
  presetDay_ = today_();
  refresh();
}

void CardsScreen::chooseAccount(std::optional<QString> code) {
  accountCode_ = std::move(code);
  refresh();
}

void CardsScreen::choosePartner(std::optional<QString> id) {
  partnerId_ = std::move(id);
  refresh();
}

void CardsScreen::chooseItem(std::optional<QString> id) {
  itemId_ = std::move(id);
  refresh();
}

Future<void> CardsScreen::pickRange() {
  const std::shared_ptr<const AppL10n> l10n = watcher_.container().read(appL10nProvider);
  const Period current = period();
  // The screen can be destroyed while the dialog is open, so self is checked before a member is
  // touched. l10n is held by this coroutine, which keeps the text object alive for the dialog.
  QPointer<CardsScreen> self(this);
  Future<std::optional<DateRange>> asking =
      pickDateRange(this, *l10n, kFirstPickable, kLastPickable, DateRange{current.from, current.to});
  const std::optional<DateRange> picked = co_await asking;
  if (!self || !picked) co_return;
  // Both are set before refresh, because the custom chip is listed when customRange_ has a value
  // and is looked up by preset_.
  customRange_ = Period{picked->from, picked->to};
  preset_ = CardPreset::custom;
  refresh();
}

Future<void> CardsScreen::exportTable(DownloadKind kind) {
  if (!canExport()) co_return;
  ProviderContainer& container = watcher_.container();
  const std::shared_ptr<const AppL10n> l10n = container.read(appL10nProvider);
  // The ledger goes to CSV and Excel as a walk that makes its rows while they are written, with a
  // table that has no ledger blocks in it; the PDF needs the full table, so makeTable_ builds it.
  const bool streamed = ledgerExport_ && kind != DownloadKind::pdf;
  const ReportTable table = streamed ? ledgerExport_->first : makeTable_();
  // Copied, because a refresh during the saving may replace company_, and the name is fixed now
  // for the same reason, as tab and period may change.
  const Company company = *company_;
  const QString name = cardExportName(company.name, tab_, period());
  const QString note = texts::generated.in(*l10n) + formatDateTime(QDateTime::currentDateTime());
  QPointer<CardsScreen> self(this);
  // An error in starting or in awaiting the download ends in the same message. A result of false
  // shows nothing, and no message is shown if the screen is gone.
  try {
    Future<bool> saving =
        streamed ? downloadTable(this, container, table, ledgerExport_->second, name, kind)
                 : downloadTable(this, container, table, name, kind,
                                 [table, company, note] { return TablePdf::build(table, company, note); });
    const bool saved = co_await saving;
    if (saved && self) showSnackBar(self, downloadedText(*l10n, safeFileName(name) + u'.' + extensionOf(kind)));
  } catch (...) {
    if (self) showSnackBar(self, notSavedText(*l10n, errorMessage(std::current_exception())));
  }
}

void CardsScreen::openInvoice(const QString& invoiceId, InvoiceKind kind) {
  router_.goNamed(kind == InvoiceKind::sale ? routes::saleDetail : routes::purchaseDetail,
                  {{QStringLiteral("invoiceId"), invoiceId}});
}

void CardsScreen::rebuildPresetChips() {
  const AppL10n& l10n = *watcher_.container().read(appL10nProvider);
  const QList<CardPreset> shown = presetsShown(customRange_.has_value());
  QStringList labels;
  for (CardPreset preset : shown) labels << presetLabel(l10n, preset);
  const QString key = labels.join(u'|');
  // The chips are replaced when their labels change, that is with the language or when the custom
  // chip first appears. A click on a preset changes neither, so the row is not deleted while it is
  // still handling that click.
  if (key != presetKey_) {
    presetKey_ = key;
    clearLayout(presetHost_->layout());
    presetChips_ = new ChoiceChipRow(labels, static_cast<int>(shown.indexOf(preset_)), [this, shown](int index) {
      selectPreset(shown[index]);
    });
    presetChips_->setObjectName(QStringLiteral("cardsPresets"));
    presetHost_->layout()->addWidget(presetChips_);
  }
  // Needed even when the row was kept, as preset_ may have changed. With a range picked, custom is
  // index 4; its chip exists by then since pickRange sets customRange_ before calling refresh.
  presetChips_->setSelectedIndex(static_cast<int>(shown.indexOf(preset_)));
}

void CardsScreen::showFacts(const QList<CardFact>& facts) {
  factsRow_->setVisible(!facts.isEmpty());
  // Equal facts keep their views, so text selected in a figure survives a refresh. The count check
  // rebuilds the row if it does not hold one view per fact.
  if (facts == facts_ && factsRow_->layout()->count() == facts.size()) return;
  facts_ = facts;
  clearLayout(factsRow_->layout());
  for (const CardFact& fact : facts) factsRow_->layout()->addWidget(new FactView(fact.label, fact.value, fact.strong));
}

void CardsScreen::showEmpty(const QString& message) {
  rowTap_ = {};
  empty_->setTitle(message);
  empty_->setMessage(QString());
  view_->setCurrentWidget(empty_);
}

void CardsScreen::showStatement(const ReportTable& table, const CardStatement& statement, const QString& noRows) {
  // Set before the early return, so an empty statement can still be exported with its opening and
  // totals.
  hasRows_ = true;
  makeTable_ = [table] { return table; };
  if (statement.lines.isEmpty() && statement.opening == 0) {
    showEmpty(noRows);
    return;
  }
  // Row 0 is the opening, so row 3 is lines[2]. The handler keeps its own list, because the
  // statement is gone when refresh returns.
  showGrid(table, [this, lines = statement.lines](int row) {
    if (row < 1 || row > lines.size()) return;
    const CardLine& line = lines[row - 1];
    if (line.invoiceId && line.kind) openInvoice(*line.invoiceId, *line.kind);
  });
}

void CardsScreen::showGrid(ReportTable table, std::function<void(int)> onRowTap) {
  rowTap_ = std::move(onRowTap);
  grid_->setTable(std::move(table));
  view_->setCurrentWidget(gridHolder_);
}

void CardsScreen::showLedger(const std::shared_ptr<const AppL10n>& language, const QList<JournalEntry>& journal,
                             std::shared_ptr<const std::vector<LedgerHead>> heads, const QString& key) {
  rowTap_ = {};
  view_->setCurrentWidget(ledger_);
  // The same key means the same blocks, so they are kept along with their opened grids.
  // ledgerHeads_ then stays the one of the earlier call, made from equal inputs.
  if (key == ledgerKey_) return;
  ledgerKey_ = key;
  // Copied before heads is moved from below; the export walk is given ledgerHeads_ after this
  // method returns.
  ledgerHeads_ = heads;
  // Takes items from the front until the stretch is left. takeAt hands over the layout item but
  // does not delete its widget, so both are deleted.
  while (ledgerBlocks_->count() > 1) {
    QLayoutItem* item = ledgerBlocks_->takeAt(0);
    delete item->widget();
    delete item;
  }
  // Each block makes its card from the journal when it is first opened.
  const std::shared_ptr<const std::vector<LedgerHead>> shared = std::move(heads);
  int at = 0;
  for (std::size_t i = 0; i < shared->size(); ++i) {
    const LedgerHead& head = (*shared)[i];
    const AccountBlock::Heading heading{.lines = static_cast<qsizetype>(head.lines.size()),
                                        .debit = head.totalDebit,
                                        .credit = head.totalCredit,
                                        .closing = head.closing};
    // The card function holds the journal and the shared heads by value and picks its head by
    // index, so it can run long after refresh has ended. For a code in expanded_ the constructor
    // runs it at once.
    auto* block = new AccountBlock(
        language, head.account, heading, [journal, shared, i] { return Cards::generalLedgerCard(journal, (*shared)[i]); },
        [this](const QString& id, InvoiceKind kind) { openInvoice(id, kind); }, expanded_.contains(head.account.code));
    const QString code = head.account.code;
    // expanded_ outlives the blocks: a new period, language or search makes new ones, and the
    // accounts left open come up open again. An account hidden by a search keeps its mark.
    block->onToggled = [this, code](bool open) {
      if (open) expanded_.insert(code);
      else expanded_.remove(code);
    };
    ledgerBlocks_->insertWidget(at++, block);
  }
}

void CardsScreen::refresh() {
  // The providers are watched on every pass, whatever the tab and before any early return, so that
  // the screen keeps hearing of changes in each of them.
  const std::shared_ptr<const AppL10n> language = watcher_.watch(appL10nProvider);
  const AppL10n& l10n = *language;
  company_ = watcher_.watch(selectedCompanyProvider);
  const AsyncValue<QList<JournalEntry>>& journalValue = watcher_.watch(journalStreamProvider);
  const AsyncValue<QList<Invoice>>& invoicesValue = watcher_.watch(invoicesStreamProvider);
  const AsyncValue<QList<Partner>>& partnersValue = watcher_.watch(partnersStreamProvider);
  const AsyncValue<QList<Item>>& itemsValue = watcher_.watch(itemsStreamProvider);

  header_->setTitle(texts::title.in(l10n));
  header_->setSubtitle(texts::subtitle.in(l10n));
  const auto chips = tabChips_->chips();
  for (std::size_t i = 0; i < allCardTabs().size() && i < static_cast<std::size_t>(chips.size()); ++i)
    chips[static_cast<qsizetype>(i)]->setText(cardTabTitle(l10n, allCardTabs()[i]));
  tabChips_->setSelectedIndex(static_cast<int>(tab_));
  rebuildPresetChips();
  chooseDates_->setText(texts::chooseDates.in(l10n));
  const Period shown = period();
  const QString periodWords = periodText(shown);
  periodLabel_->setText(texts::period.in(l10n) + QStringLiteral(": ") + periodWords);
  search_->setPlaceholderText(texts::search.in(l10n));

  const bool detail = tab_ == CardTab::salesDetail || tab_ == CardTab::purchasesDetail;
  accountPicker_->setVisible(tab_ == CardTab::account);
  // partnerId_ and itemId_ are shared between tabs: a partner picked for a card becomes the filter
  // of the detail tabs, and the other way round.
  partnerPicker_->setVisible(tab_ == CardTab::partner || detail);
  itemPicker_->setVisible(tab_ == CardTab::item || detail);
  search_->setVisible(tab_ == CardTab::generalLedger || tab_ == CardTab::margin || tab_ == CardTab::shortages);

  // Cleared first, so a return while loading or failed, or a tab still waiting for a choice,
  // leaves nothing to export. exportTable asks canExport before it looks at ledgerExport_, which
  // is reset further down.
  makeTable_ = {};
  hasRows_ = false;

  // The lists this tab reads: a skeleton until each has arrived once, the
  // error of the first that failed before arriving.
  const bool needsJournal = tab_ == CardTab::generalLedger || tab_ == CardTab::account;
  const bool needsInvoices = !needsJournal;
  const bool needsPartners = tab_ == CardTab::partner || detail;
  const bool needsItems = tab_ == CardTab::item || tab_ == CardTab::margin || tab_ == CardTab::shortages || detail;
  struct Need {
    bool needed;
    bool arrived;
    std::exception_ptr error;
    std::function<void()> retry;
  };
  ProviderContainer& container = watcher_.container();
  const Need needs[] = {
      {needsJournal, journalValue.hasValue(), journalValue.error(), [&container] { container.invalidate(journalStreamProvider); }},
      {needsInvoices, invoicesValue.hasValue(), invoicesValue.error(), [&container] { container.invalidate(invoicesStreamProvider); }},
      {needsPartners, partnersValue.hasValue(), partnersValue.error(), [&container] { container.invalidate(partnersStreamProvider); }},
      {needsItems, itemsValue.hasValue(), itemsValue.error(), [&container] { container.invalidate(itemsStreamProvider); }},
  };
  bool waiting = false;
  for (const Need& need : needs) {
    // A list that has arrived is used even when its stream also carries an error. An error is
    // shown ahead of the skeleton: with invoices still pending and partners failed, the partner
    // tab shows the error.
    if (!need.needed || need.arrived) continue;
    if (need.error) {
      failed_->setError(need.error);
      failed_->setRetry(need.retry);
      view_->setCurrentWidget(failed_);
      showFacts({});
      csv_->setEnabled(false);
      excel_->setEnabled(false);
      pdf_->setEnabled(false);
      return;
    }
    waiting = true;
  }

  // Static, so that the references below can bind to them for a list that has not arrived, without
  // a copy or a dangling temporary.
  static const QList<JournalEntry> noEntries;
  static const QList<Invoice> noInvoices;
  static const QList<Partner> noPartners;
  static const QList<Item> noItems;
  const QList<JournalEntry>& journal = journalValue.hasValue() ? *journalValue.valueOrNull() : noEntries;
  const QList<Invoice>& invoices = invoicesValue.hasValue() ? *invoicesValue.valueOrNull() : noInvoices;
  const QList<Partner> partners = activeByName(partnersValue.hasValue() ? *partnersValue.valueOrNull() : noPartners);
  const QList<Item> items = activeByName(itemsValue.hasValue() ? *itemsValue.valueOrNull() : noItems);

  // The pickers fill from what has arrived, so a choice can be made while
  // the rest loads.
  if (tab_ == CardTab::account) {
    accountPicker_->setEntries(texts::chooseAccount.in(l10n), activeAccounts(journal), std::nullopt);
    accountPicker_->setValue(accountCode_);
  }
  if (tab_ == CardTab::partner || detail) {
    QList<CardPicker::Entry> entries;
    for (const Partner& partner : partners) entries.append({partner.id, partner.name});
    const QString label = tab_ == CardTab::partner        ? texts::choosePartner.in(l10n)
                          : tab_ == CardTab::salesDetail ? texts::customer.in(l10n)
                                                          : texts::supplier.in(l10n);
    // The detail tabs use the partner as a filter and offer a choice for all; the partner card
    // needs one partner and offers none.
    partnerPicker_->setEntries(label, entries, detail ? std::optional<QString>(texts::all.in(l10n)) : std::nullopt);
    partnerPicker_->setValue(partnerId_);
  }
  if (tab_ == CardTab::item || detail) {
    QList<CardPicker::Entry> entries;
    for (const Item& item : items)
      entries.append({item.id, item.code.isEmpty() ? item.name : item.code + QStringLiteral(" · ") + item.name});
    itemPicker_->setEntries(tab_ == CardTab::item ? texts::chooseItem.in(l10n) : texts::items.in(l10n), entries,
                            detail ? std::optional<QString>(texts::all.in(l10n)) : std::nullopt);
    itemPicker_->setValue(itemId_);
  }

  // Past this point each list the tab needs has arrived, so the empty lists above are not mistaken
  // for a company without entries.
  if (waiting) {
    view_->setCurrentWidget(loading_);
    showFacts({});
    csv_->setEnabled(false);
    excel_->setEnabled(false);
    pdf_->setEnabled(false);
    return;
  }

  const QString query = query_.toLower();
  const auto open = [this](const QString& id, InvoiceKind kind) { openInvoice(id, kind); };
  QList<CardFact> facts;
  // Dropped here so that exports on other tabs take makeTable_; the general ledger fills it again.
  ledgerExport_.reset();
  switch (tab_) {
    case CardTab::generalLedger: {
      // The blocks' headings alone; the cards are made for an opened block
      // and for an export.
      const auto matches = [query](const Account& account) {
        // A search for 10 keeps the codes that begin with 10, so 1020 but not 2100, and the names
        // that hold 10 anywhere. The query is captured by value because makeTable_ carries this
        // function beyond refresh.
        return query.isEmpty() || account.code.startsWith(query) || account.name.toLower().contains(query);
      };
      std::vector<LedgerHead> heads = Cards::generalLedgerHeads(journal, shown.from, shown.to);
      std::erase_if(heads, [&matches](const LedgerHead& head) { return !matches(head.account); });
      hasRows_ = !heads.empty();
      if (heads.empty()) {
        showEmpty(texts::noRows.in(l10n));
        ledgerKey_.clear();
      } else {
        // Stands for what the blocks were made from. The journal is told apart by its buffer's
        // address and size rather than its contents; the blocks hold a share of that buffer, so
        // while they exist a different journal cannot be given the same address.
        const QString key = l10n.localeName() + u'|' + periodWords + u'|' + query + u'|' +
                            QString::number(reinterpret_cast<quintptr>(journal.constData())) + u'|' +
                            QString::number(journal.size());
        showLedger(language, journal, std::make_shared<const std::vector<LedgerHead>>(std::move(heads)), key);
        // Must follow showLedger, which sets ledgerHeads_. The table is made with no blocks, since
        // the walk supplies the rows.
        ledgerExport_.emplace(generalLedgerTable(l10n, periodWords, {}),
                              generalLedgerRows(l10n, journal, ledgerHeads_));
      }
      // Run for the PDF and table(), not on each refresh, since it computes the cards of the whole
      // ledger. What it needs is captured by value, and the same filter is applied, so it matches
      // the blocks shown.
      makeTable_ = [language, journal, shown, matches, periodWords] {
        LedgerBlocks ledger = Cards::generalLedger(journal, shown.from, shown.to);
        std::erase_if(ledger, [&matches](const auto& block) { return !matches(block.first); });
        return generalLedgerTable(*language, periodWords, ledger);
      };
      break;
    }
    case CardTab::account: {
      if (!accountCode_) {
        showEmpty(texts::chooseAccount.in(l10n));
        break;
      }
      const CardStatement statement = Cards::account(journal, *accountCode_, shown.from, shown.to);
      const std::optional<Account> known = KosovoChart::byCode(*accountCode_);
      const QString title = texts::accountCard.in(l10n) + u' ' + *accountCode_ + QStringLiteral(" · ") +
                            (known ? known->name : QString());
      ReportTable table = accountCardTable(l10n, title, periodWords, statement);
      facts = cardFacts(l10n, statement);
      showStatement(table, statement, texts::noRows.in(l10n));
      break;
    }
    case CardTab::partner: {
      // With no id, an unknown id or an archived partner nothing is found, and the tab asks for a
      // choice.
      const auto found = std::find_if(partners.begin(), partners.end(),
                                      [this](const Partner& p) { return partnerId_ && p.id == *partnerId_; });
      if (found == partners.end()) {
        showEmpty(texts::choosePartner.in(l10n));
        break;
      }
      const Partner& partner = *found;
      const CardStatement statement = Cards::partner(invoices, partner.id, shown.from, shown.to);
      const InlineText& kindTitle = partner.kind == PartnerKind::customer   ? texts::customerCard
                                    : partner.kind == PartnerKind::supplier ? texts::supplierCard
                                                                            : texts::partnerCard;
      const QString title = kindTitle.in(l10n) + QStringLiteral(" · ") + partner.name;
      QString subtitle = periodWords;
      if (!partner.nui.isEmpty()) subtitle += QStringLiteral(" · NUI ") + partner.nui;
      ReportTable table = financialCardTable(l10n, title, subtitle, statement);
      facts = cardFacts(l10n, statement, true);
      showStatement(table, statement, texts::noRows.in(l10n));
      break;
    }
    case CardTab::item: {
      const auto found = std::find_if(items.begin(), items.end(),
                                      [this](const Item& i) { return itemId_ && i.id == *itemId_; });
      if (found == items.end()) {
        showEmpty(texts::chooseItem.in(l10n));
        break;
      }
      const Item& item = *found;
      const ItemCard card = ItemCard::of(item, invoices, shown.from, shown.to);
      QStringList subtitle{periodWords};
      if (!item.code.isEmpty()) subtitle << item.code;
      subtitle << item.unit;
      ReportTable table = itemCardTable(l10n, texts::itemCard.in(l10n) + QStringLiteral(" · ") + item.name,
                                        subtitle.join(QStringLiteral(" · ")), card);
      facts = itemCardFacts(l10n, card, item.unit);
      hasRows_ = true;
      makeTable_ = [table] { return table; };
      showGrid(table, [moves = card.moves, open](int row) {
        if (row < 1 || row > moves.size()) return;
        open(moves[row - 1].invoiceId, moves[row - 1].kind);
      });
      break;
    }
    case CardTab::margin: {
      QList<ItemMargin> margins = ItemMargin::compute(items, invoices, shown.from, shown.to);
      if (!query.isEmpty()) {
        // The search runs after the computation and before the facts, so the headline figures are
        // taken from the matching items alone.
        margins.removeIf([&query](const ItemMargin& m) {
          return !m.item.name.toLower().contains(query) && !m.item.code.toLower().contains(query);
        });
      }
      ReportTable table = marginTable(l10n, texts::margin.in(l10n),
                                      periodWords + QStringLiteral(" · ") + texts::marginSubtitle.in(l10n), margins);
      facts = marginFacts(l10n, margins);
      hasRows_ = !margins.isEmpty();
      makeTable_ = [table] { return table; };
      if (margins.isEmpty()) showEmpty(texts::noRows.in(l10n));
      else showGrid(table, {});
      break;
    }
    case CardTab::salesDetail:
    case CardTab::purchasesDetail: {
      const InvoiceKind kind = tab_ == CardTab::salesDetail ? InvoiceKind::sale : InvoiceKind::purchase;
      const QList<DetailLine> lines = DetailLine::of(invoices, shown.from, shown.to, kind, itemId_, partnerId_);
      ReportTable table = detailTable(l10n, cardTabTitle(l10n, tab_), periodWords, lines, kind);
      facts = detailFacts(l10n, lines);
      hasRows_ = !lines.isEmpty();
      makeTable_ = [table] { return table; };
      if (lines.isEmpty()) {
        showEmpty(texts::noRows.in(l10n));
      } else {
        // These rows have no opening above them, so row 3 is lines[3], where a statement's row 3
        // is lines[2].
        showGrid(table, [lines, open](int row) {
          if (row < 0 || row >= lines.size()) return;
          open(lines[row].invoice.id, lines[row].invoice.kind);
        });
      }
      break;
    }
    case CardTab::shortages: {
      QList<StockShortage> shortages = StockShortage::of(items, invoices, shown.from, shown.to);
      if (!query.isEmpty()) {
        shortages.removeIf([&query](const StockShortage& s) {
          return !s.item.name.toLower().contains(query) && !s.item.code.toLower().contains(query);
        });
      }
      ReportTable table = shortagesTable(l10n, texts::shortages.in(l10n),
                                         periodWords + QStringLiteral(" · ") + texts::shortagesSubtitle.in(l10n),
                                         shortages);
      hasRows_ = !shortages.isEmpty();
      makeTable_ = [table] { return table; };
      if (shortages.isEmpty()) {
        showEmpty(texts::noShortages.in(l10n));
      } else {
        // The rows start at 0 here too. The route gets the two values the constructor takes as tab
        // and id; the period is not passed on.
        showGrid(table, [this, shortages](int row) {
          if (row < 0 || row >= shortages.size()) return;
          router_.goNamed(routes::cards, {},
                          {{QStringLiteral("tab"), QStringLiteral("item")}, {QStringLiteral("id"), shortages[row].item.id}});
        });
      }
      break;
    }
  }
  if (tab_ != CardTab::generalLedger) ledgerKey_.clear();
  showFacts(facts);
  // Asked after the switch, which is where makeTable_ and hasRows_ get their final values; without
  // a selected company the buttons stay off.
  const bool exportable = canExport();
  csv_->setEnabled(exportable);
  excel_->setEnabled(exportable);
  pdf_->setEnabled(exportable);
}

}  // namespace vt
