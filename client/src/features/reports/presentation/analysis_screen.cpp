#include "features/reports/presentation/analysis_screen.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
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
#include "ui/app_card.h"
#include "ui/app_icon.h"
#include "ui/clear_layout.h"
#include "ui/empty_state.h"
#include "ui/error_view.h"
#include "ui/file_download.h"
#include "ui/flow_layout.h"
#include "ui/page_body.h"
#include "ui/page_header.h"
#include "ui/skeleton.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {
namespace texts = reports_texts;
namespace {

constexpr int kWeights[] = {5, 1, 2, 2, 2, 1};

QLabel* amountCell(double amount, const QFont& font) {
  auto* label = new QLabel(formatMoney(amount));
  label->setFont(font);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

}  // namespace

AnalysisScreen::AnalysisScreen(ProviderContainer& container, AppRouter& router, const QDate& today, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }), router_(router), year_(today.year()) {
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

  auto* filters = new QWidget;
  auto* flow = new FlowLayout(filters, 12);
  flow->setContentsMargins(0, 0, 0, 0);
  search_ = new QLineEdit;
  search_->setObjectName(QStringLiteral("analysisSearch"));
  search_->setFixedWidth(320);
  search_->addAction(AppIcon{0xe8b6}.toIcon(18, [](const AppTheme& theme) { return theme.colors().onSurfaceVariant; }),
                     QLineEdit::LeadingPosition);
  connect(search_, &QLineEdit::textChanged, this, [this] { refresh(); });
  flow->addWidget(search_);
  yearMenu_ = new QComboBox;
  yearMenu_->setObjectName(QStringLiteral("analysisYear"));
  yearMenu_->setFixedWidth(130);
  for (int y = today.year(); y >= today.year() - 5; --y) yearMenu_->addItem(QString::number(y), y);
  connect(yearMenu_, &QComboBox::activated, this, [this](int index) {
    year_ = yearMenu_->itemData(index).toInt();
    refresh();
  });
  flow->addWidget(yearMenu_);
  column->addWidget(filters);

  loading_ = new SkeletonList(5, 44);
  loading_->setObjectName(QStringLiteral("analysisLoading"));
  column->addWidget(loading_);
  failed_ = new ErrorView(container);
  failed_->setObjectName(QStringLiteral("analysisFailed"));
  failed_->setRetry([this] { watcher_.container().invalidate(firmJournalProvider); });
  column->addWidget(failed_);

  auto* inside = new QWidget;
  auto* cardColumn = new QVBoxLayout(inside);
  cardColumn->setContentsMargins(0, 0, 0, 0);
  cardColumn->setSpacing(0);
  headerRow_ = new QWidget;
  auto* headerLine = new QHBoxLayout(headerRow_);
  headerLine->setContentsMargins(8, 4, 8, 8);
  for (int i = 0; i < 6; ++i) {
    auto* label = new QLabel;
    setTextStyle(label, TextRole::labelSmall);
    setTone(label, QStringLiteral("muted"));
    label->setWordWrap(true);
    if (i >= 2) label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    headerLine->addWidget(label, kWeights[i]);
  }
  cardColumn->addWidget(headerRow_);
  auto* list = new QWidget;
  lines_ = new QVBoxLayout(list);
  lines_->setContentsMargins(0, 0, 0, 0);
  lines_->setSpacing(0);
  cardColumn->addWidget(list);
  empty_ = new EmptyState(AppIcon{0xe8e5}, QString(), QString());
  empty_->setObjectName(QStringLiteral("analysisEmpty"));
  cardColumn->addWidget(empty_);
  card_ = new AppCard(inside);
  column->addWidget(card_);
  column->addStretch(1);

  setScrollingPage(this, content, 1400);
  refresh();
}

void AnalysisScreen::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const QList<Company> companies = watcher_.watch(firmCompaniesProvider);
  const AsyncValue<FirmBalances>& balances = watcher_.watch(firmBalancesProvider);

  header_->setTitle(texts::profitLossAnalysis.in(l10n));
  header_->setSubtitle(texts::analysisSubtitle.in(l10n));
  search_->setPlaceholderText(texts::searchClients.in(l10n));
  yearMenu_->setToolTip(texts::year.in(l10n));
  empty_->setTitle(texts::noAnalysis.in(l10n));
  empty_->setMessage(texts::noAnalysisMessage.in(l10n));
  const QStringList titles{texts::client.in(l10n),      texts::year.in(l10n),      texts::revenue.in(l10n),
                           texts::grossProfit.in(l10n), texts::netProfit.in(l10n), QString()};
  const auto headerLabels = headerRow_->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
  for (int i = 0; i < headerLabels.size() && i < titles.size(); ++i) headerLabels[i]->setText(titles[i].toUpper());

  const FirmBalances* made = balances.valueOrNull();
  const bool failedFirst = !made && balances.hasError();
  loading_->setVisible(!made && !failedFirst);
  failed_->setVisible(failedFirst);
  if (failedFirst) failed_->setError(balances.error());
  card_->setVisible(made != nullptr);
  rows_ = made ? profitAnalysis(companies, made->all(), year_, search_->text()) : QList<AnalysisRow>{};
  export_->setEnabled(!rows_.isEmpty());
  if (!made) return;
  headerRow_->setVisible(!rows_.isEmpty());
  empty_->setVisible(rows_.isEmpty());

  QString key = l10n.localeName() + QString::number(year_);
  for (const AnalysisRow& row : rows_) {
    key += row.companyId + u'|' + row.name + u'|' + QString::number(row.revenue) + u'|' +
           QString::number(row.grossProfit) + u'|' + QString::number(row.netProfit) + u'\n';
  }
  if (key == shownKey_) return;
  shownKey_ = key;
  clearLayout(lines_);
  const AppTheme& theme = AppTheme::current();
  const QFont mono = MonoTextStyle::mono(theme).font;
  const QFont strong = MonoTextStyle::monoStrong(theme).font;
  for (const AnalysisRow& row : rows_) {
    auto* line = new QWidget;
    line->setObjectName(QStringLiteral("analysisRow"));
    line->setProperty("companyId", row.companyId);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(
        QStringLiteral("#analysisRow { border-top: 1px solid %1; }").arg(theme.colors().outlineVariant.name()));
    auto* cells = new QHBoxLayout(line);
    cells->setContentsMargins(8, 8, 8, 8);
    auto* name = new ElidedLabel(row.name);
    setTextStyle(name, TextRole::bodyMedium);
    cells->addWidget(name, kWeights[0]);
    auto* year = new QLabel(QString::number(year_));
    year->setFont(mono);
    cells->addWidget(year, kWeights[1]);
    cells->addWidget(amountCell(row.revenue, mono), kWeights[2]);
    cells->addWidget(amountCell(row.grossProfit, mono), kWeights[3]);
    QLabel* net = amountCell(row.netProfit, strong);
    net->setObjectName(QStringLiteral("analysisNet"));
    if (row.netProfit < 0) setTone(net, QStringLiteral("error"));
    cells->addWidget(net, kWeights[4]);
    auto* open = new QToolButton;
    open->setObjectName(QStringLiteral("analysisOpenStatements"));
    open->setAutoRaise(true);
    open->setIcon(AppIcon{0xe89e}.toIcon(20, [](const AppTheme& t) { return t.colors().primary; }));
    open->setToolTip(texts::financialStatements.in(l10n));
    const QString companyId = row.companyId;
    connect(open, &QToolButton::clicked, this, [this, companyId] {
      Future<void> selecting = watcher_.container().notifier(selectedCompanyIdProvider).select(companyId);
      selecting.then([self = QPointer<AnalysisScreen>(this)] {
        if (self) self->router_.goNamed(routes::reports);
      }, [self = QPointer<AnalysisScreen>(this)](std::exception_ptr error) {
        if (self) showSnackBar(self, errorMessage(error));
      });
    });
    auto* openCell = new QWidget;
    auto* openLine = new QHBoxLayout(openCell);
    openLine->setContentsMargins(0, 0, 0, 0);
    openLine->addStretch(1);
    openLine->addWidget(open);
    cells->addWidget(openCell, kWeights[5]);
    lines_->addWidget(line);
  }
}

Future<void> AnalysisScreen::exportRows() {
  ProviderContainer& container = watcher_.container();
  const std::shared_ptr<const AppL10n> l10n = container.read(appL10nProvider);
  const XlsxSheet sheet = analysisSheet(rows_, year_, *l10n);
  const QString name = QStringLiteral("Analiza-fitim-humbje-") + QString::number(year_);
  QPointer<AnalysisScreen> self(this);
  try {
    Future<bool> saving = downloadXlsx(this, container, {sheet}, name);
    const bool saved = co_await saving;
    if (saved && self) showSnackBar(self, downloadedText(*l10n, name + QStringLiteral(".xlsx")));
  } catch (...) {
    if (self) showSnackBar(self, notSavedText(*l10n, errorMessage(std::current_exception())));
  }
}

}  // namespace vt
