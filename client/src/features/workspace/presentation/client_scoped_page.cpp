#include "features/workspace/presentation/client_scoped_page.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <tuple>
#include <QVBoxLayout>

#include "features/companies/companies_texts.h"
#include "features/companies/data/selected_company.h"
#include "features/firm/data/firm_lists.h"
#include "features/workspace/presentation/brand_tile.h"
#include "features/workspace/workspace_texts.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/inline_text.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/mono_text_style.h"
#include "platform/theme/responsive_context.h"
#include "ui/app_card.h"
#include "ui/app_icon.h"
#include "ui/clear_layout.h"
#include "ui/max_width_box.h"
#include "ui/page_body.h"
#include "ui/page_header.h"
#include "ui/text_label.h"

namespace vt {
namespace {

constexpr AppIcon kBusiness{0xe0af};
constexpr AppIcon kSearch{0xe8b6};
constexpr int kMostCandidates = 8;

// One candidate: a business icon, the name and the NUI; the first row is
// highlighted while a search text stands, since Enter opens it.
class CandidateRow : public QAbstractButton {
 public:
  CandidateRow(const Company& company, bool first, bool highlighted, QWidget* parent)
      : QAbstractButton(parent), nui_(company.nui), first_(first), highlighted_(highlighted) {
    setObjectName(QStringLiteral("candidate:") + company.id);
    setText(company.name);
    setCursor(Qt::PointingHandCursor);
    setProperty("highlighted", highlighted);
    setFixedHeight(48);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const AppTheme& theme = AppTheme::of(this);
    const ColorScheme& colors = theme.colors();
    QPainter painter(this);
    if (highlighted_) painter.fillRect(rect(), colors.secondaryContainer);
    else if (underMouse()) painter.fillRect(rect(), theme.hover());
    if (!first_) painter.fillRect(QRect(0, 0, width(), 1), colors.outlineVariant);
    painter.setRenderHint(QPainter::Antialiasing);
    kBusiness.paint(painter, QRectF(16, 0, 18, height()), 18, colors.onSurfaceVariant);
    QFont mono = MonoTextStyle::mono(theme).font;
    mono.setPointSizeF(10.5);
    const int nuiWidth = QFontMetrics(mono).horizontalAdvance(nui_);
    painter.setFont(mono);
    painter.setPen(colors.onSurfaceVariant);
    painter.drawText(QRect(width() - 16 - nuiWidth, 0, nuiWidth, height()), Qt::AlignVCenter, nui_);
    const QFont font = theme.text(TextRole::titleSmall).font;
    painter.setFont(font);
    painter.setPen(colors.onSurface);
    const QRect area(46, 0, std::max(0, width() - 46 - 28 - nuiWidth), height());
    painter.drawText(area, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(font).elidedText(text(), Qt::ElideRight, area.width()));
  }
  void enterEvent(QEnterEvent*) override { update(); }
  void leaveEvent(QEvent*) override { update(); }

 private:
  QString nui_;
  bool first_;
  bool highlighted_;
};

}  // namespace

QList<Company> scopedPageCandidates(const QList<Company>& companies, const QString& search) {
  const QString query = search.trimmed().toLower();
  QList<Company> candidates;
  for (const Company& company : companies) {
    if (candidates.size() == kMostCandidates) break;
    if (query.isEmpty() || company.name.toLower().contains(query) || company.nui.contains(query))
      candidates.append(company);
  }
  return candidates;
}

ClientScopedPage::ClientScopedPage(ProviderContainer& container, InlineText title, InlineText subtitle,
                                   std::function<QWidget*()> makePage, QWidget* parent)
    : QWidget(parent),
      watcher_(container, [this] { refresh(); }),
      makePage_(std::move(makePage)),
      title_(title),
      subtitle_(subtitle) {
  setObjectName(QStringLiteral("ClientScopedPage"));
  views_ = new QStackedLayout(this);

  // The question.
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 32);
  column->setSpacing(12);
  header_ = new PageHeader(QString(), QString(), {}, {}, content);
  column->addWidget(header_);
  auto* centre = new QWidget;
  auto* centreColumn = new QVBoxLayout(centre);
  centreColumn->setContentsMargins(0, 24, 0, 0);
  centreColumn->setSpacing(10);
  question_ = makeLabel(QString(), TextRole::headlineSmall, centre);
  question_->setObjectName(QStringLiteral("scopedQuestion"));
  centreColumn->addWidget(question_);
  hint_ = makeLabel(QString(), TextRole::bodySmall, centre);
  centreColumn->addWidget(hint_);
  search_ = new QLineEdit(centre);
  search_->setObjectName(QStringLiteral("scopedSearch"));
  search_->setClearButtonEnabled(true);
  search_->addAction(kSearch.toIcon(18, [](const AppTheme& look) { return look.muted(); }), QLineEdit::LeadingPosition);
  connect(search_, &QLineEdit::textChanged, this, [this] { refresh(); });
  connect(search_, &QLineEdit::returnPressed, this, [this] {
    if (!shown_.isEmpty()) pick(shown_.first().id);
  });
  centreColumn->addWidget(search_);
  candidates_ = new QWidget;
  candidatesLayout_ = new QVBoxLayout(candidates_);
  candidatesLayout_->setContentsMargins(0, 0, 0, 0);
  candidatesLayout_->setSpacing(0);
  auto* card = new AppCard(candidates_, {0, 0, 0, 0}, centre);
  card->setObjectName(QStringLiteral("scopedCandidates"));
  centreColumn->addWidget(card);
  column->addWidget(new MaxWidthBox(centre, 640));
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(new PageBody(content, 1180));
  picker_ = scroll;
  views_->addWidget(picker_);

  // The page for the picked client.
  pickedView_ = new QWidget;
  pickedView_->setObjectName(QStringLiteral("scopedPicked"));
  auto* pickedColumn = new QVBoxLayout(pickedView_);
  pickedColumn->setContentsMargins(0, 12, 0, 0);
  pickedColumn->setSpacing(8);
  auto* barContent = new QWidget;
  auto* bar = new QHBoxLayout(barContent);
  bar->setContentsMargins(0, 0, 0, 0);
  bar->setSpacing(12);
  auto* tile = new BrandTile(32, 8, barContent);
  tile->setIcon(kBusiness, 16);
  bar->addWidget(tile);
  switcher_ = new QComboBox(barContent);
  switcher_->setObjectName(QStringLiteral("scopedSwitcher"));
  switcher_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  switcher_->setMinimumContentsLength(12);
  connect(switcher_, &QComboBox::activated, this, [this](int index) {
    const QString id = switcher_->itemData(index).toString();
    if (!id.isEmpty()) std::ignore = watcher_.container().notifier(selectedCompanyIdProvider).select(id);
  });
  bar->addWidget(switcher_, 1);
  change_ = new QPushButton(barContent);
  change_->setObjectName(QStringLiteral("scopedChange"));
  change_->setProperty("variant", "text");
  connect(change_, &QPushButton::clicked, this, [this] {
    picked_ = false;
    refresh();
    search_->setFocus();
  });
  bar->addWidget(change_);
  auto* barCard = new AppCard(barContent, {12, 8, 12, 8}, pickedView_);
  barCard->setObjectName(QStringLiteral("scopedBar"));
  auto* barRow = new QHBoxLayout;
  barRow->setObjectName(QStringLiteral("scopedBarRow"));
  barRow->addWidget(barCard);
  pickedColumn->addLayout(barRow);
  pageArea_ = new QVBoxLayout;
  pickedColumn->addLayout(pageArea_, 1);
  views_->addWidget(pickedView_);

  refresh();
  QTimer::singleShot(0, search_, [search = search_] { search->setFocus(); });
}

bool ClientScopedPage::showsPage() const { return views_->currentWidget() == pickedView_; }

void ClientScopedPage::pick(const QString& companyId) {
  std::ignore = watcher_.container().notifier(selectedCompanyIdProvider).select(companyId);
  picked_ = true;
  refresh();
}

void ClientScopedPage::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const QList<Company> companies = watcher_.watch(firmCompaniesProvider);
  const std::optional<Company> selected = watcher_.watch(selectedCompanyProvider);
  header_->setTitle(title_.in(l10n));
  header_->setSubtitle(subtitle_.in(l10n));
  question_->setText(workspace_texts::forWhichClient.in(l10n));
  hint_->setText(workspace_texts::typeNameOrNui.in(l10n));
  search_->setPlaceholderText(companies_texts::searchClients.in(l10n));
  change_->setText(workspace_texts::change.in(l10n));

  if (!picked_ || !selected) {
    refreshCandidates(companies);
    views_->setCurrentWidget(picker_);
    return;
  }
  const int side = ResponsiveContext::isCompact(this) ? 12 : 24;
  pickedView_->layout()->setContentsMargins(side, 12, side, 0);
  switcher_->blockSignals(true);
  switcher_->clear();
  for (const Company& company : companies) switcher_->addItem(company.name, company.id);
  switcher_->setCurrentIndex(switcher_->findData(selected->id));
  switcher_->blockSignals(false);
  if (!page_) {
    page_ = makePage_();
    pageArea_->addWidget(page_, 1);
  }
  views_->setCurrentWidget(pickedView_);
}

void ClientScopedPage::refreshCandidates(const QList<Company>& companies) {
  shown_ = scopedPageCandidates(companies, search_->text());
  clearLayout(candidatesLayout_);
  const bool searching = !search_->text().trimmed().isEmpty();
  for (qsizetype i = 0; i < shown_.size(); ++i) {
    auto* row = new CandidateRow(shown_[i], i == 0, i == 0 && searching, candidates_);
    connect(row, &QAbstractButton::clicked, this, [this, id = shown_[i].id] { pick(id); });
    candidatesLayout_->addWidget(row);
  }
}

}  // namespace vt
