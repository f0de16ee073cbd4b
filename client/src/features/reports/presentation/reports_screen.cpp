/*
 * Shows the four statements, the trial balance, the open items, the statement data and the user's
 * own forms on one tabbed page. A change in a watched provider, or in the preset, dates, tab or
 * comparison, ends in refresh, which stores the new values, updates the header and tabs and passes
 * the open tab's view to showContent. Built views stay in a stack and are shown again until
 * keepViewsOf finds that the data beneath them changed. statements() keeps its last result for the
 * same entries and period. The buttons work from the state the last refresh left.
 */
#include "features/reports/presentation/reports_screen.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "features/companies/data/selected_company.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/ledger/data/balances_provider.h"
#include "features/ledger/data/journal_repository.h"
#include "features/reports/data/statement_forms_repository.h"
#include "features/reports/domain/form_from_built_in.h"
#include "features/reports/presentation/form_editor.h"
#include "features/reports/presentation/statement_data_tab.h"
#include "features/reports/presentation/statement_views.h"
#include "features/reports/presentation/statements_pdf.h"
#include "features/reports/presentation/statements_workbook.h"
#include "features/reports/presentation/table_pdf.h"
#include "features/reports/reports_texts.h"
#include "features/reports/statements_texts.h"
#include "platform/async/async_errors.h"
#include "platform/async/owned_by.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "platform/utils/date_format.h"
#include "platform/utils/file_name.h"
#include "ui/app_icon.h"
#include "ui/clear_layout.h"
#include "ui/date_range_dialog.h"
#include "ui/elided_combo_box.h"
#include "ui/error_view.h"
#include "ui/file_download.h"
#include "ui/filter_chips.h"
#include "ui/flow_layout.h"
#include "ui/page_body.h"
#include "ui/page_header.h"
#include "ui/pdf_share.h"
#include "ui/skeleton.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"
#include "ui/wrapped_label.h"

namespace vt {
namespace texts = statements_texts;
namespace {

constexpr AppIcon kDownload{0xf090};
constexpr AppIcon kPdf{0xe415};
constexpr AppIcon kTune{0xe429};
constexpr AppIcon kDelete{0xe872};
constexpr AppIcon kDateRange{0xe916};

constexpr int kShortPage = 720;
// Widgets from a statement's rows up to the page.
constexpr int kLayoutLevels = 8;
constexpr int kShortPageContent = 640;
// The two ends of the range pickRange offers.
const QDate kFirstPickable(2015, 1, 1);
const QDate kLastPickable(2100, 1, 1);
// In the order of the first four tabs and of linesOf, and used both ways: "bs" is entry 1, tab 1
// is the financial position, and linesOf gives the balance lines for 1.
const QStringList kStatementKeys{QStringLiteral("is"), QStringLiteral("bs"), QStringLiteral("cf"), QStringLiteral("eq")};

// The button comes without a parent; the header or layout it is put into takes it over.
QPushButton* action(const char* name, const QString& text, AppIcon icon) {
  auto* button = new QPushButton(text);
  button->setObjectName(QString::fromLatin1(name));
  button->setProperty("variant", "outlined");
  button->setIcon(icon.toIcon(18, [](const AppTheme& theme) { return theme.colors().primary; }));
  return button;
}

QString presetLabel(const AppL10n& l10n, ReportPreset preset) {
  switch (preset) {
    case ReportPreset::month: return texts::thisMonth.in(l10n);
    case ReportPreset::quarter: return texts::thisQuarter.in(l10n);
    case ReportPreset::year: return texts::thisYear.in(l10n);
    case ReportPreset::lastYear: return texts::lastYear.in(l10n);
    case ReportPreset::custom: return texts::chooseDates.in(l10n);
  }
  return {};
}

QString rangeText(const Period& period) { return formatDate(period.from) + QStringLiteral(" – ") + formatDate(period.to); }

// Returns a reference into all, so all has to outlive its use. An index other than 1, 2 or 3 gives
// the income lines, which is why callers check the tab first.
const QList<StatementLine>& linesOf(const FinancialStatements::All& all, int index) {
  switch (index) {
    case 1: return all.balance;
    case 2: return all.cashFlow;
    case 3: return all.equity;
    default: return all.income;
  }
}

}  // namespace

QString statementPdfName(const QString& title, const QString& companyName) {
  return fileNamePart(title) + QLatin1Char('-') + fileNamePart(companyName);
}

// presetDay_ calls the member today_, as the parameter has been moved from by then, so today_ must
// be declared before presetDay_ in the class. The watcher's callback is refresh, which needs the
// widgets built below.
ReportsScreen::ReportsScreen(ProviderContainer& container, TodayClock today, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }), today_(std::move(today)), presetDay_(today_()) {
  setObjectName(QStringLiteral("ReportsScreen"));
  auto* content = new QWidget;
  content->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 16);
  column->setSpacing(10);
  // The page is in place before what it holds: each part then joins its
  // final parent once, and its style is resolved once.
  setScrollingPage(this, content, 1180);
  // setScrollingPage has put the scroll area directly under this widget. The search stays at that
  // level, so a scroll area deeper in the page cannot be taken for it.
  page_ = findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
  page_->setObjectName(QStringLiteral("reportsPage"));

  pdf_ = action("reportsPdf", QStringLiteral("PDF"), kPdf);
  excel_ = action("reportsExcel", QStringLiteral("Excel"), kDownload);
  form_ = action("reportsForm", QString(), kTune);
  delete_ = new QPushButton;
  delete_->setObjectName(QStringLiteral("reportsDelete"));
  delete_->setProperty("variant", "text");
  delete_->setIcon(kDelete.toIcon(20, [](const AppTheme& theme) { return theme.colors().error; }));
  connect(pdf_, &QPushButton::clicked, this, [this] { sharePdf(); });
  connect(excel_, &QPushButton::clicked, this, [this] { exportWorkbook(); });
  connect(form_, &QPushButton::clicked, this, [this] { editForm(); });
  connect(delete_, &QPushButton::clicked, this, [this] { deleteForm(); });
  header_ = new PageHeader(QString(), QString(), {}, {pdf_, excel_, form_, delete_});
  column->addWidget(header_);

  auto* periodRow = new QWidget;
  auto* periodFlow = new FlowLayout(periodRow, 8);
  periodFlow->setContentsMargins(0, 0, 0, 0);
  presetHost_ = new QWidget;
  auto* presetLine = new QHBoxLayout(presetHost_);
  presetLine->setContentsMargins(0, 0, 0, 0);
  periodFlow->addWidget(presetHost_);
  chooseDates_ = action("reportsChooseDates", QString(), kDateRange);
  connect(chooseDates_, &QPushButton::clicked, this, [this] { pickRange(); });
  periodFlow->addWidget(chooseDates_);
  column->addWidget(periodRow);

  auto* periodLine = new QHBoxLayout;
  periodLabel_ = new WrappedLabel;
  periodLabel_->setObjectName(QStringLiteral("reportsPeriod"));
  setTextStyle(periodLabel_, TextRole::bodySmall);
  periodLine->addWidget(periodLabel_, 1);
  compareBox_ = new QCheckBox;
  compareBox_->setObjectName(QStringLiteral("reportsCompare"));
  // Checked before the connect, so setCompare does not run, and refresh with it, while the page is
  // half built.
  compareBox_->setChecked(true);
  connect(compareBox_, &QCheckBox::toggled, this, [this](bool on) { setCompare(on); });
  periodLine->addWidget(compareBox_);
  column->addLayout(periodLine);

  tabs_ = new QTabBar;
  tabs_->setObjectName(QStringLiteral("reportsTabs"));
  tabs_->setExpanding(false);
  tabs_->setUsesScrollButtons(true);
  tabs_->setDrawBase(false);
  connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
    // A tab bar reports -1 when it has no tabs. A report of the tab already open needs no refresh.
    if (index >= 0 && index != tab_) selectTab(index);
  });
  column->addWidget(tabs_);
  tabPicker_ = new ElidedComboBox;
  tabPicker_->setObjectName(QStringLiteral("reportsTabPicker"));
  tabPicker_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  tabPicker_->setMinimumContentsLength(8);
  connect(tabPicker_, &QComboBox::activated, this, [this](int index) {
    if (index >= 0 && index != tab_) selectTab(index);
  });
  column->addWidget(tabPicker_);
  // Installed once both tab widgets exist, since a resize of content leads to fitTabs, which uses
  // them. The content's width matters here, not the screen's, which the page can exceed.
  content->installEventFilter(this);

  view_ = new QStackedWidget;
  view_->setObjectName(QStringLiteral("reportsView"));
  loading_ = new SkeletonList(8, 36);
  loading_->setObjectName(QStringLiteral("reportsLoading"));
  // The skeleton and the error view stay in the stack for the screen's life; keepViewsOf removes
  // only the areas that showContent made.
  view_->addWidget(loading_);
  failed_ = new ErrorView(container);
  failed_->setObjectName(QStringLiteral("reportsFailed"));
  view_->addWidget(failed_);
  column->addWidget(view_, 1);

  fitHeight();
  // Comes last because it touches each part built above, and its first run also sets up the
  // watches.
  refresh();
}

void ReportsScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitHeight();
}

// Reacts to the content's resize alone and passes the event on, so the content still handles it as
// usual.
bool ReportsScreen::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize && watched == tabs_->parentWidget()) fitTabs();
  return QWidget::eventFilter(watched, event);
}

// The strip of tabs where all of them fit side by side, else the list.
void ReportsScreen::fitTabs() {
  int wanted = 0;
  for (int i = 0; i < tabs_->count(); ++i) wanted += tabs_->tabRect(i).width();
  const QWidget* holder = tabs_->parentWidget();
  const QMargins margins = holder->layout()->contentsMargins();
  // With tabs 420 wide in all and a content of 400 without side margins, 420 is more than 400 and
  // the list is shown.
  const int room = holder->width() - margins.left() - margins.right();
  const bool strip = wanted <= room;
  // Exactly one of the two is shown, and both hold the same entries in the same order.
  tabs_->setVisible(strip);
  tabPicker_->setVisible(!strip);
}

void ReportsScreen::fitHeight() {
  // Short of 720 the page scrolls as one list and the tab's content is 640
  // high; otherwise the content fills the height the rest leaves.
  const bool short_ = height() < kShortPage;
  page_->setVerticalScrollBarPolicy(short_ ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  if (short_) {
    view_->setFixedHeight(kShortPageContent);
  } else {
    // setFixedHeight sets the minimum and the maximum at once, so both have to be released;
    // leaving either would hold the view at 640 after the window has grown.
    view_->setMinimumHeight(0);
    view_->setMaximumHeight(QWIDGETSIZE_MAX);
  }
}

// The forms follow the fixed tabs, so kFirstFormTab has to match the seven labels rebuildTabs puts
// ahead of them. Form 0 sits at kFirstFormTab, and with two forms the last index is kFirstFormTab
// + 1.
int ReportsScreen::tabCount() const { return kFirstFormTab + int(forms_.size()); }

void ReportsScreen::selectPreset(ReportPreset preset) {
  preset_ = preset;
  // The day is noted when a preset is chosen; the refreshes in between leave it alone.
  presetDay_ = today_();
  refresh();
}

void ReportsScreen::selectTab(int index) {
  // An index outside the tabs opens the first statement. The refresh then moves the strip and the
  // list to tab_, wherever the call came from.
  tab_ = index >= 0 && index < tabCount() ? index : 0;
  refresh();
}

void ReportsScreen::setCompare(bool on) {
  // The same value needs no refresh, which would go through the whole page for nothing.
  if (compare_ == on) return;
  compare_ = on;
  refresh();
}

Future<void> ReportsScreen::pickRange() {
  co_await ownedBy(*this);
  // Held by a shared pointer in the coroutine, so the texts outlive the wait even if the language
  // changes meanwhile.
  const std::shared_ptr<const AppL10n> l10n = watcher_.container().read(appL10nProvider);
  const Period current = period();
  Future<std::optional<DateRange>> asking =
      pickDateRange(this, *l10n, kFirstPickable, kLastPickable, DateRange{current.from, current.to});
  const std::optional<DateRange> picked = co_await asking;
  // Closing the dialog without a choice leaves the preset and an earlier custom range as they
  // were.
  if (!picked) co_return;
  // Set before preset_ and the refresh, as rebuildPresets offers the custom chip only once custom_
  // has a value. The range stays when another preset is chosen, so the chip can bring it back.
  custom_ = Period{picked->from, picked->to};
  preset_ = ReportPreset::custom;
  refresh();
}

// Computes the four statements only when the entries' address or the period differs from the last
// run. New books must therefore arrive as entries at another address; altering them in place would
// leave the old figures standing. The returned reference shows other figures once a later call
// computes again.
const FinancialStatements::All& ReportsScreen::statements() {
  // Static so that its entries keep one address: the result for missing books is then kept like
  // any other and not computed at each call.
  static const Balances none;
  const Balances& balances = balances_ ? *balances_ : none;
  const void* identity = &balances.entries();
  const Period shown = period();
  if (identity != computedFrom_ || shown != computedPeriod_) {
    computed_ = FinancialStatements::all(balances, shown);
    computedFrom_ = identity;
    computedPeriod_ = shown;
  }
  return computed_;
}

// Gathers the lines of all four statements by key, for the forms to take their amounts from.
// insert replaces an entry, so for a key found in two statements the later one in the list counts,
// equity last.
QHash<QString, AmountPair> ReportsScreen::values() {
  QHash<QString, AmountPair> map;
  const FinancialStatements::All& all = statements();
  for (const QList<StatementLine>* lines : {&all.income, &all.balance, &all.cashFlow, &all.equity})
    for (const StatementLine& line : *lines) map.insert(line.key, {line.current, line.previous});
  return map;
}

// Names the four statements only; any other index gives the general title, and rebuildTabs labels
// those tabs itself.
QString ReportsScreen::tabTitle(const AppL10n& l10n, int index) const {
  switch (index) {
    case 0: return texts::incomeStatement.in(l10n);
    case 1: return texts::financialPosition.in(l10n);
    case 2: return texts::cashFlow.in(l10n);
    case 3: return texts::equityChanges.in(l10n);
    default: return reports_texts::reports.in(l10n);
  }
}

void ReportsScreen::rebuildPresets(const AppL10n& l10n) {
  QList<ReportPreset> shown{ReportPreset::month, ReportPreset::quarter, ReportPreset::year, ReportPreset::lastYear};
  if (custom_) shown << ReportPreset::custom;
  QStringList labels;
  for (ReportPreset preset : shown) labels << presetLabel(l10n, preset);
  // The labels serve as the key: they change with the language and when the custom range first
  // appears. Otherwise the chips stay and only the selection is set.
  const QString key = labels.join(u'|');
  if (key != presetKey_) {
    presetKey_ = key;
    clearLayout(presetHost_->layout());
    presetChips_ = new ChoiceChipRow(labels, int(shown.indexOf(preset_)),
                                     [this, shown](int index) { selectPreset(shown[index]); });
    presetChips_->setObjectName(QStringLiteral("reportsPresets"));
    presetHost_->layout()->addWidget(presetChips_);
  }
  presetChips_->setSelectedIndex(int(shown.indexOf(preset_)));
}

// Rebuilds both tab widgets when a label or the dot changes and otherwise only moves the
// selection. tab_ has to be within range before this is called, which refresh sees to.
void ReportsScreen::rebuildTabs(const AppL10n& l10n, bool missingData) {
  QStringList labels;
  for (int i = 0; i < 4; ++i) labels << tabTitle(l10n, i);
  labels << texts::trialBalance.in(l10n) << texts::openItems.in(l10n) << texts::statementData.in(l10n);
  for (const StatementForm& form : forms_) labels << form.name;
  // The dot is part of the key, so the strip is also rebuilt when opening data arrives or goes
  // while the labels stay the same.
  const QString key = labels.join(u'|') + (missingData ? QStringLiteral("|dot") : QString());
  // Removing and adding tabs moves the current index. Unblocked, each move would reach selectTab,
  // change tab_ and start another refresh from within this one.
  const QSignalBlocker quiet(tabs_);
  if (key != tabsKey_) {
    tabsKey_ = key;
    while (tabs_->count() > 0) tabs_->removeTab(tabs_->count() - 1);
    // A tab's "&" marks no shortcut.
    for (const QString& label : labels) tabs_->addTab(QString(label).replace(u'&', QStringLiteral("&&")));
    if (missingData) {
      auto* dot = new QWidget;
      dot->setObjectName(QStringLiteral("reportsDataDot"));
      dot->setFixedSize(7, 7);
      dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 3px;")
                             .arg(AppTheme::current().colors().error.name()));
      tabs_->setTabButton(int(ReportTab::statementData), QTabBar::RightSide, dot);
    }
    const QSignalBlocker still(tabPicker_);
    tabPicker_->clear();
    for (qsizetype i = 0; i < labels.size(); ++i)
      tabPicker_->addItem(labels[i] + (missingData && i == int(ReportTab::statementData) ? QStringLiteral(" •") : QString()));
    // New labels have new widths, and no resize of the content need follow to measure them.
    fitTabs();
  }
  // Outside the key test, because the open tab changes far more often than the labels do.
  tabs_->setCurrentIndex(tab_);
  {
    const QSignalBlocker still(tabPicker_);
    tabPicker_->setCurrentIndex(tab_);
  }
}

// Drops the kept views when the data they were built from is no longer the same. The period and
// comparison are not part of this key; showContent handles them as state.
void ReportsScreen::keepViewsOf(const QString& data) {
  if (data == dataKey_) return;
  dataKey_ = data;
  for (const Kept& kept : std::as_const(kept_)) {
    view_->removeWidget(kept.area);
    // Deleted from the event loop and not here, so a handler of that view which may still be
    // running can finish.
    kept.area->deleteLater();
  }
  kept_.clear();
}

// Works in two ways. With update there is one view for each key, and a new state is fed into it.
// Without update each pair of key and state has a view of its own: the trial balance shown for two
// periods leaves two areas in the stack, and going back to the first period builds nothing. build
// and update are called before this returns and are not stored, so callers may capture locals by
// reference.
void ReportsScreen::showContent(const QString& key, const QString& state, const std::function<QWidget*()>& build,
                                const std::function<void(QWidget*, QScrollArea*)>& update) {
  // Each view keeps its own scroll area in the stack: showing it again
  // moves no widget to another parent, so nothing is polished or laid out
  // anew.
  const QString at = update ? key : key + u'|' + state;
  auto kept = kept_.find(at);
  if (kept == kept_.end()) {
    // The area joins the stack before the view is built inside it, so each
    // widget is polished once, by its final parent's style.
    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("reportsContent"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    view_->addWidget(area);
    auto* host = new QWidget(area->viewport());
    auto* column = new QVBoxLayout(host);
    column->setContentsMargins(0, 0, 0, 0);
    QWidget* view = build();
    column->addWidget(view);
    // Keeps a view shorter than the area at its top.
    column->addStretch(1);
    area->setWidget(host);
    kept = kept_.insert(at, {area, view, state});
  } else if (kept->state != state) {
    // update is never empty here: without it the state is part of the lookup key, so a view that
    // is found already has this state.
    update(kept->view, kept->area);
    kept->state = state;
    // A new height climbs one level of widgets per posted layout request,
    // and a frame drawn between two of them shows the old places and is
    // drawn again: the levels are laid out now, before the next frame.
    for (int level = 0; level < kLayoutLevels; ++level)
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  }
  view_->setCurrentWidget(kept->area);
}

// Brings the whole page in line with the providers and the screen's own state. The order matters:
// the values are taken over first, then tab_ is brought into range, and only then do the header,
// the tabs and the content use it. It can run at any time and often, so the costly steps are each
// guarded by a key.
void ReportsScreen::refresh() {
  ProviderContainer& container = watcher_.container();
  const std::shared_ptr<const AppL10n> language = watcher_.watch(appL10nProvider);
  const AppL10n& l10n = *language;
  company_ = watcher_.watch(selectedCompanyProvider);
  const AsyncValue<Balances>& balancesValue = watcher_.watch(balancesProvider);
  const AsyncValue<QList<JournalEntry>>& journalValue = watcher_.watch(journalStreamProvider);
  const AsyncValue<QList<Invoice>>& invoicesValue = watcher_.watch(invoicesStreamProvider);
  const AsyncValue<QList<StatementForm>>& formsValue = watcher_.watch(statementFormsProvider);
  // Overwritten only by a value that has arrived, so the last known books, and likewise the forms
  // below, stay in use while a provider has none to give.
  if (balancesValue.hasValue()) balances_ = *balancesValue.valueOrNull();
  if (formsValue.hasValue()) forms_ = *formsValue.valueOrNull();
  // The open form may have gone from the list. With one form left, the tab of a former second one
  // is out of range and the first statement opens.
  if (tab_ >= tabCount()) tab_ = 0;

  const bool statementTab = tab_ < 4;
  const bool formTab = tab_ >= kFirstFormTab;
  header_->setTitle(reports_texts::reports.in(l10n));
  // The open items and the statement data have no PDF, and sharePdf does nothing for them either.
  pdf_->setVisible(statementTab || formTab || tab_ == int(ReportTab::trialBalance));
  pdf_->setEnabled(company_.has_value() && balances_.has_value());
  // The workbook needs the books but no company; exportWorkbook then passes an empty name.
  excel_->setEnabled(balances_.has_value());
  form_->setText(texts::form.in(l10n));
  form_->setVisible(statementTab || formTab);
  delete_->setVisible(formTab);
  delete_->setToolTip(texts::deleteForm.in(l10n));

  rebuildPresets(l10n);
  chooseDates_->setText(texts::chooseDates.in(l10n));
  const Period shown = period();
  periodLabel_->setText(texts::period.in(l10n) + QStringLiteral(": ") + rangeText(shown) + QStringLiteral(" · ") +
                        texts::previousPeriod.in(l10n) + QStringLiteral(": ") + rangeText(shown.previous()));
  {
    const QSignalBlocker quiet(compareBox_);
    compareBox_->setText(texts::compare.in(l10n));
    compareBox_->setChecked(compare_);
  }
  // The red dot only once the journal is known: a journal on its way is no
  // missing opening.
  if (balances_ && openingFrom_ != &balances_->entries()) {
    // The entries are searched once for each new address and not at each refresh.
    openingFrom_ = &balances_->entries();
    hasOpening_ = hasOpeningData(*balances_);
  }
  rebuildTabs(l10n, balancesValue.hasValue() && !balancesValue.isLoading() && !hasOpening_);

  // What the open tab reads: a skeleton until it has arrived once, the
  // error of its first failed read with a retry.
  struct Need {
    bool arrived;
    std::exception_ptr error;
    std::function<void()> retry;
  };
  // Starts with what the statements, the trial balance and the forms need, and is replaced below
  // for the two tabs that read a stream directly. The retry for the books restarts the journal
  // stream, not balancesProvider.
  Need need{balances_.has_value(), balancesValue.error(), [&container] { container.invalidate(journalStreamProvider); }};
  if (tab_ == int(ReportTab::openItems))
    need = {invoicesValue.hasValue(), invoicesValue.error(), [&container] { container.invalidate(invoicesStreamProvider); }};
  else if (tab_ == int(ReportTab::statementData))
    need = {journalValue.hasValue(), journalValue.error(), [&container] { container.invalidate(journalStreamProvider); }};
  if (!need.arrived) {
    if (need.error) {
      failed_->setError(need.error);
      failed_->setRetry(need.retry);
      view_->setCurrentWidget(failed_);
    } else {
      view_->setCurrentWidget(loading_);
    }
    // The kept views remain in the stack meanwhile.
    return;
  }

  // What every view shows from: the books, the invoices, the forms, the
  // company, the language and the look.
  QString forms;
  // The forms enter the key by content, so an edited caption or factor changes it as much as a
  // form added or removed.
  for (const StatementForm& each : forms_) forms += QString::fromStdString(each.toJson().dump()) + u'|';
  keepViewsOf(QStringLiteral("%1|%2|%3|%4|%5|%6|")
                  .arg(quintptr(&balances_->entries()))
                  .arg(quintptr(invoicesValue.hasValue() ? invoicesValue.valueOrNull()->constData() : nullptr))
                  .arg(quintptr(journalValue.hasValue() ? journalValue.valueOrNull()->constData() : nullptr))
                  .arg(company_ ? company_->id + company_->name + company_->nui : QString())
                  .arg(quintptr(language.get()))
                  .arg(quintptr(&AppTheme::current())) +
              forms);
  const QString tabKey = QString::number(tab_);
  // What can change in a view while its data stays the same: the period and the comparison. The
  // open items and the statement data pass an empty state, so neither sets them off.
  const QString state = QStringLiteral("%1|%2|%3").arg(isoDate(shown.from), isoDate(shown.to)).arg(compare_);
  const Period before = shown.previous();
  if (statementTab) {
    // The financial position stands for a day and not a range, so its columns are headed by
    // shown.to and shown.dayBefore().
    const bool position = tab_ == int(ReportTab::position);
    StatementViewData data{.title = tabTitle(l10n, tab_),
                           .company = company_,
                           .lines = linesOf(statements(), tab_),
                           .currentLabel = position ? formatDate(shown.to) : rangeText(shown),
                           .previousLabel = position ? formatDate(shown.dayBefore()) : rangeText(before),
                           .compare = compare_};
    if (position) {
      data.headings = balanceSheetHeadingKeys();
      data.check = balanceCheckOf(data.lines);
    }
    // The four statements share one card: another statement is other rows
    // in it, read from the top.
    showContent(
        QStringLiteral("statements"), tabKey + u'|' + state, [&] { return new StatementView(l10n, data); },
        [&](QWidget* view, QScrollArea* area) {
          // Compared before setData, which gives the view the new title. A new period or
          // comparison keeps the place the reader had scrolled to; another statement does not.
          const bool otherStatement = static_cast<StatementView*>(view)->title() != data.title;
          static_cast<StatementView*>(view)->setData(l10n, data);
          if (otherStatement) area->verticalScrollBar()->setValue(0);
        });
  } else if (tab_ == int(ReportTab::trialBalance)) {
    showContent(tabKey, state, [&] { return trialBalanceView(trialBalanceRows(*balances_, shown.to)); });
  } else if (tab_ == int(ReportTab::openItems)) {
    // today_() is read when the view is built, and the view then stays until its data changes.
    showContent(tabKey, QString(), [&] { return openItemsView(l10n, *invoicesValue.valueOrNull(), today_()); });
  } else if (tab_ == int(ReportTab::statementData)) {
    if (!company_) {
      // An empty page stands in while no company is selected. The company is part of the data key,
      // so choosing one drops this page and the real tab is built under the same key.
      showContent(tabKey, QString(), [] { return new QWidget; });
      return;
    }
    showContent(tabKey, QString(), [&]() -> QWidget* {
      auto* data = new StatementDataTab(container, company_->id, today_());
      data->setJournal(*journalValue.valueOrNull());
      return data;
    });
  } else {
    // In range because tab_ was brought below tabCount() above.
    const StatementForm& form = forms_[tab_ - kFirstFormTab];
    const bool position = form.base == QStringLiteral("bs");
    // A function and not a value, so values() goes through the statements only when the view is
    // built or fed a new state.
    const auto data = [&] {
      return FormViewData{.form = form,
                          .values = values(),
                          .currentLabel = position ? shown.to.toString(QStringLiteral("dd.MM.yyyy")) : rangeText(shown),
                          .previousLabel =
                              position ? shown.dayBefore().toString(QStringLiteral("dd.MM.yyyy")) : rangeText(before),
                          .compare = compare_};
    };
    showContent(
        tabKey, state, [&] { return new FormView(data()); },
        [&](QWidget* view, QScrollArea*) { static_cast<FormView*>(view)->setData(data()); });
  }
}

// On a form's tab this edits that form; on one of the four statements it starts a new form from
// the statement's lines, under the statement's title with the "mine" text in brackets. The screen
// takes nothing back from the dialog: a saved form appears when statementFormsProvider delivers
// the new list.
void ReportsScreen::editForm() {
  ProviderContainer& container = watcher_.container();
  const AppL10n& l10n = *container.read(appL10nProvider);
  const FinancialStatements::All& all = statements();
  StatementForm form;
  QString base;
  if (tab_ >= kFirstFormTab && tab_ - kFirstFormTab < forms_.size()) {
    form = forms_[tab_ - kFirstFormTab];
    base = form.base;
  } else if (tab_ < 4) {
    base = kStatementKeys[tab_];
    QList<QPair<QString, int>> lines;
    for (const StatementLine& line : linesOf(all, tab_)) {
      // Headings are looked up for the balance sheet only, and each passes kFormHeadingLevel in
      // place of its own level.
      const bool heading = base == QStringLiteral("bs") && balanceSheetHeadingKeys().contains(line.key);
      lines.append({line.key, heading ? kFormHeadingLevel : line.level});
    }
    form = formFromBuiltIn(l10n, base, lines,
                           tabTitle(l10n, tab_) + QStringLiteral(" (") + texts::mine.in(l10n) + QLatin1Char(')'));
  } else {
    return;
  }
  QStringList keys;
  const int index = int(kStatementKeys.indexOf(base));
  // The sources on offer come from the form's base statement alone. A base that is not among the
  // four keys gives index -1 and falls back to the income lines.
  for (const StatementLine& line : linesOf(all, index < 0 ? 0 : index)) keys.append(line.key);
  showFormEditor(this, container, base, form, keys);
}

Future<void> ReportsScreen::deleteForm() {
  co_await ownedBy(*this);
  if (tab_ < kFirstFormTab || tab_ - kFirstFormTab >= forms_.size()) co_return;
  ProviderContainer& container = watcher_.container();
  const std::shared_ptr<const AppL10n> l10n = container.read(appL10nProvider);
  // Copied before the wait, during which a refresh can replace forms_ and make the index point
  // elsewhere.
  const QString id = forms_[tab_ - kFirstFormTab].id;
  try {
    Future<void> removing = container.read(statementFormsRepositoryProvider)->remove(id);
    co_await removing;
    // By now the old index may belong to another form or to none, so the first statement is
    // opened.
    selectTab(0);
  } catch (const Cancelled&) {
    // Cancelling is no failure to report, so it goes on without a message.
    throw;
  } catch (...) {
    showSnackBar(this, texts::notDeleted.in(*l10n) + errorMessage(std::current_exception()));
  }
}

// Prints what the open tab shows, with the same period labels. The trial balance becomes a table,
// statements and forms become rows, and whether trial is set decides between the two builders at
// the end.
Future<void> ReportsScreen::sharePdf() {
  co_await ownedBy(*this);
  // The document and its file name both need the company.
  if (!company_) co_return;
  ProviderContainer& container = watcher_.container();
  const std::shared_ptr<const AppL10n> l10n = container.read(appL10nProvider);
  const Period shown = period();
  QString title;
  QString current = rangeText(shown);
  QString previous = rangeText(shown.previous());
  QList<StatementPrintRow> rows;
  std::optional<ReportTable> trial;
  if (tab_ == int(ReportTab::trialBalance)) {
    if (!balances_) co_return;
    trial = trialBalanceTable(*l10n, trialBalanceRows(*balances_, shown.to), shown.to);
    title = trial->title;
  } else if (tab_ < 4) {
    title = tabTitle(*l10n, tab_);
    if (tab_ == int(ReportTab::position)) {
      current = formatDate(shown.to);
      previous = formatDate(shown.dayBefore());
    }
    rows = builtInRows(*l10n, linesOf(statements(), tab_), kStatementKeys[tab_]);
  } else if (tab_ >= kFirstFormTab && tab_ - kFirstFormTab < forms_.size()) {
    const StatementForm& form = forms_[tab_ - kFirstFormTab];
    title = form.name;
    rows = formRows(form, values());
  } else {
    co_return;
  }
  if (!compare_) {
    // Without the comparison the earlier amounts are set to zero and their label emptied. For the
    // trial balance rows is empty and its builder takes no label, so nothing changes there.
    for (StatementPrintRow& row : rows) row.previous = 0;
    previous.clear();
  }
  // Made before the wait, as a refresh can change or clear company_ while the document is built.
  const QString fileName = statementPdfName(title, company_->name);
  try {
    const QString note = texts::standardNote.in(*l10n);
    Future<QByteArray> building = trial ? TablePdf::build(*trial, *company_, note)
                                        : StatementsPdf::build(*company_, current, note, previous, rows, title);
    const QByteArray pdf = co_await building;
    // The qualifier is needed: inside the class the plain name means this method, not the function
    // that shares a file.
    vt::sharePdf(this, pdf, fileName);
  } catch (const Cancelled&) {
    throw;
  } catch (...) {
    showSnackBar(this, texts::pdfFailed.in(*l10n) + errorMessage(std::current_exception()));
  }
}

// Writes the books and all four statements whichever tab is open, and does not look at the
// comparison box.
Future<void> ReportsScreen::exportWorkbook() {
  co_await ownedBy(*this);
  if (!balances_) co_return;
  ProviderContainer& container = watcher_.container();
  const std::shared_ptr<const AppL10n> l10n = container.read(appL10nProvider);
  const Period shown = period();
  const QString name = statementsWorkbookName(shown);
  try {
    // The writer gets copies of the books, the statements and the company's name, so a refresh
    // during the export cannot mix old and new figures in one file.
    Future<bool> saving = downloadXlsx(
        this, container,
        [l10n, balances = *balances_, all = statements(), company = company_ ? company_->name : QString(),
         shown](XlsxSheetSink& out) { writeStatementsWorkbook(out, *l10n, balances, all, company, shown); },
        name);
    // A result of false shows no message at all; an error is reported below.
    if (co_await saving) showSnackBar(this, downloadedText(*l10n, safeFileName(name) + QStringLiteral(".xlsx")));
  } catch (const Cancelled&) {
    throw;
  } catch (...) {
    showSnackBar(this, notSavedText(*l10n, errorMessage(std::current_exception())));
  }
}

}  // namespace vt
