#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <stdexcept>

#include "features/assets/data/assets_repository.h"
#include "features/assets/data/fixed_asset_codec.h"
#include "features/demo/data/demo_rows.h"
#include "features/rentacar/data/rentals_codec.h"
#include "features/rentacar/data/rentals_repository.h"
#include "features/rentacar/presentation/rent_calendar.h"
#include "features/rentacar/presentation/rent_customers_page.h"
#include "features/rentacar/presentation/rent_dashboard.h"
#include "features/rentacar/presentation/rent_reports_page.h"
#include "features/rentacar/presentation/desk_clock.h"
#include "features/rentacar/presentation/rental_contract_pdf.h"
#include "features/rentacar/presentation/rentacar_controller.h"
#include "features/invoices/data/invoices_repository.h"
#include "ui/month_stepper.h"
#include "features/rentacar/presentation/rent_timeline.h"
#include "features/rentacar/presentation/rentacar_screen.h"
#include "features/rentacar/presentation/vehicle_card.h"
#include "platform/async/stream.h"
#include "platform/data/local_entity_repository.h"
#include "platform/theme/app_theme.h"
#include "platform/utils/money_format.h"
#include "support/screen_fixture.h"
#include "ui/error_view.h"
#include "ui/stat_tile.h"

namespace vt {
namespace {

using test::company;

// Local cars whose first reads can hang or fail.
class SlowCars : public LocalEntityRepository<FixedAsset> {
 public:
  explicit SlowCars(QList<FixedAsset> cars)
      : LocalEntityRepository<FixedAsset>(std::make_shared<const FixedAssetCodec>(), cars) {}
  // Hanging wins over failing. Each failing read uses up one count, so with failingReads = 1 the
  // first watch gives an error and the next one delivers the cars, which is what a retry needs.
  Stream<QList<FixedAsset>> watch(const QString& companyId) override {
    if (hanging) return pending.stream();
    if (failingReads > 0) {
      --failingReads;
      return Stream<QList<FixedAsset>>::error(std::make_exception_ptr(std::runtime_error("server unreachable")));
    }
    return LocalEntityRepository<FixedAsset>::watch(companyId);
  }
  bool hanging = false;
  int failingReads = 0;
  // No test adds a value to it, so a watcher of its stream stays in its loading state.
  StreamController<QList<FixedAsset>> pending;
};

// Built on the real date at each call. Tests that fix the clock to another date build their own
// times instead.
QDateTime today(int hour) { return QDateTime(QDate::currentDate(), QTime(hour, 0)); }

// Cars share one plate unless a test passes its own; an empty plate is a case of its own, shown as
// a dash. The rate of 35 a day is the base of the sums expected below.
FixedAsset car(const char* id, const char* name, const char* plate = "01-111-KS") {
  return FixedAsset{.id = id, .companyId = "c1", .name = name, .purchaseDate = QDate(2024, 1, 10), .cost = 20000,
                    .usefulLifeYears = 5, .category = AssetCategory::vehicles, .account = "0400", .plate = plate,
                    .odometer = 54000, .dailyRate = 35};
}

// The id is also the tail of the contract number, so "1" gives QV-2026-00001. returnedAt stays
// unset even for a closed rental; tests that need a real return time set it afterwards.
VehicleRental rental(const char* id, const char* asset, RentalStatus status, QDateTime picked, QDateTime due) {
  return VehicleRental{.id = id, .companyId = "c1", .number = QStringLiteral("QV-2026-0000%1").arg(id),
                       .assetId = asset, .partnerName = "Arben Gashi", .pickedAt = picked, .dueAt = due,
                       .dailyRate = 35, .status = status};
}

class DeskTabsTest : public test::ScreenTest {
 protected:
  // Rentals are stored before the container starts, so the screen's first read already finds them.
  // A second call in one test starts over with new repositories and a new screen.
  void open(QList<FixedAsset> fleet, QList<VehicleRental> list = {}, int width = 1200) {
    cars = std::make_shared<SlowCars>(std::move(fleet));
    // Copied into the repository here: changing the fixture's fields after open() has no effect on
    // reads.
    cars->hanging = hanging;
    cars->failingReads = failingReads;
    auto rentals = std::make_shared<LocalRentalsRepository>(std::make_shared<const VehicleRentalCodec>());
    for (const VehicleRental& r : list) waitFor(rentals->upsert(r));
    start({company("c1", "Qira", {CompanyModule::rent})},
          {demoDayProvider.overrideWithValue(std::nullopt),
           deskClockProvider.overrideWithValue(
               clock ? DeskClock([at = *clock] { return at; }) : DeskClock(&QDateTime::currentDateTime)),
           contractPrinterProvider.overrideWithValue(
               ContractPrinter([this](QWidget*, ProviderContainer&, QString name, doc::PageFlow) {
                 printed << name;
                 return Future<void>::value();
               })),
           rentalsRepositoryProvider.overrideWithValue(std::shared_ptr<EntityRepository<VehicleRental>>(rentals)),
           assetsRepositoryProvider.overrideWithValue(std::shared_ptr<EntityRepository<FixedAsset>>(cars))});
    waitFor(container->notifier(selectedCompanyIdProvider).select("c1"));
    screen = std::make_unique<RentACarScreen>(*container, *router);
    screen->resize(width, 900);
    screen->show();
    settle();
  }
  void showTab(RentTab tab) {
    screen->showTab(tab);
    settle();
  }
  // Several tabs can hold a widget of the same name, such as deskNoVehicles on the dashboard and
  // the fleet, so one visible match is enough. Visibility is judged relative to the screen, which
  // leaves out widgets on a hidden tab.
  bool shown(const char* name) {
    for (QWidget* widget : screen->findChildren<QWidget*>(QString::fromUtf8(name)))
      if (widget->isVisibleTo(screen.get())) return true;
    return false;
  }
  // Reads the tile whether or not it is visible, unlike shown().
  QString tileValue(const char* name) {
    return screen->findChild<StatTile*>(QString::fromUtf8(name))->valueLabel()->text();
  }
  // Names come in child order, and the tests compare that order too. Both casts are needed because
  // QPushButton and QToolButton are siblings, neither derived from the other.
  QStringList buttonsOf(VehicleCard* card) {
    QStringList names;
    for (QWidget* w : card->findChildren<QWidget*>())
      if ((qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w)) && w->isVisibleTo(card))
        names << w->objectName();
    return names;
  }
  // Cards of the dashboard and the fleet can exist side by side, so only those visible within the
  // screen count, in the order they are found.
  QList<VehicleCard*> cards() {
    QList<VehicleCard*> found;
    for (VehicleCard* card : screen->findChildren<VehicleCard*>())
      if (card->isVisibleTo(screen.get())) found.append(card);
    return found;
  }

  // Searches all widgets of the application rather than the screen's children, so that it also
  // finds an editor in a window of its own. Hidden widgets are passed over, and null means none is
  // showing.
  template <class W = QWidget>
  static W* top(const char* name) {
    for (QWidget* widget : QApplication::allWidgets())
      if (widget->objectName() == QString::fromUtf8(name) && widget->isVisible())
        if (auto* found = qobject_cast<W*>(widget)) return found;
    return nullptr;
  }
  // Taps a point of the timeline's grid; answers the editor it opened.
  QWidget* tapGrid(RentTimeline* timeline, QPoint at) {
    QTest::mouseClick(timeline->grid(), Qt::LeftButton, {}, at);
    settle();
    // Finds any visible editor, not just a new one. The editor of an earlier tap must be closed
    // first, or a tap that opens nothing would seem to have opened it.
    QWidget* editor = top("rentalEditor");
    return editor;
  }
  void closeEditor(QWidget* editor) {
    editor->findChild<QPushButton*>("rentalCancel")->click();
    settle();
  }

  bool hanging = false;
  int failingReads = 0;
  std::optional<QDateTime> clock;
  QStringList printed;
  std::shared_ptr<SlowCars> cars;
  // A member of the derived fixture, so it is destroyed before the base part that supplies the
  // container and router it was built on.
  std::unique_ptr<RentACarScreen> screen;
};

}  // namespace

TEST_F(DeskTabsTest, WithoutCarsTheStripCountsZeroAndInvitesTheFirstCar) {
  FixedAsset sold = car("sold", "Sold Golf");
  sold.isDisposed = true;
  // Due today, so its one day at 35 falls in the current month even on the 1st, when the pickup
  // lies in the month before.
  VehicleRental earned = rental("1", "sold", RentalStatus::closed, today(8).addSecs(-3600 * 24),
                                today(8));
  open({sold}, {earned});
  EXPECT_TRUE(shown("rentLawCard"));
  // The rental is due today yet closed, so it counts neither as overdue nor among today's events.
  for (const char* tile : {"stripFree", "stripRented", "stripOverdue", "stripToday"}) EXPECT_EQ(tileValue(tile), "0");
  EXPECT_EQ(tileValue("stripUtilization"), "0 %");
  EXPECT_EQ(tileValue("stripMonth"), formatMoney(35)) << "the month's takings are summed without cars";
  EXPECT_TRUE(shown("deskNoVehicles"));
  EXPECT_TRUE(shown("deskNewVehicle"));
  EXPECT_FALSE(shown("deskCalendarCard"));

  showTab(RentTab::fleet);
  EXPECT_TRUE(shown("deskNoVehicles"));
  EXPECT_FALSE(shown("rentSummaryStrip"));
}

TEST_F(DeskTabsTest, AnOverdueCarIsBandedCountedInRedAndGrouped) {
  // The first rental was due yesterday and is still open, which makes it overdue. The second car
  // has no plate and no rental.
  open({car("late", "Late Golf"), car("free", "Free Polo", "")},
       {rental("1", "late", RentalStatus::open, today(9).addDays(-3), today(9).addDays(-1))});
  ASSERT_TRUE(shown("deskOverdueBand"));
  EXPECT_EQ(screen->findChild<QLabel*>("deskOverdueText")->text(), "1 car is not back on time");
  auto* overdue = screen->findChild<StatTile*>("stripOverdue");
  EXPECT_EQ(overdue->valueLabel()->text(), "1");
  // HexArgb writes the colour with its alpha, as #AARRGGBB; the shorter name() form would not
  // match the style sheet.
  EXPECT_TRUE(overdue->valueLabel()->styleSheet().contains(AppTheme::current().colors().error.name(QColor::HexArgb)));
  EXPECT_TRUE(shown("deskGroupOverdue"));
  EXPECT_TRUE(shown("deskGroupFree"));
  EXPECT_FALSE(shown("deskGroupReturns"));
  QStringList plates;
  for (VehicleCard* card : cards()) plates << card->findChild<QLabel*>("vehiclePlate")->text();
  // The overdue group comes before the free one, so index 0 below is the late car and index 1 the
  // free one.
  EXPECT_EQ(plates, (QStringList{"01-111-KS", "—"}));
  EXPECT_EQ(buttonsOf(cards()[0]), (QStringList{"vehicleReturn", "vehicleContract"}));
  EXPECT_EQ(buttonsOf(cards()[1]), QStringList{"vehicleRentOut"}) << "a free car on the dashboard";

  showTab(RentTab::fleet);
  ASSERT_EQ(cards().size(), 2);
  // The fleet tab offers more for the same free car than the dashboard, where renting out is the
  // only button.
  EXPECT_EQ(buttonsOf(cards()[1]), (QStringList{"vehicleRentOut", "vehicleReserve", "vehicleMore"}));
}

// In January the month before is December of the year before; a closed
// rental without a return time counts in its due month.
TEST_F(DeskTabsTest, InJanuaryTheSubLineShowsDecember) {
  clock = QDateTime(QDate(2027, 1, 5), QTime(9, 0));
  // Pickup and due time share the same hour, so the rental lasts exactly the given number of days
  // at 35 each.
  const auto closed = [](const char* id, QDate due, int days) {
    return rental(id, "a", RentalStatus::closed, QDateTime(due.addDays(-days), QTime(9, 0)),
                  QDateTime(due, QTime(9, 0)));
  };
  // Rental 2 is one January day, 35; rental 1 is two December days, 70. Rental 3 is due on the
  // last day of November and rental 4 in January a year earlier, so neither may enter either sum:
  // a match on the month number alone would add rental 4's 175.
  open({car("a", "A")}, {closed("1", QDate(2026, 12, 20), 2), closed("2", QDate(2027, 1, 3), 1),
                         closed("3", QDate(2026, 11, 30), 4), closed("4", QDate(2026, 1, 10), 5)});
  EXPECT_EQ(tileValue("stripMonth"), formatMoney(35));
  EXPECT_EQ(screen->findChild<StatTile*>("stripMonth")->noteLabel()->text(), "last month " + formatMoney(70));
}

TEST_F(DeskTabsTest, FleetCardsShowBookFiguresAndTheMileageWarning) {
  FixedAsset worn = car("worn", "Worn Golf");
  // One above the limit, while the other car stands exactly on it: 200000 gives no warning, 200001
  // does.
  worn.odometer = 200001;
  // A life of zero years must give a yearly depreciation of 0 and 0 %, not a division by zero.
  worn.usefulLifeYears = 0;
  FixedAsset limit = car("limit", "Limit Polo");
  limit.odometer = 200000;
  open({worn, limit});
  showTab(RentTab::fleet);
  for (VehicleCard* card : cards()) {
    const bool isWorn = card->status().asset.id == "worn";
    EXPECT_EQ(card->findChild<QLabel*>("vehicleMileage") != nullptr, isWorn) << card->status().asset.name.toStdString();
    if (isWorn) {
      EXPECT_TRUE(card->findChild<QLabel*>("vehicleBook")->text().endsWith("Yearly depreciation " + formatMoney(0) + " (0 %)"))
          << card->findChild<QLabel*>("vehicleBook")->text().toStdString();
    }
  }
}

TEST_F(DeskTabsTest, TheFleetBoardsColumnsFollowTheWindow) {
  open({car("a", "A"), car("b", "B"), car("c", "C")});
  showTab(RentTab::fleet);
  auto* board = screen->findChild<FleetBoard*>();
  ASSERT_NE(board, nullptr);
  // Both sides of each breakpoint: two columns begin at exactly 980 and three at exactly 1500.
  for (const auto& [width, columns] : {std::pair{979, 1}, {980, 2}, {1499, 2}, {1500, 3}}) {
    screen->resize(width, 900);
    settle();
    EXPECT_EQ(board->columns(), columns) << width;
  }
}

TEST_F(DeskTabsTest, LoadingCarsShowLoadingNotAnEmptyFleet) {
  // The rentals load normally here; only the cars stay pending. A list that has not arrived must
  // not be taken for an empty one, or the desk would invite a first car that already exists.
  hanging = true;
  open({car("a", "A")});
  EXPECT_TRUE(shown("dashboardLoading"));
  EXPECT_FALSE(shown("deskNoVehicles"));
  EXPECT_FALSE(shown("deskNewVehicle"));
}

TEST_F(DeskTabsTest, AFailedFirstReadShowsItsErrorAndARetryReadsAgain) {
  failingReads = 1;
  open({car("a", "A")});
  ASSERT_TRUE(shown("dashboardFailed"));
  EXPECT_FALSE(shown("deskNoVehicles"));
  auto* retry = screen->findChild<ErrorView*>("dashboardFailed")->findChild<QPushButton*>("errorRetry");
  ASSERT_NE(retry, nullptr);
  // The single failure is used up by now, so the retry's new watch reaches the stored list and the
  // car appears.
  retry->click();
  settle();
  EXPECT_FALSE(shown("dashboardFailed"));
  EXPECT_EQ(cards().size(), 1);
}

TEST_F(DeskTabsTest, TheCalendarDrawsBarsByDayAndBooksFreeDays) {
  const QDateTime now = QDateTime::currentDateTime();
  const QDate day = now.date();
  // Planned from six days ago until tomorrow, but returned two days ago. Its bar must follow the
  // return, not the due date.
  VehicleRental early = rental("3", "golf", RentalStatus::closed, QDateTime(day.addDays(-6), QTime(9, 0)),
                               QDateTime(day.addDays(1), QTime(9, 0)));
  early.returnedAt = QDateTime(day.addDays(-2), QTime(18, 0));
  open({car("golf", "golf"), car("skoda", "Škoda", "02-222-KS"), car("audi", "Audi", "03-333-KS")},
       {rental("1", "golf", RentalStatus::reserved, QDateTime(day.addDays(3), QTime(10, 0)),
               QDateTime(day.addDays(5), QTime(10, 0))),
        rental("2", "golf", RentalStatus::cancelled, QDateTime(day.addDays(8), QTime(10, 0)),
               QDateTime(day.addDays(9), QTime(10, 0))),
        early},
       1600);
  showTab(RentTab::calendar);
  auto* calendar = screen->findChild<RentCalendar*>();
  ASSERT_NE(calendar, nullptr);
  // Column 0 is two days ago, so column 2 is today and column n is today plus n - 2. The columns
  // below follow from this.
  EXPECT_EQ(calendar->start(), day.addDays(-2));
  EXPECT_EQ(calendar->span(), 21);
  RentTimeline* timeline = calendar->timeline();
  // Rows by character codes: "Audi", "golf", "Škoda"; golf is row 1.
  const int golf = 1;
  EXPECT_EQ(timeline->hitAt(timeline->cellRect(2, 5).center()).row, 2);
  // 10:00 to 10:00 two days later: three columns from the pickup day's.
  const QRect bar = timeline->barRect("1");
  // Pickup in three days is column 5 and return in five days is column 7; the bar is inset by two
  // pixels at each end.
  EXPECT_EQ(bar.left(), timeline->cellRect(golf, 5).left() + 2);
  EXPECT_EQ(bar.right(), timeline->cellRect(golf, 7).right() - 2);
  EXPECT_TRUE(timeline->barRect("2").isNull()) << "no cancelled bar";
  // Returned early: to the return day (the window's first day is 2 days ago).
  const QRect closed = timeline->barRect("3");
  EXPECT_EQ(closed.left(), timeline->cellRect(golf, 0).left() + 2) << "cut at the window's start";
  EXPECT_EQ(closed.right(), timeline->cellRect(golf, 0).right() - 2);

  // Past days never book; a reserved day does not; the day after it does,
  // as a reservation.
  EXPECT_EQ(tapGrid(timeline, timeline->cellRect(golf, 1).center()), nullptr);
  // Column 6 is today plus four, within rental 1's columns 5 to 7. The tap lands near the cell's
  // corner, away from its centre.
  EXPECT_EQ(tapGrid(timeline, timeline->cellRect(golf, 6).topLeft() + QPoint(3, 3)), nullptr);
  EXPECT_EQ(timeline->hitAt(timeline->cellRect(golf, 0).topLeft() + QPoint(3, 3)).kind,
            RentTimeline::Hit::Kind::none) << "a closed rental's day, but in the past";
  // Column 8 is today plus six, the first day after the reservation ends.
  QWidget* editor = tapGrid(timeline, timeline->cellRect(golf, 8).center());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->findChild<QPushButton*>("rentalSave")->text(), "Save the reservation");
  closeEditor(editor);

  // 35 days on a narrow window scroll sideways, labels and all.
  screen->resize(900, 900);
  calendar->findChild<QPushButton*>("calendarSpan35")->click();
  settle();
  // 35 days of 40 pixels make 1400, more than the 900-pixel window, so the grid has to scroll.
  EXPECT_EQ(timeline->dayWidth(), 40);
  EXPECT_GT(timeline->grid()->width(), timeline->viewport()->width());
  calendar->findChild<QToolButton*>("calendarForward")->click();
  settle();
  // One step forward is seven days, from today minus two to today plus five, and it keeps the
  // chosen span.
  EXPECT_EQ(calendar->start(), day.addDays(5));
  EXPECT_EQ(calendar->span(), 35);
}

// A finished bar prints its contract, a running one opens its rental;
// today's free day rents out at once, a later one reserves; an overdue bar
// is drawn in the error colour, one still due in gold.
TEST_F(DeskTabsTest, TheCalendarsTapsAndTones) {
  // At noon: before eight, today's ten o'clock lies more than two hours ahead
  // and the editor rightly opens as a reservation.
  clock = today(12);
  const QDateTime now = *clock;
  const QDate day = now.date();
  VehicleRental done = rental("1", "audi", RentalStatus::closed, QDateTime(day.addDays(-2), QTime(9, 0)),
                              QDateTime(day.addDays(-1), QTime(9, 0)));
  done.returnedAt = done.dueAt;
  // Due one minute before the fixed noon, so it counts as overdue by the time of day and not just
  // by the date.
  const VehicleRental late = rental("2", "golf", RentalStatus::open, now.addDays(-2), now.addSecs(-60));
  const VehicleRental running = rental("3", "skoda", RentalStatus::open, now.addDays(-1), now.addDays(2));
  open({car("audi", "Audi"), car("golf", "golf", "02-222-KS"), car("skoda", "Škoda", "03-333-KS")},
       {done, late, running}, 1600);
  showTab(RentTab::calendar);
  RentTimeline* timeline = screen->findChild<RentCalendar*>()->timeline();
  const int audi = 0;

  const QImage painted = timeline->grid()->grab().toImage();
  const auto fillOf = [&](const char* id) {
    const QRect bar = timeline->barRect(QString::fromUtf8(id));
    // Three pixels in from the left edge at mid-height, inside the bar's fill. barRect is in the
    // grid's own coordinates, so it fits both the grabbed image and the taps.
    return painted.pixelColor(bar.left() + 3, bar.center().y()).name();
  };
  EXPECT_EQ(fillOf("2"), AppTheme::current().colors().error.name());
  EXPECT_EQ(fillOf("3"), kDeskGold.name());

  EXPECT_EQ(tapGrid(timeline, timeline->barRect("1").center()), nullptr);
  EXPECT_EQ(printed, QStringList{contractFileName(done)});

  // Column 2 is today. The Audi came back yesterday, so the day is free.
  QWidget* editor = tapGrid(timeline, timeline->cellRect(audi, 2).center());
  ASSERT_NE(editor, nullptr) << "today";
  EXPECT_EQ(editor->findChild<QPushButton*>("rentalSave")->text(), "Save and print the contract");
  closeEditor(editor);
  editor = tapGrid(timeline, timeline->cellRect(audi, 3).center());
  ASSERT_NE(editor, nullptr) << "tomorrow";
  EXPECT_EQ(editor->findChild<QPushButton*>("rentalSave")->text(), "Save the reservation");
  closeEditor(editor);

  editor = tapGrid(timeline, timeline->barRect("3").center());
  ASSERT_NE(editor, nullptr) << "a running rental opens in the editor";
  closeEditor(editor);
  // Still only the finished rental's contract: opening and cancelling the editors printed nothing.
  EXPECT_EQ(printed.size(), 1);
}

// Both boards find the rentals through one index per version of the list:
// a rental saved while they are open is on both at once, and on a calendar
// opened again later.
TEST_F(DeskTabsTest, ARentalSavedWhileTheBoardsAreOpenIsDrawnOnBothAndOnACalendarOpenedAgain) {
  const QDate day = QDate::currentDate();
  open({car("golf", "Golf")}, {}, 1600);
  showTab(RentTab::calendar);
  // The dashboard's and the calendar's.
  const auto timelines = [&] { return screen->findChildren<RentTimeline*>(); };
  ASSERT_EQ(timelines().size(), 2);
  for (RentTimeline* timeline : timelines()) EXPECT_TRUE(timeline->barRect("9").isNull());
  // Saved through the repository behind the provider, not through the screen, so both boards must
  // learn of it from their watched list.
  waitFor(container->read(rentalsRepositoryProvider)
              ->upsert(rental("9", "golf", RentalStatus::reserved, QDateTime(day.addDays(1), QTime(10, 0)),
                              QDateTime(day.addDays(3), QTime(10, 0)))));
  settle();
  for (RentTimeline* timeline : timelines())
    EXPECT_FALSE(timeline->barRect("9").isNull()) << timeline->objectName().toStdString();

  // A new screen on the same container: whatever the providers keep lives on, and the new calendar
  // must still find the rental.
  screen = std::make_unique<RentACarScreen>(*container, *router);
  screen->resize(1600, 900);
  screen->show();
  showTab(RentTab::calendar);
  EXPECT_FALSE(screen->findChild<RentCalendar*>()->timeline()->barRect("9").isNull());
}

// A car's name of 10 000 characters is cut on the boards, which keep to
// the window.
TEST_F(DeskTabsTest, AHugeCarNameKeepsToTheWindow) {
  const QString huge(10000, u'x');
  FixedAsset named = car("a", "A");
  named.name = huge;
  open({named}, {rental("1", "a", RentalStatus::open, today(9).addDays(-3), today(9).addDays(-1))});
  for (RentTab tab : {RentTab::dashboard, RentTab::fleet, RentTab::calendar}) {
    showTab(tab);
    // A minimum width above 1200 would mean that the name pushes the window wider than it was
    // opened.
    EXPECT_LE(screen->minimumSizeHint().width(), 1200) << static_cast<int>(tab);
    for (VehicleCard* card : cards())
      EXPECT_LE(card->mapTo(screen.get(), QPoint(card->width(), 0)).x(), screen->width());
  }
}

// A car sold at the desk shows its invoice's net less the book value; one
// recorded by hand, the recorded price less the book value.
TEST_F(DeskTabsTest, TheArchiveTakesTheSaleResultFromTheInvoice) {
  // Cost 20000 less 8000 accumulated leaves a book value of 12000, which the two copies below
  // share.
  FixedAsset desk = car("desk", "Desk Golf");
  desk.isDisposed = true;
  desk.accumulated = 8000;
  desk.soldOn = QDate(2026, 5, 2);
  desk.soldPrice = 14160;
  desk.soldTo = "Blerim";
  FixedAsset hand = desk;
  // With another id no invoice matches this car, so its result is the recorded 11000 less 12000, a
  // loss of 1000.
  hand.id = "hand";
  hand.name = "Hand Polo";
  hand.soldOn = QDate(2026, 4, 1);
  hand.soldPrice = 11000;
  FixedAsset undated = desk;
  undated.id = "undated";
  undated.name = "Old Fiat";
  // Neither date nor price: its result is expected as +0, not as a loss of the whole book value.
  undated.soldOn.reset();
  undated.soldPrice.reset();
  open({desk, hand, undated});
  // The id derived from the car links the invoice to it. Its net of 12000 equals the book value,
  // so the result is 0; the recorded price of 14160 would give 2160.
  Invoice sale{.id = vehicleSaleInvoiceId(desk), .companyId = "c1", .number = "F-1", .date = *desk.soldOn,
               .status = InvoiceStatus::issued};
  sale.lines.push_back(InvoiceLine{.description = "Desk Golf", .quantity = 1, .unitPrice = 12000});
  waitFor(container->read(invoicesRepositoryProvider)->upsert(sale));
  showTab(RentTab::archive);
  QStringList results;
  for (QLabel* label : screen->findChildren<QLabel*>("archiveResult")) results << label->text();
  // The latest sale comes first and the undated one last, which fixes the indexes used below.
  EXPECT_EQ(results, (QStringList{"Result of the sale +" + formatMoney(0), "Result of the sale " + formatMoney(-1000),
                                  "Result of the sale +" + formatMoney(0)}));
  EXPECT_EQ(screen->findChildren<QLabel*>("archiveResult")[1]->property("tone").toString(), "error");
  EXPECT_TRUE(screen->findChildren<QLabel*>("archiveDetail")[0]->text().startsWith("Sold 02.05.2026 to Blerim · "));
  EXPECT_FALSE(screen->findChildren<QLabel*>("archiveDetail")[2]->text().contains("Sold "));
}

TEST_F(DeskTabsTest, TheReportShowsTheMonthWithPercentsAndStepsBack) {
  open({});
  showTab(RentTab::reports);
  auto* page = screen->findChild<RentReportsPage*>();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(shown("reportsNoVehicles"));
  EXPECT_TRUE(shown("reportsExcel"));
  EXPECT_EQ((*page->table().totals)[2].toString(), "0 %") << "a month without cars exports zeros";
  const QDate first = page->month();
  screen->findChild<MonthStepper*>()->backButton()->click();
  settle();
  // Compared with the month the page opened on, so the test holds in whichever month it runs.
  EXPECT_EQ(page->month(), stepMonth(first, -1));
  EXPECT_TRUE(page->table().title.startsWith("Reports · "));
}

TEST_F(DeskTabsTest, AReportWaitsForItsLists) {
  hanging = true;
  // The rentals are there but the cars are not, so the export must stay hidden: it would write
  // figures from half the data.
  open({car("a", "A")});
  showTab(RentTab::reports);
  EXPECT_TRUE(shown("reportsLoading"));
  EXPECT_FALSE(shown("reportsExcel"));
}

TEST_F(DeskTabsTest, CustomersAreListedWithTheirRentalsAndSearchedByName) {
  open({car("a", "A")});
  showTab(RentTab::customers);
  EXPECT_TRUE(shown("customersEmpty"));
  EXPECT_FALSE(shown("customersSearch"));

  VehicleRental first = rental("1", "a", RentalStatus::closed, today(9).addDays(-9), today(9).addDays(-8));
  first.partnerName = "Ilir Krasniqi";
  VehicleRental second = rental("2", "a", RentalStatus::reserved, today(9).addDays(2), today(9).addDays(4));
  second.partnerName = "ILIR KRASNIQI";
  VehicleRental other = rental("3", "a", RentalStatus::closed, today(9).addDays(-4), today(9).addDays(-3));
  other.partnerName = "Vjosa";
  // Three rentals make two customers, since the first two names differ only in case.
  open({car("a", "A")}, {first, second, other});
  showTab(RentTab::customers);
  auto* page = screen->findChild<RentCustomersPage*>();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->model().rowCount(), 2);
  EXPECT_EQ(page->model().customerAt(0).rentals.size(), 2) << "names joined across case, newest first";
  // One closed day at 35. The reservation's two days would add 70 if it were taken as paid.
  EXPECT_EQ(page->model().customerAt(0).paid, 35) << "the reservation counted, not paid";
  auto* search = screen->findChild<QLineEdit*>("customersSearch");
  // The leading space and the small v must not matter: the search still finds "Vjosa".
  search->setText(" vjo");
  EXPECT_EQ(page->model().rowCount(), 1);
  search->setText("nobody");
  // The search field stays when nothing matches, so that the text can be changed; with no
  // customers at all it is hidden, as checked above.
  EXPECT_TRUE(shown("customersSearch"));
  EXPECT_FALSE(shown("customersView"));
}

}  // namespace vt
