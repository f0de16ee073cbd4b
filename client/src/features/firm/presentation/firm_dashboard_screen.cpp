/*
 * Shows the office's month-end board: cards for the companies, a progress panel, a list for today,
 * a checklist and quick actions. The constructor builds the widgets once with empty texts, and
 * refresh fills them from the watched providers, so a change of data or language, a search, a
 * stage filter and a resize all take the same path. Each refresh builds one ClosingBoard, which
 * the cards, the panel, the list and the tiles then read. Cards are kept between refreshes and the
 * today list is rebuilt.
 */
#include "features/firm/presentation/firm_dashboard_screen.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSet>
#include <cmath>

#include "features/assets/assets_module.h"
#include "features/books/books_module.h"
#include "features/companies/companies_module.h"
#include "features/companies/companies_views.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/deadlines/deadlines_module.h"
#include "features/deadlines/domain/kosovo_calendar.h"
#include "features/declarations/declarations_module.h"
#include "features/firm/data/firm_lists.h"
#include "features/firm/domain/periods.h"
#include "features/firm/presentation/board_card.h"
#include "features/firm/presentation/board_rows.h"
#include "features/firm/presentation/board_texts.h"
#include "features/firm/presentation/closing_sheet.h"
#include "features/invoices/invoices_module.h"
#include "features/settings/data/firm_settings_repository.h"
#include "features/tools/tools_module.h"
#include "features/workspace/workspace_module.h"
#include "navigation/app_router.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "platform/utils/date_format.h"
#include "ui/app_card.h"
#include "ui/app_icon.h"
#include "ui/clear_layout.h"
#include "ui/empty_state.h"
#include "ui/filter_chips.h"
#include "ui/flow_layout.h"
#include "ui/icon_view.h"
#include "ui/page_body.h"
#include "ui/progress_line.h"
#include "ui/skeleton.h"
#include "ui/text_label.h"

namespace vt {

namespace texts = board_texts;

namespace {

constexpr AppIcon kAdd{0xe145};
constexpr AppIcon kSearch{0xe8b6};
constexpr AppIcon kBusiness{0xe0af};
constexpr AppIcon kStore{0xe8d1};
constexpr AppIcon kBook{0xe865};
constexpr AppIcon kPercent{0xeb58};
constexpr AppIcon kPayments{0xef63};
constexpr AppIcon kSend{0xe163};
constexpr AppIcon kFlag{0xe153};
constexpr AppIcon kHourglass{0xea5b};
constexpr AppIcon kEvent{0xe878};
constexpr AppIcon kEventAvailable{0xe614};
constexpr AppIcon kToday{0xe8df};
constexpr AppIcon kDocument{0xe873};
constexpr AppIcon kPhotos{0xe413};
constexpr AppIcon kTrendDown{0xe8e3};
constexpr AppIcon kReceipt{0xef6e};
constexpr AppIcon kPersonAdd{0xe7fe};

const QColor kPanel(0x24, 0x27, 0x2B);
const QColor kMutedOnPanel(0xB9, 0xBC, 0xC0);
const QColor kTextOnPanel(0xF2, 0xF2, 0xEE);
const QColor kAmber(0xF2, 0xC2, 0x30);
const QColor kGreen(0x6F, 0xCF, 0x97);
const QColor kRed(0xF0, 0x71, 0x67);
const QColor kGold(0xE6, 0xB4, 0x22);

// A provider that has no value yet, or failed without one, counts as an empty list. The board can
// then be drawn from what has arrived.
template <class T>
QList<T> listOf(const AsyncValue<QList<T>>& value) {
  return value.valueOrNull() ? *value.valueOrNull() : QList<T>{};
}

// Rounds to the nearest whole: 30 of 41 steps is 0.7317 and gives 73. A figure of 100 can
// therefore stand for slightly less than all, as 399 of 400 does, so completeness is tested on the
// fraction itself.
int percentOf(double fraction) { return static_cast<int>(std::lround(fraction * 100)); }

// Writes the alpha along with the colour, which the pill's translucent fill and border depend on.
QString css(const QColor& colour) { return colour.name(QColor::HexArgb); }

// A label for the dark panel. Its background is transparent so the painted panel shows through,
// and its colour is fixed instead of following the theme.
QLabel* panelLabel(const QString& name, const QColor& colour, TextRole role) {
  QLabel* label = makeLabel(QString(), role);
  label->setObjectName(name);
  label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(css(colour)));
  return label;
}

// The done count over the step count as an arc from the top, clockwise.
class Ring : public QWidget {
 public:
  explicit Ring(QWidget* parent = nullptr) : QWidget(parent) { setObjectName(QStringLiteral("boardRing")); }
  // The diameter comes from the panel, which picks it by its own width. The explicit update
  // repaints when the counts change but the size doesn't.
  void setSteps(int done, int steps, int diameter) {
    done_ = done;
    steps_ = steps;
    setFixedSize(diameter, diameter);
    update();
  }
  // Zero steps give 0 and not a division by zero, and the result stays between 0 and 1, so the arc
  // can't run past a full turn.
  double fraction() const { return steps_ > 0 ? std::clamp(static_cast<double>(done_) / steps_, 0.0, 1.0) : 0.0; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Qt centres a stroke on its outline, so the square is drawn in by 5, half the pen's width of
    // 10, to keep the ring inside the widget.
    const QRectF square = QRectF(rect()).adjusted(5, 5, -5, -5);
    QPen track(QColor(255, 255, 255, 26), 10);
    painter.setPen(track);
    painter.drawEllipse(square);
    // Skipped at zero, which leaves the plain track.
    if (fraction() > 0) {
      QPen arc(fraction() >= 1 ? kGreen : kAmber, 10, Qt::SolidLine, Qt::RoundCap);
      painter.setPen(arc);
      // Qt counts angles in sixteenths of a degree from three o'clock, anticlockwise. 90 * 16 is
      // therefore the top and a negative span runs clockwise: 3 of 4 steps is 0.75 * 360 * 16 =
      // 4320, passed as -4320.
      painter.drawArc(square, 90 * 16, -static_cast<int>(std::lround(fraction() * 360 * 16)));
    }
    QFont figure = font();
    figure.setFamily(QStringLiteral("JetBrains Mono"));
    figure.setPointSizeF(font().pointSizeF() * 1.3);
    painter.setFont(figure);
    painter.setPen(kTextOnPanel);
    // The count sits at the bottom of the upper half and the percentage at the top of the lower
    // half, so the two lines meet around the middle at either diameter.
    const QRectF upper(0, 0, width(), height() / 2.0 + 2);
    painter.drawText(upper, Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("%1/%2").arg(done_).arg(steps_));
    painter.setFont(font());
    painter.setPen(kMutedOnPanel);
    painter.drawText(QRectF(0, height() / 2.0 + 4, width(), height() / 2.0), Qt::AlignHCenter | Qt::AlignTop,
                     QString::number(percentOf(fraction())) + QLatin1Char('%'));
  }

 private:
  int done_ = 0;
  int steps_ = 0;
};

}  // namespace

// The dark progress panel: caption, the closed percentage, a summary line,
// the deadline pill and the ring, the same in both themes.
class BoardHero : public QWidget {
 public:
  explicit BoardHero(QWidget* parent = nullptr) : QWidget(parent) {
    setObjectName(QStringLiteral("boardHero"));
    caption_ = panelLabel(QStringLiteral("heroCaption"), kMutedOnPanel, TextRole::labelMedium);
    figure_ = panelLabel(QStringLiteral("heroFigure"), kAmber, TextRole::displaySmall);
    QFont mono = figure_->font();
    mono.setFamily(QStringLiteral("JetBrains Mono"));
    mono.setWeight(QFont::DemiBold);
    figure_->setFont(mono);
    closed_ = panelLabel(QStringLiteral("heroClosed"), kMutedOnPanel, TextRole::bodyMedium);
    summary_ = panelLabel(QStringLiteral("heroSummary"), kTextOnPanel, TextRole::bodyMedium);
    summary_->setWordWrap(true);
    // Made without panelLabel because its colours depend on urgency and are set in show.
    pill_ = makeLabel(QString(), TextRole::labelLarge);
    pill_->setObjectName(QStringLiteral("heroPill"));
    // Mono like the figure, at the size of a label.
    QFont pillFont = pill_->font();
    pillFont.setFamily(QStringLiteral("JetBrains Mono"));
    pill_->setFont(pillFont);
    ring_ = new Ring;
    auto* texts = new QVBoxLayout;
    texts->setSpacing(8);
    texts->addWidget(caption_);
    auto* figureLine = new QHBoxLayout;
    figureLine->setSpacing(8);
    figureLine->addWidget(figure_, 0, Qt::AlignBottom);
    figureLine->addWidget(closed_, 0, Qt::AlignBottom);
    figureLine->addStretch(1);
    texts->addLayout(figureLine);
    texts->addWidget(summary_);
    texts->addWidget(pill_, 0, Qt::AlignLeft);
    // A plain QBoxLayout, since arrange changes its direction at run time.
    arrangement_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
    arrangement_->setContentsMargins(24, 24, 24, 24);
    arrangement_->setSpacing(24);
    arrangement_->addLayout(texts, 1);
    arrangement_->addWidget(ring_, 0, Qt::AlignCenter);
  }

  // Fills the panel from one board. The name hides QWidget::show inside this class, so a caller
  // that wants the widget shown has to use setVisible or name the base class.
  void show(const AppL10n& l10n, const ClosingBoard& board, const QDate& month, const QDate& today,
            const QDate& deadline) {
    caption_->setText((texts::progress.in(l10n) + QStringLiteral(" · ") + formatMonth(month, l10n.localeName())).toUpper());
    figure_->setText(QString::number(percentOf(board.fraction())) + QLatin1Char('%'));
    closed_->setText(texts::closed.in(l10n));
    // Asks the fraction and not the rounded figure, so the closing sentence waits for the last
    // step. Otherwise the pieces join into a line such as "12 clients · 30 of 41 steps done".
    summary_->setText(board.fraction() >= 1 ? texts::everythingIn.in(l10n)
                                            : texts::clientsDot.of(l10n, board.closings.size()) +
                                                  QString::number(board.done()) + texts::of.in(l10n) +
                                                  texts::stepsDone.of(l10n, board.steps()));
    const DeadlinePill pill = deadlinePill(l10n, today, deadline);
    pill_->setText(pill.text);
    pill_->setProperty("urgent", pill.urgent);
    // The same red serves border and fill at different alphas: 153 of 255 is 60 percent for the
    // border, and 46 is about 18 percent for the fill.
    const QColor border = pill.urgent ? QColor(kRed.red(), kRed.green(), kRed.blue(), 153) : QColor(255, 255, 255, 36);
    const QColor fill = pill.urgent ? QColor(kRed.red(), kRed.green(), kRed.blue(), 46) : QColor(255, 255, 255, 20);
    pill_->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %3; border-radius: 14px; "
                                        "padding: 4px 12px; }")
                             .arg(css(kTextOnPanel), css(fill), css(border)));
    // Kept as a member because a resize arranges the panel again without a board at hand.
    steps_ = {board.done(), board.steps()};
    arrange();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kPanel);
    painter.drawRoundedRect(QRectF(rect()), 16, 16);
  }
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    arrange();
  }

 private:
  // Sets direction, spacing and ring size from the width alone, so the change in height that
  // follows can't flip the choice back. In the narrow form BottomToTop puts the ring, which was
  // added last, above the texts.
  void arrange() {
    const bool wide = width() >= 560;
    arrangement_->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::BottomToTop);
    arrangement_->setSpacing(wide ? 24 : 16);
    ring_->setSteps(steps_.first, steps_.second, wide ? 136 : 112);
  }

  QLabel* caption_ = nullptr;
  QLabel* figure_ = nullptr;
  QLabel* closed_ = nullptr;
  QLabel* summary_ = nullptr;
  QLabel* pill_ = nullptr;
  Ring* ring_ = nullptr;
  QBoxLayout* arrangement_ = nullptr;
  std::pair<int, int> steps_{0, 0};
};

// One tile of the month-end checklist: a step, done over total, and a bar.
class StepTile : public AppCard {
 public:
  StepTile(AppIcon icon, const QString& name) : AppCard(nullptr, {12, 12, 12, 12}) {
    setObjectName(name);
    // One height for the tiles keeps the rows of the checklist grid even.
    setFixedHeight(76);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    auto* line = new QHBoxLayout;
    glyph_ = new IconView(icon, 18);
    line->addWidget(glyph_);
    label_ = new ElidedLabel(QString());
    line->addWidget(label_, 1);
    figures_ = makeLabel(QString(), TextRole::labelLarge);
    figures_->setObjectName(QStringLiteral("stepFigures"));
    line->addWidget(figures_);
    column->addLayout(line);
    bar_ = new ProgressLine(5);
    column->addWidget(bar_);
    setChild(body);
  }
  void show(const QString& label, int done, int total) {
    // Read from the current theme on each call; the icon keeps the colour it was given until the
    // next one.
    glyph_->setColor(AppTheme::of(this).colors().secondary);
    label_->setText(label);
    figures_->setText(QStringLiteral("%1/%2").arg(done).arg(total));
    // A step that no client needs has a total of 0 and doesn't count as complete: it reads "0/0"
    // with an empty bar. 4 of 4 is complete and changes the tone of the figures and the colour of
    // the bar.
    const bool complete = total >= 1 && done >= total;
    setTone(figures_, complete ? QStringLiteral("done") : QString());
    bar_->setValue(total > 0 ? static_cast<double>(done) / total : 0,
                   complete ? ProgressLine::Colour([](const AppTheme& look) { return look.colors().tertiary; })
                            : ProgressLine::Colour([](const AppTheme& look) { return look.colors().primary; }),
                   [](const AppTheme& look) { return look.colors().surfaceContainerHigh; });
  }

 private:
  IconView* glyph_ = nullptr;
  ElidedLabel* label_ = nullptr;
  QLabel* figures_ = nullptr;
  ProgressLine* bar_ = nullptr;
};

// Builds the whole page up front and fills it with the refresh at the end, which needs each widget
// below to exist. The watcher calls refresh again when something it watches changes.
FirmDashboardScreen::FirmDashboardScreen(ProviderContainer& container, AppRouter& router, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }), router_(router) {
  setObjectName(QStringLiteral("FirmDashboardScreen"));
  auto* page = new QWidget;
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(0, 0, 0, 32);
  loading_ = new SkeletonPage(3);
  outer->addWidget(loading_);
  auto* apply = new QPushButton;
  apply->setObjectName(QStringLiteral("boardApply"));
  apply->setProperty("variant", "filled");
  connect(apply, &QPushButton::clicked, this,
          [this] { std::ignore = openNewClientWizard(this, watcher_.container(), router_); });
  empty_ = new QWidget;
  auto* emptyColumn = new QVBoxLayout(empty_);
  emptyColumn->setContentsMargins(0, 0, 0, 0);
  emptyColumn->setSpacing(16);
  // The applications card is made twice, here and in the content column, because a widget has one
  // parent and refresh shows either the empty page or the content.
  emptyColumn->addWidget(newApplicationsCard(container));
  auto* emptyState = new EmptyState(kBusiness, QString(), QString(), apply);
  emptyState->setObjectName(QStringLiteral("boardEmpty"));
  emptyColumn->addWidget(emptyState);
  outer->addWidget(empty_);

  content_ = new QWidget;
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  title_ = makeLabel(QString(), TextRole::headlineMedium);
  column->addWidget(title_);
  subtitle_ = makeLabel(QString(), TextRole::bodyMedium);
  subtitle_->setObjectName(QStringLiteral("boardSubtitle"));
  subtitle_->setWordWrap(true);
  setTone(subtitle_, QStringLiteral("muted"));
  column->addWidget(subtitle_);
  column->addSpacing(24);
  column->addWidget(newApplicationsCard(container));
  ownHeading_ = makeLabel(QString(), TextRole::titleMedium);
  ownHeading_->setObjectName(QStringLiteral("boardOwnHeading"));
  ownHeading_->setStyleSheet(QStringLiteral("color: %1;").arg(css(kGold)));
  column->addWidget(ownHeading_);
  ownGrid_ = new QGridLayout;
  ownGrid_->setSpacing(12);
  column->addLayout(ownGrid_);
  column->addSpacing(12);
  clientsHeading_ = makeLabel(QString(), TextRole::titleMedium);
  clientsHeading_->setObjectName(QStringLiteral("boardClientsHeading"));
  setTone(clientsHeading_, QStringLiteral("muted"));
  column->addWidget(clientsHeading_);
  auto* tools = new QHBoxLayout;
  tools->setSpacing(12);
  tools_ = tools;
  search_ = new QLineEdit;
  search_->setObjectName(QStringLiteral("boardSearch"));
  search_->setFixedWidth(240);
  search_->addAction(kSearch.toIcon(18, [](const AppTheme& look) { return look.muted(); }), QLineEdit::LeadingPosition);
  // Typing goes through a full refresh. The cards stay cheap because each one compares its row
  // with what it already shows.
  connect(search_, &QLineEdit::textChanged, this, [this] { refresh(); });
  tools->addWidget(search_);
  // Four empty names, one for each entry of kClosingStages; refresh writes the real labels with
  // their counts. A new stage needs the loops over 4 here and in refresh changed as well.
  QStringList stageNames;
  for (int i = 0; i < 4; ++i) stageNames << QString();
  // Tapping the active stage again clears the filter: with review active, a tap on review gives
  // none and a tap on ready gives ready. refresh then marks the chip that matches.
  chips_ = new ChoiceChipRow(stageNames, -1, [this](int index) {
    const ClosingStage tapped = kClosingStages[index];
    filter_ = filter_ == tapped ? std::nullopt : std::optional(tapped);
    refresh();
  });
  chips_->setObjectName(QStringLiteral("boardStages"));
  for (int i = 0; i < 4; ++i)
    chips_->chips()[i]->setObjectName(QStringLiteral("boardStage:") + toName(kClosingStages[i]));
  tools->addWidget(chips_, 1);
  newClient_ = new QPushButton;
  newClient_->setObjectName(QStringLiteral("boardNewClient"));
  newClient_->setIcon(kAdd.toIcon(18, [](const AppTheme& look) { return look.colors().primary; }));
  connect(newClient_, &QPushButton::clicked, this,
          [this] { std::ignore = openNewClientWizard(this, watcher_.container(), router_); });
  tools->addWidget(newClient_);
  column->addLayout(tools);
  // A narrow page has the stage chips on a line of their own, below.
  chipsBelow_ = new QHBoxLayout;
  column->addLayout(chipsBelow_);
  column->addSpacing(8);
  grid_ = new QGridLayout;
  grid_->setSpacing(12);
  column->addLayout(grid_);
  noMatch_ = makeLabel(QString(), TextRole::bodySmall);
  // The label's parent has to be this card, since fillCards hides the card through the label's
  // parentWidget.
  auto* noMatchCard = new AppCard(noMatch_);
  noMatchCard->setObjectName(QStringLiteral("boardNoMatch"));
  column->addWidget(noMatchCard);
  column->addSpacing(24);
  hero_ = new BoardHero;
  column->addWidget(hero_);
  column->addSpacing(16);
  auto* todayCard = new QWidget;
  todayCard->setObjectName(QStringLiteral("boardToday"));
  // Holds the rows that fillToday clears and builds anew, the heading included.
  today_ = new QVBoxLayout;
  today_->setSpacing(0);
  auto* todayFrame = new AppCard(todayCard, {0, 12, 0, 0});
  todayCard->setLayout(today_);
  column->addWidget(todayFrame);
  column->addSpacing(16);
  checklistTitle_ = makeLabel(QString(), TextRole::titleMedium);
  column->addWidget(checklistTitle_);
  column->addSpacing(12);
  tiles_ = new QGridLayout;
  tiles_->setSpacing(12);
  // The order is a contract with refresh, which fills the tiles by index: books, VAT, payroll,
  // submitted.
  const std::pair<AppIcon, const char*> tiles[] = {
      {kBook, "stepBooks"}, {kPercent, "stepVat"}, {kPayments, "stepPayroll"}, {kSend, "stepSubmitted"}};
  for (const auto& [icon, name] : tiles) steps_ << new StepTile(icon, QString::fromLatin1(name));
  column->addLayout(tiles_);
  column->addSpacing(24);
  railTitle_ = makeLabel(QString(), TextRole::titleMedium);
  column->addWidget(railTitle_);
  auto* railRow = new QWidget;
  auto* rail = new FlowLayout(railRow, 8);
  rail->setContentsMargins(0, 0, 0, 0);
  // The icons, the connections below and the label and tip lists in refresh share one order, so an
  // action added or moved must change in each of them.
  const AppIcon railIcons[] = {kDocument, kBook, kPhotos, kTrendDown, kReceipt, kPersonAdd};
  for (int i = 0; i < 6; ++i) {
    auto* action = new QPushButton;
    action->setObjectName(QStringLiteral("boardAction%1").arg(i));
    action->setIcon(railIcons[i].toIcon(17, [](const AppTheme& look) { return look.colors().primary; }));
    rail->addWidget(action);
    actions_ << action;
  }
  // These go by name to pages outside the board; the last button opens the same wizard as the new
  // client button above.
  connect(actions_[0], &QPushButton::clicked, this, [this] { router_.goNamed(routes::declarations); });
  connect(actions_[1], &QPushButton::clicked, this, [this] { router_.goNamed(routes::books); });
  connect(actions_[2], &QPushButton::clicked, this, [this] { router_.goNamed(routes::photoToExcel); });
  connect(actions_[3], &QPushButton::clicked, this, [this] { router_.goNamed(routes::assets); });
  connect(actions_[4], &QPushButton::clicked, this, [this] { router_.goNamed(routes::saleNew); });
  connect(actions_[5], &QPushButton::clicked, this,
          [this] { std::ignore = openNewClientWizard(this, watcher_.container(), router_); });
  column->addWidget(railRow);
  column->addSpacing(12);
  rules_ = makeLabel(QString(), TextRole::bodySmall);
  rules_->setWordWrap(true);
  column->addWidget(rules_);
  outer->addWidget(content_);
  outer->addStretch(1);
  setScrollingPage(this, page, 1400);
  refresh();
}

// The tools are placed first; the refresh is needed because the columns of cards and tiles depend
// on the width.
void FirmDashboardScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeTools();
  refresh();
}

// Moves the stage chips between the search line and the line below it as the page crosses 720
// pixels.
void FirmDashboardScreen::placeTools() {
  const bool narrow = width() < 720;
  // The chips' present place tells which form is in use, so nothing moves while the width stays on
  // one side. At 700 pixels with the chips already below, both sides are true and it returns.
  if (narrow == (chipsBelow_->indexOf(chips_) >= 0)) return;
  if (narrow) {
    tools_->removeWidget(chips_);
    chipsBelow_->addWidget(chips_, 1);
    // setFixedWidth had pinned both the minimum and the maximum, so both have to be released
    // before the field can stretch over the line.
    search_->setMinimumWidth(0);
    search_->setMaximumWidth(QWIDGETSIZE_MAX);
    tools_->setStretchFactor(search_, 1);
  } else {
    chipsBelow_->removeWidget(chips_);
    // Position 1 puts the chips back between the search field and the new client button.
    tools_->insertWidget(1, chips_, 1);
    search_->setFixedWidth(240);
    tools_->setStretchFactor(search_, 0);
  }
}

// Brings the whole screen up to date. It first picks one of three states: loading, no company, or
// the content. Only the last goes on to build the board and fill the parts, so it can run at any
// time and as often as needed.
void FirmDashboardScreen::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const AsyncValue<QList<Company>> all = watcher_.watch(companiesStreamProvider);
  const bool waiting = !all.hasValue();
  loading_->setVisible(waiting);
  const QList<Company> companies = watcher_.watch(firmCompaniesProvider);
  empty_->setVisible(!waiting && companies.isEmpty());
  content_->setVisible(!waiting && !companies.isEmpty());
  // Filled before the early return below, as this is the text seen when there is no company.
  if (auto* emptyState = empty_->findChild<EmptyState*>(QStringLiteral("boardEmpty"))) {
    emptyState->setTitle(texts::noCompany.in(l10n));
    emptyState->setMessage(texts::noCompanyMessage.in(l10n));
  }
  if (auto* apply = empty_->findChild<QPushButton*>(QStringLiteral("boardApply"))) apply->setText(texts::applyForCompany.in(l10n));
  // Past this point there is at least one company, so the board is built from a list that isn't
  // empty.
  if (waiting || companies.isEmpty()) return;

  // The date is read on each refresh. On 5 April 2025 the month is March, its key "2025-03", and
  // the deadline 20 April.
  const QDate today = QDate::currentDate();
  const QDate month = Periods::closingMonth(today);
  const QDate deadline = Periods::closingDeadline(today);
  board_ = ClosingBoard::build({.books = listOf(watcher_.watch(firmBooksProvider)),
                                .closings = listOf(watcher_.watch(firmClosingsProvider)),
                                .companies = companies,
                                .declarations = listOf(watcher_.watch(firmDeclarationsProvider)),
                                .employees = listOf(watcher_.watch(firmEmployeesProvider)),
                                .payslips = listOf(watcher_.watch(firmPayslipsProvider)),
                                .period = Periods::monthKey(month)});
  const AsyncValue<std::optional<QString>> own = watcher_.watch(officeCompanyIdProvider);
  // Two layers are unwrapped: no value while the provider loads or has failed, and a value that
  // holds no identifier. Both give none, and then fillCards treats each row as a client's.
  const std::optional<QString> ownId = own.valueOrNull() ? *own.valueOrNull() : std::nullopt;

  title_->setText(texts::dashboard.in(l10n));
  subtitle_->setText(texts::closingPrefix.in(l10n) + formatMonth(month, l10n.localeName()) +
                     texts::finalDeadline.in(l10n) + formatDayMonth(deadline, l10n.localeName()));
  search_->setPlaceholderText(texts::search.in(l10n));
  newClient_->setText(texts::newClient.in(l10n));
  // The counts come from the whole board, so a search or an active filter doesn't change the
  // numbers on the chips.
  for (int i = 0; i < 4; ++i)
    chips_->chips()[i]->setText(stageLabel(l10n, kClosingStages[i]) + QLatin1Char(' ') +
                                QString::number(board_.inStage(kClosingStages[i]).size()));
  // The enum value is the chip's index, so ready selects chip 2; -1 leaves none selected.
  chips_->setSelectedIndex(filter_ ? static_cast<int>(*filter_) : -1);
  fillCards(board_, ownId);
  hero_->show(l10n, board_, month, today, deadline);
  fillToday(board_, month, deadline);
  checklistTitle_->setText(texts::checklist.in(l10n));
  const int rows = static_cast<int>(board_.closings.size());
  // Books and submission are counted against all rows, VAT and payroll against the clients that
  // need them. With 10 clients, 6 of them needing VAT, a finished VAT step reads "6/6".
  steps_[0]->show(texts::produceBooks.in(l10n), board_.booksDone(), rows);
  steps_[1]->show(texts::declareVat.in(l10n), board_.vatDone(), board_.vatNeeded());
  steps_[2]->show(texts::payroll.in(l10n), board_.payrollDone(), board_.payrollNeeded());
  steps_[3]->show(texts::submitted.in(l10n), board_.submittedDone(), rows);
  // Measured on the content and not the window: 620 pixels or more give four columns, 460 or more
  // two, and less than that one.
  const int tileColumns = content_->width() >= 620 ? 4 : content_->width() >= 460 ? 2 : 1;
  if (tileColumns != tileColumns_) {
    tileColumns_ = tileColumns;
    for (StepTile* tile : steps_) tiles_->removeWidget(tile);
    // Index over columns gives the row and the remainder the column: with two columns, tile 3
    // lands in row 1, column 1. The tiles were taken out of the grid first so that none keeps its
    // old cell.
    for (int i = 0; i < steps_.size(); ++i) tiles_->addWidget(steps_[i], i / tileColumns, i % tileColumns);
  }
  railTitle_->setText(tr3(l10n, QStringLiteral("Quick actions"), QStringLiteral("Veprime të shpejta"), QStringLiteral("Brze radnje")));
  const QStringList labels = {
      tr3(l10n, QStringLiteral("New declaration"), QStringLiteral("Deklarim i ri"), QStringLiteral("Nova prijava")),
      tr3(l10n, QStringLiteral("Produce ATK book"), QStringLiteral("Prodho libër ATK"), QStringLiteral("Napravi PAK knjigu")),
      tr3(l10n, QStringLiteral("Photo to Excel"), QStringLiteral("Foto në Excel"), QStringLiteral("Foto u Excel")),
      tr3(l10n, QStringLiteral("New depreciation"), QStringLiteral("Zhvlerësim i ri"), QStringLiteral("Nova amortizacija")),
      tr3(l10n, QStringLiteral("New invoice"), QStringLiteral("Faturë e re"), QStringLiteral("Nova faktura")),
      tr3(l10n, QStringLiteral("New client"), QStringLiteral("Klient i ri"), QStringLiteral("Novi klijent"))};
  const QStringList tips = {
      tr3(l10n, QStringLiteral("Prepare a tax form"), QStringLiteral("Krijo një deklaratë tatimore"), QStringLiteral("Pripremi poresku prijavu")),
      tr3(l10n, QStringLiteral("Generate the books for ATK"), QStringLiteral("Gjenero librat për ATK"), QStringLiteral("Generiši knjige za PAK")),
      tr3(l10n, QStringLiteral("Turn photos into a table"), QStringLiteral("Konverto fotot në tabelë"), QStringLiteral("Pretvori fotografije u tabelu")),
      tr3(l10n, QStringLiteral("Record asset depreciation"), QStringLiteral("Regjistro zhvlerësimin e aseteve"), QStringLiteral("Evidentiraj amortizaciju sredstava")),
      tr3(l10n, QStringLiteral("Issue a client invoice"), QStringLiteral("Lësho një faturë klienti"), QStringLiteral("Izdaj fakturu klijentu")),
      tr3(l10n, QStringLiteral("Add a client to the portfolio"), QStringLiteral("Shto një klient në portofol"), QStringLiteral("Dodaj klijenta u portfolio"))};
  const bool selected = watcher_.watch(selectedCompanyIdProvider).has_value();
  for (int i = 0; i < actions_.size(); ++i) {
    actions_[i]->setText(labels[i]);
    actions_[i]->setToolTip(tips[i]);
  }
  // New depreciation and new invoice are offered once a company is selected; the others don't
  // depend on it here.
  for (int i : {3, 4}) actions_[i]->setEnabled(selected);
  rules_->setText(texts::rules.in(l10n));
}

// Shows the rows that pass search and filter, split into the office's own and the clients'. It
// works in three steps: drop the cards of companies gone from the board, update or create the
// cards to show, and lay the grids out again if their contents changed.
void FirmDashboardScreen::fillCards(const ClosingBoard& board, const std::optional<QString>& ownId) {
  // A plain read is enough, because refresh already watches the texts and comes through here again
  // when the language changes.
  const AppL10n& l10n = *watcher_.container().read(appL10nProvider);
  const QList<CompanyClosing> shown = shownRows(board, search_->text(), filter_);
  QList<CompanyClosing> ownRows;
  QList<CompanyClosing> clientRows;
  for (const CompanyClosing& row : shown) (ownId && row.company.id == *ownId ? ownRows : clientRows) << row;
  // Counted over the whole board, so the heading keeps the number of clients while a search shows
  // fewer.
  int clientCount = 0;
  for (const CompanyClosing& row : board.closings)
    if (!ownId || row.company.id != *ownId) ++clientCount;
  ownHeading_->setText(texts::myBusiness.in(l10n));
  ownHeading_->setVisible(!ownRows.isEmpty());
  clientsHeading_->setText(texts::clients.in(l10n) + QStringLiteral(" · ") + QString::number(clientCount));
  noMatch_->setText(texts::noMatch.in(l10n));
  // Looks at the clients alone: if a search finds just the office's own company, the own card and
  // this message appear together.
  noMatch_->parentWidget()->setVisible(clientRows.isEmpty());
  // The card grids have their own steps: a content width of 1000 gives three columns, 600 two and
  // 500 one.
  const int width = content_->width();
  const int columns = width >= 1240 ? 4 : width >= 900 ? 3 : width >= 560 ? 2 : 1;
  // Cards stay from one refresh to the next: a company gone loses its card,
  // the others show their row again, which redraws only what changed.
  QSet<QString> present;
  // Taken from the board and not from the shown rows, so a card that the filter leaves out is
  // hidden further down and not destroyed.
  for (const CompanyClosing& row : board.closings) present.insert(row.company.id);
  bool dropped = false;
  for (auto it = cards_.begin(); it != cards_.end();) {
    if (present.contains(it.key())) {
      ++it;
      continue;
    }
    // Hidden at once because deleteLater waits for the event loop, and the card would stay visible
    // until then. It also leaves the map here, so nothing can reach it afterwards.
    it.value()->hide();
    it.value()->deleteLater();
    it = cards_.erase(it);
    dropped = true;
  }
  const auto show = [&](const QList<CompanyClosing>& rows, bool own) {
    QStringList ids;
    for (const CompanyClosing& row : rows) {
      // A reference into the map: an unknown company gets a null entry, which the new card then
      // fills. The card has no parent yet; adding it to a grid below gives it one.
      BoardCard*& card = cards_[row.company.id];
      if (!card)
        card = new BoardCard(
            [this](const CompanyClosing& tapped) {
              std::ignore = showClosingSheet(this, watcher_.container(), router_, tapped);
            },
            [this](const QString& id) { router_.goNamed(routes::clientPage, {{QStringLiteral("companyId"), id}}); });
      // Watching the profile here ties each shown card to its client, so a changed profile brings
      // a refresh.
      card->setRow(row, own, watcher_.watch(clientProfileProvider(row.company.id)), l10n);
      ids << row.company.id;
    }
    return ids;
  };
  const QStringList ownIds = show(ownRows, true);
  const QStringList clientIds = show(clientRows, false);
  if (!dropped && ownIds == placedOwn_ && clientIds == placedClients_ && columns == placedColumns_) return;
  // Placed again only when the cards shown, their order or the columns change.
  for (BoardCard* card : std::as_const(cards_)) {
    // A card is taken out of both grids because it can change sides when the office's own company
    // changes; removing it from a grid it isn't in does nothing.
    ownGrid_->removeWidget(card);
    grid_->removeWidget(card);
  }
  const auto place = [&](QGridLayout* grid, const QStringList& ids) {
    for (int i = 0; i < ids.size(); ++i) {
      BoardCard* card = cards_.value(ids[i]);
      // With three columns, card 4 goes to row 1, column 1.
      grid->addWidget(card, i / columns, i % columns);
      // Needed for a new card and for one that an earlier filter had hidden.
      card->show();
    }
  };
  place(ownGrid_, ownIds);
  place(grid_, clientIds);
  // A card outside both lists belongs to a company the filter left out. It keeps its state and
  // waits hidden.
  const QSet<QString> placed = QSet<QString>(ownIds.begin(), ownIds.end()) + QSet<QString>(clientIds.begin(), clientIds.end());
  for (auto it = cards_.cbegin(); it != cards_.cend(); ++it)
    if (!placed.contains(it.key())) it.value()->hide();
  // What the check above compares with on the next refresh.
  placedOwn_ = ownIds;
  placedClients_ = clientIds;
  placedColumns_ = columns;
}

// Rebuilds the today list from nothing: heading, the closing itself, the clients not started, then
// the week's deadlines. The rows hold no state of their own, so nothing is lost when they are
// cleared.
void FirmDashboardScreen::fillToday(const ClosingBoard& board, const QDate& month, const QDate& deadline) {
  const AppL10n& l10n = *watcher_.container().read(appL10nProvider);
  const QDate today = QDate::currentDate();
  clearLayout(today_);
  auto* head = new QHBoxLayout;
  head->setContentsMargins(16, 0, 16, 12);
  head->addWidget(new IconView(kToday, 18));
  head->addWidget(makeLabel(texts::today.in(l10n), TextRole::titleSmall));
  auto* sub = new ElidedLabel(texts::todayWeek.in(l10n) + QStringLiteral(" · ") + formatDate(today));
  setTextStyle(sub, TextRole::bodySmall);
  head->addWidget(sub, 1);
  auto* headHost = new QWidget;
  headHost->setLayout(head);
  today_->addWidget(headHost);
  const AppTheme& look = AppTheme::of(this);
  // Builds one strip with an icon, a title and an optional subtitle. Its right side has three
  // forms: a button if there is both text and an action, plain coloured text if there is text
  // alone, and nothing without text.
  const auto addRow = [&](AppIcon icon, const QString& name, const QString& title, const QString& subtitle,
                          const QColor& colour, const QString& actionText, std::function<void()> action) {
    auto* strip = new QWidget;
    strip->setObjectName(name);
    auto* line = new QHBoxLayout(strip);
    line->setContentsMargins(16, 12, 16, 12);
    auto* glyph = new IconView(icon, 18);
    glyph->setColor(colour);
    line->addWidget(glyph);
    auto* words = new QVBoxLayout;
    QLabel* titleLabel = makeLabel(title, TextRole::titleSmall);
    titleLabel->setWordWrap(true);
    words->addWidget(titleLabel);
    if (!subtitle.isEmpty()) {
      QLabel* subtitleLabel = makeLabel(subtitle, TextRole::bodySmall);
      subtitleLabel->setWordWrap(true);
      words->addWidget(subtitleLabel);
    }
    line->addLayout(words, 1);
    if (!actionText.isEmpty() && action) {
      auto* button = new QPushButton(actionText + QStringLiteral(" →"));
      button->setObjectName(name + QStringLiteral("Action"));
      connect(button, &QPushButton::clicked, this, action);
      line->addWidget(button);
    } else if (!actionText.isEmpty()) {
      QLabel* text = makeLabel(actionText, TextRole::labelLarge);
      text->setStyleSheet(QStringLiteral("color: %1;").arg(css(colour)));
      line->addWidget(text);
    }
    today_->addWidget(strip);
  };
  const int days = static_cast<int>(today.daysTo(deadline));
  const QString monthName = formatMonth(month, l10n.localeName());
  const QString date = formatDate(deadline);
  // The placeholders are numbered because the languages order them differently: Albanian names the
  // date, %3, before the days, %2. On 23 April with a deadline of 20 April days is -3 and the
  // first form is used with 3.
  const QString closingTitle =
      days < 0 ? tr3(l10n, QStringLiteral("Closing of %1: %2 past the deadline of %3"),
                     QStringLiteral("Mbyllja e %1: afati i %3 kaloi para %2"), QStringLiteral("Zatvaranje %1: rok %3 prošao pre %2"))
                     .arg(monthName, texts::daysAgo.of(l10n, -days), date)
               : tr3(l10n, QStringLiteral("Closing of %1: %2, by %3"), QStringLiteral("Mbyllja e %1: %2, deri më %3"),
                     QStringLiteral("Zatvaranje %1: %2, do %3"))
                     .arg(monthName, texts::days.of(l10n, days), date);
  // The row turns to the error colour at 3 days or fewer, the same limit as the urgent pill. The
  // last percent sign has no digit after it, so arg leaves it in the text.
  addRow(kFlag, QStringLiteral("todayClosing"), closingTitle,
         QStringLiteral("%1/%2 · %3 %").arg(board.done()).arg(board.steps()).arg(percentOf(board.fraction())),
         days > 3 ? kGold : look.colors().error, QString(), {});
  int notStarted = 0;
  for (const CompanyClosing& row : board.closings)
    if (!row.isStarted()) ++notStarted;
  // Left out at zero, so no row says that 0 clients have not started.
  if (notStarted > 0)
    addRow(kHourglass, QStringLiteral("todayNotStarted"), texts::notStarted.of(l10n, notStarted),
           QString(), QColor(0xE0, 0x7B, 0x39), texts::openClients.in(l10n),
           [this] { router_.goNamed(routes::companies); });
  // The agreements' instalments wait for their list: loading, or the error
  // with a retry, never a week without them.
  const AsyncValue<QList<TaxAgreement>> agreements = watcher_.watch(firmTaxAgreementsProvider);
  if (!agreements.hasValue()) {
    if (agreements.hasError())
      addRow(kEvent, QStringLiteral("todayDeadlinesFailed"), agreements.errorText(), QString(), look.colors().error,
             tr3(l10n, QStringLiteral("Try again"), QStringLiteral("Provo përsëri"), QStringLiteral("Pokušaj ponovo")),
             [this] { watcher_.container().invalidate(firmTaxAgreementsProvider); });
    else
      today_->addWidget(new SkeletonList(1, 48));
    // The rows for the closing and the clients not started stay above, since they don't need the
    // agreements.
    return;
  }
  const QList<Deadline> week = weekDeadlines(today, *agreements.valueOrNull());
  for (const Deadline& each : week) {
    // From 0 to 7, as weekDeadlines has filtered by the same date: 0 reads as due today, and up to
    // 3 takes the error colour.
    const int left = each.daysLeft(today);
    addRow(kEvent, QStringLiteral("todayDeadline"), KosovoCalendar::title(each, l10n) + QStringLiteral(" · ") + each.period,
           formatDate(each.date), left <= 3 ? look.colors().error : look.colors().onSurfaceVariant,
           left == 0 ? texts::dueToday.in(l10n) : texts::daysLeft.of(l10n, left),
           [this] { router_.goNamed(routes::deadlines); });
  }
  // Reached only once the agreements are known, so the message covers their instalments too.
  if (week.isEmpty())
    addRow(kEventAvailable, QStringLiteral("todayNoDeadline"), texts::noDeadlineWeek.in(l10n), QString(),
           look.colors().tertiary, QString(), {});
}

}  // namespace vt
