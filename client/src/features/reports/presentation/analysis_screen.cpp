/*
 * Shows one year's profit figures for the firm's companies in a searchable table, with an Excel
 * export and a way into each company's reports. State changes meet in refresh: the watcher, the
 * search field and the year menu all call it, and it recomputes rows_ from the balances, the year
 * and the search text. The row widgets are rebuilt only when the key made from those rows differs
 * from shownKey_. The export takes its own copy of rows_, and both asynchronous paths check that
 * the screen still exists before they touch it.
 */
#include "features/reports/presentation/analysis_screen.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "features/companies/data/selected_company.h"
#include "features/firm/data/firm_lists.h"
#include "features/reports/data/firm_balances.h"
#include "features/reports/presentation/analysis_workbook.h"
#include "features/reports/reports_module.h"
#include "features/reports/reports_texts.h"
#include "navigation/app_router.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/mono_text_style.h"
#include "platform/utils/money_format.h"
#include "ui/app_icon.h"
#include "ui/file_download.h"
#include "ui/page_body.h"
#include "ui/page_header.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"
#include "ui/weighted_table.h"

namespace vt {
namespace texts = reports_texts;
namespace {

QLabel* amountCell(double amount, const QFont& font) {
  auto* label = new QLabel(formatMoney(amount));
  label->setFont(font);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

}  // namespace

// year_ is initialised by calling today_, so today_ must stay declared before it in the class.
AnalysisScreen::AnalysisScreen(ProviderContainer& container, AppRouter& router, TodayClock today, QWidget* parent)
    : QWidget(parent),
      watcher_(container, [this] { refresh(); }),
      router_(router),
      today_(std::move(today)),
      year_(today_().year()) {
  setObjectName(QStringLiteral("AnalysisScreen"));
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 32);
  column->setSpacing(16);

  export_ = new QPushButton(QStringLiteral("Excel"));
  export_->setObjectName(QStringLiteral("analysisExport"));
  export_->setProperty("variant", "outlined");
  export_->setIcon(AppIcon{0xf090}.toIcon(18, [](const AppTheme& theme) { return theme.colors().primary; }));
  connect(export_, &QPushButton::clicked, this, [this] { exportRows(); });
  header_ = new PageHeader(QString(), QString(), {}, {export_});
  column->addWidget(header_);

  table_ = new WeightedTable(container, QStringLiteral("analysis"), {5, 1, 2, 2, 2, 1}, AppIcon{0xe8e5}, nullptr, 700);
  // The retry invalidates the journal and not the balances, because the balances are made from the
  // journal.
  table_->setRetry([this] { watcher_.container().invalidate(firmJournalProvider); });
  for (int i = 0; i < 6; ++i) {
    table_->heading(i)->setWordWrap(true);
    // The headings from the third on are right-aligned to stand over the amounts and the action
    // button.
    if (i >= 2) table_->heading(i)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  search_ = table_->search();
  search_->setObjectName(QStringLiteral("analysisSearch"));
  connect(search_, &QLineEdit::textChanged, this, [this] { refresh(); });
  yearMenu_ = new QComboBox;
  yearMenu_->setObjectName(QStringLiteral("analysisYear"));
  yearMenu_->setFixedWidth(130);
  offerYears();
  // The menu is offered again before it opens.
  yearMenu_->installEventFilter(this);
  // activated fires for a choice by the user and not for setCurrentIndex, so yearChosen_ is set
  // only by a real choice. Picking the current year counts as a choice as well.
  connect(yearMenu_, &QComboBox::activated, this, [this](int index) {
    year_ = yearMenu_->itemData(index).toInt();
    yearChosen_ = true;
    refresh();
  });
  table_->addFilter(yearMenu_);
  column->addWidget(table_);
  column->addStretch(1);

  setScrollingPage(this, content, 1400);
  refresh();
}

// Runs on every refresh, so it returns early while the first entry is still the current year. When
// the year has turned, year_ follows it unless the user has chosen one.
void AnalysisScreen::offerYears() {
  const int current = today_().year();
  if (yearMenu_->count() > 0 && yearMenu_->itemData(0).toInt() == current) return;
  if (!yearChosen_) year_ = current;
  // Clearing and refilling would otherwise send index changes while the menu is half built.
  const QSignalBlocker quiet(yearMenu_);
  yearMenu_->clear();
  for (int y = current; y >= current - 5; --y) yearMenu_->addItem(QString::number(y), y);
  yearMenu_->setCurrentIndex(std::max(0, yearMenu_->findData(year_)));
}

bool AnalysisScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == yearMenu_ && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)) {
    // offerYears can move year_ to the new year, and only then do the rows have to be made again.
    // The event is passed on afterwards, so the menu still opens.
    const int shown = year_;
    offerYears();
    if (year_ != shown) refresh();
  }
  return QWidget::eventFilter(watched, event);
}

// Must run after the constructor has made the header, table, search field and menu, since it uses
// them all without a null check. The constructor therefore calls it last.
void AnalysisScreen::refresh() {
  offerYears();
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const QList<Company> companies = watcher_.watch(firmCompaniesProvider);
  const AsyncValue<FirmBalances>& balances = watcher_.watch(firmBalancesProvider);

  header_->setTitle(texts::profitLossAnalysis.in(l10n));
  header_->setSubtitle(texts::analysisSubtitle.in(l10n));
  search_->setPlaceholderText(texts::searchClients.in(l10n));
  yearMenu_->setToolTip(texts::year.in(l10n));
  table_->setEmptyTexts(texts::noAnalysis.in(l10n), texts::noAnalysisMessage.in(l10n));
  table_->setHeadings({texts::client.in(l10n), texts::year.in(l10n), texts::revenue.in(l10n),
                       texts::grossProfit.in(l10n), texts::netProfit.in(l10n), QString()});

  const FirmBalances* made = table_->showState(balances);
  // Without balances the rows are emptied, which also disables the export, and the function ends
  // before it touches the table's rows.
  rows_ = made ? profitAnalysis(companies, made->all(), year_, search_->text()) : QList<AnalysisRow>{};
  export_->setEnabled(!rows_.isEmpty());
  if (!made) return;
  table_->setListed(!rows_.isEmpty());

  QString key = l10n.localeName() + QString::number(year_);
  for (const AnalysisRow& row : rows_) {
    key += row.companyId + u'|' + row.name + u'|' + QString::number(row.revenue) + u'|' +
           QString::number(row.grossProfit) + u'|' + QString::number(row.netProfit) + u'\n';
  }
  // With an equal key the existing row widgets stay in place. The titles, headings and tooltips
  // have been set by this point either way.
  if (key == shownKey_) return;
  shownKey_ = key;
  table_->clearRows();
  const AppTheme& theme = AppTheme::current();
  const QFont mono = MonoTextStyle::mono(theme).font;
  const QFont strong = MonoTextStyle::monoStrong(theme).font;
  for (const AnalysisRow& row : rows_) {
    auto* line = new QWidget;
    line->setObjectName(QStringLiteral("analysisRow"));
    line->setProperty("companyId", row.companyId);
    auto* year = new QLabel(QString::number(year_));
    year->setFont(mono);
    QLabel* net = amountCell(row.netProfit, strong);
    net->setObjectName(QStringLiteral("analysisNet"));
    // Only a loss gets the error tone; a net profit of exactly zero keeps the normal one.
    if (row.netProfit < 0) setTone(net, QStringLiteral("error"));
    QToolButton* open = rowAction(QStringLiteral("analysisOpenStatements"), AppIcon{0xe89e},
                                  texts::financialStatements.in(l10n),
                                  [](const AppTheme& t) { return t.colors().primary; });
    // Copied because the click comes long after the loop, when the row it refers to may have been
    // replaced by a refresh.
    const QString companyId = row.companyId;
    connect(open, &QToolButton::clicked, this, [this, companyId] {
      Future<void> selecting = watcher_.container().notifier(selectedCompanyIdProvider).select(companyId);
      // Navigation waits until the selection has completed, so the reports page does not open
      // ahead of it. The screen may be destroyed in the meantime, which the QPointer in each
      // callback detects; a failed selection stays here and shows its error.
      selecting.then([self = QPointer<AnalysisScreen>(this)] {
        if (self) self->router_.goNamed(routes::reports);
      }, [self = QPointer<AnalysisScreen>(this)](std::exception_ptr error) {
        if (self) showSnackBar(self, errorMessage(error));
      });
    });
    table_->addRow(line, {textCell(row.name, TextRole::bodyMedium), year, amountCell(row.revenue, mono),
                          amountCell(row.grossProfit, mono), net, alignedCell({open}, Qt::AlignRight)});
  }
}

// A coroutine that may outlive the screen. The texts and the file name are therefore taken into
// locals before the wait, and after it members are out of reach unless self is still set.
Future<void> AnalysisScreen::exportRows() {
  ProviderContainer& container = watcher_.container();
  const std::shared_ptr<const AppL10n> l10n = container.read(appL10nProvider);
  const QString name = QStringLiteral("Analiza-fitim-humbje-") + QString::number(year_);
  QPointer<AnalysisScreen> self(this);
  try {
    Future<bool> saving = downloadXlsx(
        this, container,
        [rows = rows_, year = year_, l10n](XlsxSheetSink& out) { writeAnalysisSheet(out, rows, year, *l10n); }, name);
    const bool saved = co_await saving;
    // A result of false ends without a message; only an exception is reported as not saved.
    if (saved && self) showSnackBar(self, downloadedText(*l10n, name + QStringLiteral(".xlsx")));
  } catch (...) {
    if (self) showSnackBar(self, notSavedText(*l10n, errorMessage(std::current_exception())));
  }
}

}  // namespace vt
