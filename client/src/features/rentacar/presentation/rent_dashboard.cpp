/*
 * Builds two views of the same fleet: a morning dashboard and a board of vehicle cards. Both build
 * their fixed widgets once with empty texts and then call refresh(), which the watcher calls again
 * later. A refresh reads rentals and assets, stops until the gate settles, turns them into one
 * status per car at the clock's current time, and rebuilds the cards from those. The dashboard
 * also feeds the summary strip, the timeline and the groups, while the board lays its cards out
 * again whenever the window's width asks for another number of columns.
 */
#include "features/rentacar/presentation/rent_dashboard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "features/assets/data/assets_repository.h"
#include "features/rentacar/data/rental_days.h"
#include "features/rentacar/data/rentals_repository.h"
#include "features/rentacar/desk_texts.h"
#include "features/rentacar/presentation/desk_clock.h"
#include "features/rentacar/domain/fleet_summary.h"
#include "features/rentacar/presentation/desk_gate.h"
#include "features/rentacar/presentation/rent_summary_strip.h"
#include "features/rentacar/presentation/rent_timeline.h"
#include "features/rentacar/presentation/vehicle_card.h"
#include "features/rentacar/presentation/vehicle_dialogs.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "ui/app_card.h"
#include "ui/clear_layout.h"
#include "ui/empty_state.h"
#include "ui/icon_view.h"
#include "ui/text_label.h"

namespace vt {

namespace texts = desk_texts;

namespace {

constexpr AppIcon kCar{0xe531};
constexpr AppIcon kAdd{0xe145};
constexpr AppIcon kWarning{0xe002};
constexpr AppIcon kKey{0xe73c};
constexpr AppIcon kReturn{0xe31b};
constexpr AppIcon kCheckCircle{0xe86c};

// Drops both lists that the two views are built from; each view hands this to its gate as the
// action to start over.
void retryLists(ProviderContainer& container) {
  container.invalidate(rentalsStreamProvider);
  container.invalidate(assetsStreamProvider);
}

// The texts stay empty here and are filled by nameEmpty() on each refresh, so they follow the
// language. The context is the receiver of the click, which ends the connection when that widget
// is destroyed.
EmptyState* noVehicles(ProviderContainer& container, QWidget* context, bool withButton) {
  QPushButton* button = nullptr;
  if (withButton) {
    button = new QPushButton;
    button->setObjectName(QStringLiteral("deskNewVehicle"));
    button->setProperty("variant", "filled");
    button->setIcon(kAdd.toIcon(18, [](const AppTheme& look) { return look.colors().onPrimary; }));
    QObject::connect(button, &QPushButton::clicked, context,
                     [&container, context] { showVehicleEditor(context, container); });
  }
  auto* empty = new EmptyState(kCar, QString(), QString(), button);
  empty->setObjectName(QStringLiteral("deskNoVehicles"));
  return empty;
}

void nameEmpty(EmptyState* empty, const AppL10n& l10n) {
  empty->setTitle(texts::noVehicles.in(l10n));
  empty->setMessage(texts::noVehiclesMessage.in(l10n));
  // The button is looked up by its object name, which must match the one set in noVehicles(). An
  // empty state built without a button finds nothing and is left at that.
  if (auto* button = empty->findChild<QPushButton*>(QStringLiteral("deskNewVehicle")))
    button->setText(texts::newVehicle.in(l10n));
}

}  // namespace

// Every widget that refresh() touches must exist before the call at the end, so the gate and the
// groups' column are made first. Contents that depend on the data are left to refresh().
RentDashboard::RentDashboard(ProviderContainer& container, std::function<void()> onOpenCalendar, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }) {
  setObjectName(QStringLiteral("RentDashboard"));
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  band_ = new QWidget(content);
  band_->setObjectName(QStringLiteral("deskOverdueBand"));
  band_->setAttribute(Qt::WA_StyledBackground);
  const AppTheme& theme = AppTheme::current();
  // The id selector keeps the background and the round corners on the band itself, while the label
  // rule colours the text inside it.
  band_->setStyleSheet(QStringLiteral("#deskOverdueBand { background: %1; border-radius: 8px; } QLabel { color: %2; }")
                           .arg(theme.colors().errorContainer.name(), theme.colors().onErrorContainer.name()));
  auto* bandRow = new QHBoxLayout(band_);
  bandRow->setContentsMargins(12, 10, 12, 10);
  auto* warning = new IconView(kWarning, 18, band_);
  warning->setColor(theme.colors().onErrorContainer);
  bandRow->addWidget(warning);
  bandText_ = makeLabel(QString(), TextRole::bodyMedium, band_);
  bandText_->setObjectName(QStringLiteral("deskOverdueText"));
  bandRow->addWidget(bandText_, 1);
  column->addWidget(band_);

  strip_ = new RentSummaryStrip(content);
  column->addWidget(strip_);
  empty_ = noVehicles(container, this, true);
  column->addWidget(empty_);

  auto* calendarBody = new QWidget;
  auto* calendarColumn = new QVBoxLayout(calendarBody);
  calendarColumn->setContentsMargins(0, 0, 0, 0);
  calendarColumn->setSpacing(8);
  auto* calendarHead = new QHBoxLayout;
  calendarTitle_ = makeLabel(QString(), TextRole::titleSmall, calendarBody);
  calendarHead->addWidget(calendarTitle_, 1);
  more_ = new QPushButton(calendarBody);
  more_->setObjectName(QStringLiteral("deskOpenCalendar"));
  more_->setProperty("variant", "text");
  connect(more_, &QPushButton::clicked, this, [onOpenCalendar] {
    // Calling an empty std::function throws, so a dashboard built without a callback just ignores
    // the click.
    if (onOpenCalendar) onOpenCalendar();
  });
  calendarHead->addWidget(more_);
  calendarColumn->addLayout(calendarHead);
  timeline_ = new RentTimeline(container, true, calendarBody);
  calendarColumn->addWidget(timeline_);
  calendarCard_ = new AppCard(calendarBody, {16, 12, 16, 12}, content);
  calendarCard_->setObjectName(QStringLiteral("deskCalendarCard"));
  column->addWidget(calendarCard_);

  groups_ = new QWidget(content);
  groups_->setObjectName(QStringLiteral("deskGroups"));
  groupsColumn_ = new QVBoxLayout(groups_);
  groupsColumn_->setContentsMargins(0, 0, 0, 0);
  groupsColumn_->setSpacing(8);
  column->addWidget(groups_);

  gate_ = new DeskGate(container, QStringLiteral("dashboard"), [this] { retryLists(watcher_.container()); }, content,
                       this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(gate_);
  refresh();
}

void RentDashboard::refresh() {
  // The shared pointer is held for the whole pass because l10n refers into it, and it is handed on
  // to the timeline as well.
  const std::shared_ptr<const AppL10n> l10nHeld = watcher_.watch(appL10nProvider);
  const AppL10n& l10n = *l10nHeld;
  const auto& rentalsValue = watcher_.watch(rentalsStreamProvider);
  const auto& assetsValue = watcher_.watch(assetsStreamProvider);
  if (!gate_->settle(rentalsValue, assetsValue)) return;
  const RowList<VehicleRental>& rentals = *rentalsValue.valueOrNull();
  // The time is taken once and used for the statuses, the summary and the timeline, so a car
  // cannot be late in one and on time in another within the same pass.
  const QDateTime now = watcher_.container().read(deskClockProvider)();
  const QList<FleetStatus> cars = FleetStatus::of(*assetsValue.valueOrNull(), rentals, now);
  const FleetSummary summary = FleetSummary::of(cars, rentals, now);

  strip_->setSummary(l10n, summary);
  nameEmpty(empty_, l10n);
  // The band needs both a fleet and at least one late car; with an empty fleet the view shows its
  // empty state instead.
  band_->setVisible(!cars.isEmpty() && summary.overdue > 0);
  bandText_->setText(texts::carsLate.of(l10n, summary.overdue));
  empty_->setVisible(cars.isEmpty());
  calendarCard_->setVisible(!cars.isEmpty());
  groups_->setVisible(!cars.isEmpty());
  calendarTitle_->setText(texts::calendar.in(l10n));
  more_->setText(texts::more.in(l10n));
  // The old groups go before the early return below, so cards of a former fleet do not linger when
  // the last car is gone.
  clearLayout(groupsColumn_);
  if (cars.isEmpty()) return;
  QList<FixedAsset> fleet;
  fleet.reserve(cars.size());
  for (const FleetStatus& car : cars) fleet.append(car.asset);
  // The window runs 14 days from yesterday: on 10 March it covers 9 March up to and including 22
  // March. The timeline is fed only when there are cars, as its card is hidden otherwise.
  timeline_->setFleet(l10nHeld, std::move(fleet), watcher_.watch(rentalDaysProvider), now.date().addDays(-1), 14,
                      now);

  // One heading of the list below the calendar: its object name, its text in all languages, its
  // icon and the test that a car must pass to stand under it.
  struct Group {
    const char* name;
    const InlineText* label;
    AppIcon icon;
    std::function<bool(const FleetStatus&)> holds;
  };
  // The order here is the order on screen, with the most urgent first. Each test is run on its
  // own, so a car that passes two of them gets a card in both groups.
  const Group groups[] = {
      {"deskGroupOverdue", &texts::groupOverdue, kWarning, [](const FleetStatus& s) { return s.isOverdue(); }},
      {"deskGroupHandovers", &texts::groupHandovers, kKey, [](const FleetStatus& s) { return s.handoverToday(); }},
      {"deskGroupReturns", &texts::groupReturns, kReturn, [](const FleetStatus& s) { return s.dueToday(); }},
      {"deskGroupFree", &texts::groupFree, kCheckCircle,
       [](const FleetStatus& s) { return s.state() == VehicleState::free; }},
  };
  for (const Group& group : groups) {
    // These point into cars, which is not changed for the rest of the pass.
    QList<const FleetStatus*> members;
    for (const FleetStatus& car : cars)
      if (group.holds(car)) members.append(&car);
    // A group without cars gets no heading at all, rather than one that counts 0.
    if (members.isEmpty()) continue;
    auto* box = new QWidget;
    box->setObjectName(QString::fromUtf8(group.name));
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(0, 8, 0, 0);
    boxColumn->setSpacing(8);
    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(new IconView(group.icon, 16, box));
    QLabel* label = makeLabel(group.label->in(l10n) + QStringLiteral(" · ") + QString::number(members.size()),
                              TextRole::titleSmall, box);
    label->setObjectName(QStringLiteral("deskGroupLabel"));
    setTone(label, QStringLiteral("muted"));
    head->addWidget(label, 1);
    boxColumn->addLayout(head);
    for (const FleetStatus* car : members)
      boxColumn->addWidget(new VehicleCard(watcher_.container(), l10n, *car, true, box));
    // Adding the box to the column makes it a child of the groups widget, and clearLayout() takes
    // it out again on the next refresh.
    groupsColumn_->addWidget(box);
  }
}

// Passing the parent to the grid layout's constructor installs it on the board, which is why it is
// not kept in a field: place() fetches it back with a cast that relies on this layout type.
FleetBoard::FleetBoard(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }) {
  setObjectName(QStringLiteral("FleetBoard"));
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  empty_ = noVehicles(container, this, true);
  column->addWidget(empty_);
  board_ = new QWidget(content);
  board_->setObjectName(QStringLiteral("fleetBoardGrid"));
  new QGridLayout(board_);
  board_->layout()->setContentsMargins(0, 0, 0, 0);
  static_cast<QGridLayout*>(board_->layout())->setSpacing(12);
  column->addWidget(board_);
  gate_ = new DeskGate(container, QStringLiteral("fleet"), [this] { retryLists(watcher_.container()); }, content,
                       this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(gate_);
  refresh();
}

// The limits are inclusive: 1500 gives 3 columns, 1499 gives 2, 980 still gives 2 and 979 gives 1.
// The result is at least 1, and place() divides by it.
int FleetBoard::columnsFor(int windowWidth) {
  if (windowWidth >= 1500) return 3;
  if (windowWidth >= 980) return 2;
  return 1;
}

// The window's width decides, not the board's own. Cards are moved only when the number of columns
// changes, so most steps of a drag cost nothing but the comparison; the initial 0 differs from
// every result, so a first resize places them.
void FleetBoard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (columnsFor(window()->width()) != columns_) place();
}

void FleetBoard::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const auto& rentalsValue = watcher_.watch(rentalsStreamProvider);
  const auto& assetsValue = watcher_.watch(assetsStreamProvider);
  if (!gate_->settle(rentalsValue, assetsValue)) return;
  const QList<FleetStatus> cars = FleetStatus::of(*assetsValue.valueOrNull(), *rentalsValue.valueOrNull(),
                                                  watcher_.container().read(deskClockProvider)());
  nameEmpty(empty_, l10n);
  empty_->setVisible(cars.isEmpty());
  board_->setVisible(!cars.isEmpty());
  // The cards are rebuilt rather than updated. Deleting a widget also takes it out of its layout,
  // and the list must be cleared at once because qDeleteAll leaves the dead pointers in it.
  qDeleteAll(cards_);
  cards_.clear();
  for (const FleetStatus& car : cars) cards_.append(new VehicleCard(watcher_.container(), l10n, car, false, board_));
  place();
}

// Moves the existing cards without making new ones, so it serves both a refresh and a resize.
void FleetBoard::place() {
  columns_ = columnsFor(window()->width());
  auto* grid = static_cast<QGridLayout*>(board_->layout());
  // Taking a card out of the grid does not delete it. All of them leave first, so none keeps a
  // cell from the former number of columns.
  for (QWidget* card : cards_) grid->removeWidget(card);
  // All three possible columns are set each time: after going from 3 columns to 2, the third would
  // otherwise keep its stretch and hold its share of the width empty.
  for (int c = 0; c < 3; ++c) grid->setColumnStretch(c, c < columns_ ? 1 : 0);
  // Cards fill row by row: with 2 columns the card at index 3 goes to row 1, column 1, and index 4
  // starts row 2. Top alignment keeps a short card from being stretched to its neighbour's height.
  for (int i = 0; i < cards_.size(); ++i) grid->addWidget(cards_[i], i / columns_, i % columns_, Qt::AlignTop);
}

}  // namespace vt
