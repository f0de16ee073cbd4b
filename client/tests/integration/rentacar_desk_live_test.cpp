/*
 * Runs several signed-in copies of the program in one process against the real server and checks
 * that what one desk stores shows up in the widgets of another. Each desk has its own state
 * container, so a change travels from one to the other by way of the server. A test writes through
 * a desk's controller, turns the event loop until the live lists hold the change, then reads
 * tiles, pixels and labels on B's pages. Handing over, closing and editing take the rental out of
 * a live list, so the wait before each of them must have succeeded.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTimeEdit>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <vector>

#include "features/assets/data/assets_repository.h"
#include "features/auth/domain/current_user.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/ledger/data/account_mapping_repository.h"
#include "features/ledger/data/journal_repository.h"
#include "features/partners/data/partners_repository.h"
#include "features/rentacar/data/rentals_repository.h"
#include "features/rentacar/presentation/rent_calendar.h"
#include "features/rentacar/presentation/rent_dashboard.h"
#include "features/rentacar/presentation/rent_settings_page.h"
#include "features/rentacar/presentation/rent_timeline.h"
#include "features/rentacar/presentation/rental_editor.h"
#include "features/rentacar/presentation/rentacar_controller.h"
#include "features/rentacar/presentation/vehicle_card.h"
#include "hosted_accounts.h"
#include "platform/async/async_errors.h"
#include "platform/async/first_value.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "platform/theme/app_theme.h"
#include "platform/utils/id.h"
#include "platform/utils/money_format.h"
#include "support/temporary_preferences.h"
#include "ui/stat_tile.h"

namespace vt::test {
namespace {

// A run of the program by `member`, reading the company's lists live.
struct Desk {
  // The lambda runs inside the member initializer because the container takes its finished list of
  // overrides at construction. It reads `preferences`, which therefore has to be declared before
  // `container`. The English texts are pinned because the tests compare labels such as "Rate:
  // Vera" word for word.
  Desk(const Member& member, const QString& companyId)
      : container([&] {
          std::vector<Override> overrides = memberOverrides(member, signedIn(member), preferences.store());
          overrides.push_back(appL10nProvider.overrideWithValue(std::make_shared<const AppL10nEn>()));
          return overrides;
        }()) {
    listening.push_back(container.listen(companiesStreamProvider, {}));
    // A loaded but empty list is enough here, since a firm may have no company at all. The failure
    // is thrown because gtest's ASSERT macros return from the function and cannot be used in a
    // constructor.
    if (!runEventsUntil([&] { return container.read(companiesStreamProvider).valueOrNull() != nullptr; }))
      throw std::runtime_error("no companies");
    // Without a company the desk stops at the list of companies; the stranger in the first test is
    // built this way.
    if (companyId.isEmpty()) return;
    // The selection is awaited first, so the lists below start with the company already chosen.
    waitFor(container.notifier(selectedCompanyIdProvider).select(companyId));
    listening.push_back(container.listen(rentalsStreamProvider, {}));
    listening.push_back(container.listen(assetsStreamProvider, {}));
    listening.push_back(container.listen(invoicesStreamProvider, {}));
    listening.push_back(container.listen(journalStreamProvider, {}));
    listening.push_back(container.listen(accountMappingProvider, {}));
    listening.push_back(container.listen(rentACarControllerProvider, {}));
  }
  RentACarController& desk() { return container.notifier(rentACarControllerProvider); }
  // Returns a copy, so the caller's rental does not change when the live list does. It is nullopt
  // both while the list is still loading and when the id is not in it, which lets the tests poll
  // it.
  std::optional<VehicleRental> rental(const QString& id) {
    if (const auto* rentals = container.read(rentalsStreamProvider).valueOrNull())
      for (const VehicleRental& rental : *rentals)
        if (rental.id == id) return rental;
    return std::nullopt;
  }

  // Members are destroyed in reverse order: the subscriptions go first, then the container, and
  // the preferences it was given go last.
  TemporaryPreferences preferences;
  ProviderContainer container;
  std::vector<Subscription> listening;
};

// The page must hold a StatTile of this name, because the lookup is dereferenced directly.
QString tile(QWidget* page, const char* name) {
  return page->findChild<StatTile*>(QString::fromUtf8(name))->valueLabel()->text();
}

// The names of the cars the dashboard lists as free.
QStringList freeCars(QWidget* dashboard) {
  QStringList names;
  // isVisibleTo asks whether the group would show if the dashboard did, so a group the dashboard
  // has hidden counts as no free cars even if it still holds cards.
  if (QWidget* group = dashboard->findChild<QWidget*>("deskGroupFree"); group && group->isVisibleTo(dashboard))
    for (VehicleCard* card : group->findChildren<VehicleCard*>()) names << card->status().asset.name;
  return names;
}

// The fill of a rental's bar on the calendar; empty without a bar.
QString barFill(RentCalendar* calendar, const QString& rentalId) {
  RentTimeline* timeline = calendar->timeline();
  const QRect bar = timeline->barRect(rentalId);
  if (bar.isNull()) return {};
  // The grid is painted into an image, and one pixel is read at mid-height, three pixels in from
  // the bar's left edge. The bar's coordinates serve directly as image pixels, which holds at a
  // device pixel ratio of 1.
  return timeline->grid()->grab().toImage().pixelColor(bar.left() + 3, bar.center().y()).name();
}

// Searches all widgets of the application, so a window that is no child of the test's own is found
// too. Hidden widgets are passed over, and null means that nothing fits yet, which makes the call
// usable as a wait condition.
template <class W>
W* shownWidget(const char* name) {
  for (QWidget* widget : QApplication::allWidgets())
    if (widget->objectName() == QString::fromUtf8(name) && widget->isVisible())
      if (auto* found = qobject_cast<W*>(widget)) return found;
  return nullptr;
}

// Two desks of one company over the real server: A takes a car back and
// B's dashboard, strip and calendar follow live; A adds a seasonal price
// and B's test quote and a new rental's price take it. Another firm sees
// neither the car nor the rental nor the company's settings.
TEST(RentACarDeskLive, OneDesksReturnAndPriceRuleReachTheOthersBoards) {
  const Member& owner = accounts().ownerA;
  auto writer = signedIn(owner);
  const QString companyId = newCompany(*writer, owner.firmId);
  Desk a(owner, companyId);
  Desk b(accounts().colleagueA, companyId);
  // Both of B's lists are loaded before anything is written, so the car and the rental have to
  // arrive as changes to lists already on show.
  ASSERT_TRUE(runEventsUntil([&] {
    return b.container.read(rentalsStreamProvider).valueOrNull() && b.container.read(assetsStreamProvider).valueOrNull();
  }));

  const FixedAsset golf{.id = newId(), .companyId = companyId, .name = "VW Golf", .purchaseDate = QDate(2024, 1, 10),
                        .cost = 20000, .usefulLifeYears = 5, .category = AssetCategory::vehicles, .account = "0400",
                        .plate = "01-234-KS", .odometer = 54000, .dailyRate = 40};
  waitFor(a.container.read(assetsRepositoryProvider)->upsert(golf));
  // Integer division drops the seconds: 125 seconds would become 120. Pickup, due time and return
  // all derive from this one value, so the distances between them are exact.
  const QDateTime now = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() / 60 * 60);
  // Picked up 48 hours ago and due in 24, so a return at `now` comes a day early and makes two
  // days at 40.
  const VehicleRental booking{.id = newId(), .companyId = companyId, .assetId = golf.id,
                              .partnerName = "Arben Krasniqi", .idNumber = "1234567890",
                              .pickedAt = now.addSecs(-48 * 3600), .dueAt = now.addSecs(24 * 3600),
                              .dailyRate = 40, .status = RentalStatus::reserved};
  ASSERT_TRUE(waitFor(a.desk().saveRental(booking)));
  // A's list is awaited as well as B's, because the handover below dereferences A's copy.
  ASSERT_TRUE(runEventsUntil([&] { return a.rental(booking.id) && b.rental(booking.id); }, liveListDeadline * 4));
  ASSERT_TRUE(waitFor(a.desk().handover(*a.rental(booking.id), booking.pickedAt, "OK", "4/4", 54000, 0)));
  const auto handedOver = [&](Desk& desk) {
    return desk.rental(booking.id) && desk.rental(booking.id)->status == RentalStatus::open;
  };
  ASSERT_TRUE(runEventsUntil([&] { return handedOver(a) && handedOver(b); }, liveListDeadline * 4));

  // The window owns the pages and is declared after the desks, so it is destroyed before the
  // container the pages read from. It has no layout, which is why each page gets its size by hand.
  QWidget window;
  window.resize(1600, 1000);
  auto* dashboard = new RentDashboard(b.container, {}, &window);
  auto* calendar = new RentCalendar(b.container, &window);
  auto* settings = new RentSettingsPage(b.container, &window);
  for (QWidget* page : std::initializer_list<QWidget*>{dashboard, calendar, settings}) page->resize(1600, 1000);
  window.show();
  ASSERT_TRUE(runEventsUntil([&] { return tile(dashboard, "stripRented") == "1"; }));
  EXPECT_EQ(tile(dashboard, "stripFree"), "0");
  EXPECT_EQ(barFill(calendar, booking.id), kDeskGold.name());

  // A takes the car back: B's boards move it without B doing anything.
  ASSERT_TRUE(waitFor(a.desk().closeRental(*a.rental(booking.id), "OK", QString(), "4/4", 54300, 0, "cash", now, golf)));
  // A group added to the shown board is shown one turn of the event loop later.
  ASSERT_TRUE(runEventsUntil([&] { return tile(dashboard, "stripFree") == "1" && !freeCars(dashboard).isEmpty(); },
                             liveListDeadline * 4));
  // The company has one car, so it moves from one count to the other: rented goes from 1 to 0 as
  // free goes from 0 to 1.
  EXPECT_EQ(tile(dashboard, "stripRented"), "0");
  EXPECT_EQ(freeCars(dashboard), QStringList{"VW Golf"});
  EXPECT_EQ(tile(dashboard, "stripMonth"), formatMoney(80)) << "two days at 40";
  // A closed rental keeps its bar; only the fill changes, from the gold of an open one to a
  // neutral surface colour of the theme.
  EXPECT_EQ(barFill(calendar, booking.id), AppTheme::current().colors().surfaceContainerHighest.name());

  // A adds a seasonal price of 80 a day over these weeks.
  const RentSettings before = rentSettingsOf(*a.container.read(selectedCompanyProvider));
  // The season runs from 7 days ago to 60 days ahead, so it covers both today's rate note and the
  // rental starting in 3 days.
  const PriceRule season{.name = "Vera", .kind = PriceRuleKind::seasonal, .minDays = 1,
                         .from = now.date().addDays(-7), .to = now.date().addDays(60), .dailyRate = 80,
                         .active = true};
  ASSERT_TRUE(waitFor(a.desk().saveSettings(before.copyWith({.rules = QList<PriceRule>{season}}))));
  auto* rateNote = settings->findChild<QLabel*>("settingsRateNote");
  ASSERT_TRUE(runEventsUntil([&] { return rateNote->isVisibleTo(settings); }, liveListDeadline * 4));
  EXPECT_EQ(rateNote->text(), "Rate: Vera");
  // The car's own rate is 40, so a price of 80 in B's editor can only come from the rule A saved.
  showRentalEditor(&window, b.container,
                   {.reserve = true, .startOn = now.date().addDays(3), .vehicle = golf});
  QWidget* editor = nullptr;
  // The condition also stores the widget, so `editor` is set on the same turn that ends the wait.
  ASSERT_TRUE(runEventsUntil([&] { return (editor = shownWidget<QWidget>("rentalEditor")) != nullptr; }));
  EXPECT_EQ(editor->findChild<QLineEdit*>("rentalPrice")->text(), formatNumber(80));
  editor->findChild<QPushButton*>("rentalCancel")->click();

  // Another firm: no company, no car, no rental.
  Desk stranger(accounts().ownerB, QString());
  for (const Company& seen : *stranger.container.read(companiesStreamProvider).valueOrNull())
    EXPECT_NE(seen.id, companyId);
  // The repositories are asked for the company by id, past the selection the stranger never made,
  // so the empty answers come from what the server lets this member read.
  EXPECT_TRUE(waitFor(firstValue(stranger.container.read(rentalsRepositoryProvider)->watch(companyId))).isEmpty());
  EXPECT_TRUE(waitFor(firstValue(stranger.container.read(assetsRepositoryProvider)->watch(companyId))).isEmpty());
}

// Two desks over the real server: B opens a reservation in the editor, A
// then books the car for later days, and B moves the reservation onto them.
// B's editor knew only the list read when it opened, so the server refuses
// the save; the editor names A's contract, keeps what was typed, and the
// reservation stays where it was.
TEST(RentACarDeskLive, AnEditorOpenedBeforeAnotherDesksBookingIsRefusedNamingThatContract) {
  const Member& owner = accounts().ownerA;
  auto writer = signedIn(owner);
  const QString companyId = newCompany(*writer, owner.firmId);
  Desk a(owner, companyId);
  Desk b(accounts().colleagueA, companyId);
  ASSERT_TRUE(runEventsUntil([&] {
    return b.container.read(rentalsStreamProvider).valueOrNull() && b.container.read(assetsStreamProvider).valueOrNull();
  }));
  const FixedAsset golf{.id = newId(), .companyId = companyId, .name = "VW Golf", .purchaseDate = QDate(2024, 1, 10),
                        .cost = 20000, .usefulLifeYears = 5, .category = AssetCategory::vehicles, .account = "0400",
                        .plate = "01-234-KS", .odometer = 54000, .dailyRate = 40};
  waitFor(a.container.read(assetsRepositoryProvider)->upsert(golf));
  const Partner customer{.id = newId(), .companyId = companyId, .name = "Arben Krasniqi",
                         .kind = PartnerKind::customer, .isIndividual = true};
  waitFor(a.container.read(partnersRepositoryProvider)->upsert(customer));

  // A fixed hour ten days ahead keeps the booking in the future whatever the time of the run.
  const QDateTime pickup(QDate::currentDate().addDays(10), QTime(10, 0));
  // Each call makes a new id and a span of three days: `mine` covers days 10 to 13 from today,
  // `theirs` days 15 to 18. They do not overlap, so both can be stored.
  const auto reservation = [&](const QDateTime& at) {
    return VehicleRental{.id = newId(), .companyId = companyId, .assetId = golf.id, .partnerId = customer.id,
                         .partnerName = customer.name, .idNumber = "1234567890", .driverLicense = "L-1",
                         .pickedAt = at, .dueAt = at.addDays(3), .dailyRate = 40, .status = RentalStatus::reserved};
  };
  const VehicleRental mine = reservation(pickup);
  ASSERT_TRUE(waitFor(b.desk().saveRental(mine)));
  // The reservation is built without a number, so a number in B's list shows that the stored row
  // has come back.
  ASSERT_TRUE(runEventsUntil([&] { return b.rental(mine.id) && !b.rental(mine.id)->number.isEmpty(); },
                             liveListDeadline * 4));

  QWidget window;
  window.resize(1400, 1000);
  window.show();
  // The editor has to open before A books, as the test depends on it not knowing that contract.
  showRentalEditor(&window, b.container, {.rental = *b.rental(mine.id)});
  QWidget* editor = nullptr;
  ASSERT_TRUE(runEventsUntil([&] { return (editor = shownWidget<QWidget>("rentalEditor")) != nullptr; }));

  const VehicleRental theirs = reservation(pickup.addDays(5));
  ASSERT_TRUE(waitFor(a.desk().saveRental(theirs)));
  ASSERT_TRUE(runEventsUntil([&] { return a.rental(theirs.id) && !a.rental(theirs.id)->number.isEmpty(); },
                             liveListDeadline * 4));
  const QString theirNumber = a.rental(theirs.id)->number;

  // Day 14 with the three-day length kept would end on day 17, across A's start on day 15.
  editor->findChild<QDateTimeEdit*>("rentalPickup")->setDateTime(pickup.addDays(4));
  // The next check expects something not to appear, which cannot be waited for, so a few turns of
  // the loop give the editor time to react.
  for (int i = 0; i < 5; ++i) drainEvents();
  EXPECT_FALSE(editor->findChild<QLabel*>("rentalClash")->isVisibleTo(editor)) << "the list read at opening";
  editor->findChild<QLineEdit*>("rentalNote")->setText("Late flight");
  editor->findChild<QPushButton*>("rentalSave")->click();
  auto* failure = editor->findChild<QLabel*>("rentalFailure");
  ASSERT_TRUE(runEventsUntil([&] { return failure->isVisibleTo(editor); }, liveListDeadline * 4));
  EXPECT_EQ(failure->text(), "Not saved: This car is out on contract " + theirNumber + ".") << failure->text().toStdString();
  EXPECT_EQ(shownWidget<QWidget>("rentalEditor"), editor);
  EXPECT_EQ(editor->findChild<QLineEdit*>("rentalNote")->text(), "Late flight");
  // Read afresh from the repository, so the check covers what is stored and not what the editor or
  // B's list holds.
  const QList<VehicleRental> stored = waitFor(firstValue(b.container.read(rentalsRepositoryProvider)->watch(companyId)));
  for (const VehicleRental& rental : stored) {
    if (rental.id == mine.id) {
      EXPECT_EQ(rental.pickedAt, pickup) << "B's reservation stays where it was";
    }
  }
  editor->findChild<QPushButton*>("rentalCancel")->click();
}

}  // namespace
}  // namespace vt::test
