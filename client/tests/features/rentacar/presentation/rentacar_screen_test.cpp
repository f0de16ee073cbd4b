/*
 * Drives the real screen and its dialogs with clicks and typed text, over a rentals table that can
 * fail on demand. A test usually stores its rentals first, then opens the screen, acts on widgets
 * found by object name and lets events settle before it looks. Results are checked both in what is
 * visible and in the stored rows. Writes made by the test itself call the base repository
 * directly, so they go through even while writes are set to fail.
 */
#include "features/rentacar/presentation/rentacar_screen.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDateTimeEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <stdexcept>

#include "features/assets/data/assets_repository.h"
#include "features/assets/data/fixed_asset_codec.h"
#include "features/demo/data/demo_rows.h"
#include "features/rentacar/data/rentals_codec.h"
#include "features/rentacar/data/rentals_repository.h"
#include "features/rentacar/presentation/contracts_list.h"
#include "features/rentacar/presentation/rental_dialogs.h"
#include "features/rentacar/presentation/rental_editor.h"
#include "platform/async/first_value.h"
#include "platform/data/local_entity_repository.h"
#include "support/screen_fixture.h"
#include "ui/error_view.h"
#include "ui/filter_chips.h"

namespace vt {
namespace {

using test::company;

// Local rentals whose first reads or whose writes can fail.
class FlakyRentals : public LocalRentalsRepository {
 public:
  FlakyRentals() : LocalRentalsRepository(std::make_shared<const VehicleRentalCodec>()) {}
  // Each failing call uses up one of the failing reads, so with a count of 1 the first watch fails
  // and a retry gets the rows. The error arrives through the stream, not as a thrown exception.
  Stream<QList<VehicleRental>> watch(const QString& companyId) override {
    if (failingReads > 0) {
      --failingReads;
      return Stream<QList<VehicleRental>>::error(std::make_exception_ptr(std::runtime_error("server unreachable")));
    }
    return LocalRentalsRepository::watch(companyId);
  }
  Future<void> upsert(const VehicleRental& rental) override {
    // Unlike the reads, writes keep failing until the flag is reset.
    if (failingWrites) return Future<void>::error(std::make_exception_ptr(std::runtime_error("server unreachable")));
    return LocalRentalsRepository::upsert(rental);
  }
  int failingReads = 0;
  bool failingWrites = false;
};

// Worked out once at program start, so the rentals and the dates typed into the editor count from
// the same instant. Ten days ahead keeps a reserved rental in the future whenever the tests run.
const QDateTime kPickup(QDate::currentDate().addDays(10), QTime(10, 0));

// The handover dialog offers this car's odometer, 54000, as the starting km.
FixedAsset golf() {
  return FixedAsset{.id = "golf", .companyId = "c1", .name = "VW Golf", .purchaseDate = QDate(2024, 1, 10),
                    .cost = 20000, .usefulLifeYears = 5, .category = AssetCategory::vehicles, .account = "0400",
                    .plate = "01-111-KS", .odometer = 54000, .dailyRate = 35};
}

// The number ends in the id, so "1" becomes QV-2026-00001, and the rental lasts three days from
// its pickup.
VehicleRental rental(const char* id, RentalStatus status, QDateTime picked = kPickup) {
  return VehicleRental{.id = id, .companyId = "c1", .number = QStringLiteral("QV-2026-0000%1").arg(id),
                       .assetId = "golf", .partnerId = "p1", .partnerName = "Arben Gashi", .driverLicense = "L-1",
                       .pickedAt = picked, .dueAt = picked.addDays(3), .dailyRate = 35, .status = status};
}

class RentACarScreenTest : public test::ScreenTest {
 protected:
  // The count is set before the container starts and the screen is built, so the screen's own
  // first read meets the failure. Rentals may be stored beforehand, because the table is created
  // with the test object.
  void open(int failingReads = 0) {
    rentals->failingReads = failingReads;
    start({company("c1", "Qira", {CompanyModule::rent})},
          {demoDayProvider.overrideWithValue(std::nullopt),
           rentalsRepositoryProvider.overrideWithValue(std::shared_ptr<EntityRepository<VehicleRental>>(rentals)),
           assetsRepositoryProvider.overrideWithValue(std::shared_ptr<EntityRepository<FixedAsset>>(
               std::make_shared<LocalEntityRepository<FixedAsset>>(std::make_shared<const FixedAssetCodec>(),
                                                                   QList<FixedAsset>{golf()})))});
    waitFor(container->notifier(selectedCompanyIdProvider).select("c1"));
    screen = std::make_unique<RentACarScreen>(*container, *router);
    screen->resize(1200, 900);
    screen->show();
    settle();
  }
  void showContracts() {
    screen->showTab(RentTab::contracts);
    settle();
  }
  // Asks for visibility within the screen, so a widget on a hidden tab does not count. Several
  // widgets may share a name; one visible is enough.
  bool shown(const char* name) {
    for (QWidget* widget : screen->findChildren<QWidget*>(QString::fromUtf8(name)))
      if (widget->isVisibleTo(screen.get())) return true;
    return false;
  }
  template <class W = QWidget>
  static W* top(const char* name) {
    for (QWidget* widget : QApplication::allWidgets())
      if (widget->objectName() == QString::fromUtf8(name) && widget->isVisible())
        if (auto* found = qobject_cast<W*>(widget)) return found;
    return nullptr;
  }
  // Clicks the first card's "More" button, the last of its actions.
  void openFirstCardMenu() {
    auto* view = screen->findChild<QListView*>("contractsView");
    ASSERT_NE(view, nullptr);
    // The item's rectangle is larger than the card painted in it; the adjustment takes off the
    // margins. The buttons are painted and not widgets, so they can be reached only by position.
    const QRect card = view->visualRect(view->model()->index(0, 0)).adjusted(16, 10, -17, -21);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(card.right() - 5, card.bottom() - 10));
    settle();
  }
  // Reads through the failing table's watch(), so a failing read still pending would be used up
  // here. An unknown id is recorded as a failure, and the returned status just lets the test go
  // on.
  RentalStatus stored(const char* id) {
    for (const VehicleRental& r : waitFor(firstValue(rentals->watch("c1"))))
      if (r.id == QString::fromUtf8(id)) return r.status;
    ADD_FAILURE() << id;
    return RentalStatus::open;
  }

  std::shared_ptr<FlakyRentals> rentals = std::make_shared<FlakyRentals>();
  std::unique_ptr<RentACarScreen> screen;
};

}  // namespace

TEST_F(RentACarScreenTest, EveryVisitStartsOnTheDashboard) {
  open();
  EXPECT_EQ(screen->tab(), RentTab::dashboard);
  showContracts();
  EXPECT_TRUE(shown("ContractsList"));
  // The second screen shares the container with the first, so a tab remembered there would show up
  // here.
  screen = std::make_unique<RentACarScreen>(*container, *router);
  EXPECT_EQ(screen->tab(), RentTab::dashboard);
}

TEST_F(RentACarScreenTest, AFailedFirstReadShowsItsErrorWithARetry) {
  waitFor(rentals->LocalRentalsRepository::upsert(rental("1", RentalStatus::reserved)));
  // One failing read: the list's first watch gets the error, and the one after the retry succeeds.
  open(1);
  showContracts();
  EXPECT_TRUE(shown("contractsFailed"));
  EXPECT_FALSE(shown("contractsEmpty"));
  // Clicks what the user can see in the error view, without relying on the button's text or name.
  for (QPushButton* button : screen->findChild<ErrorView*>("contractsFailed")->findChildren<QPushButton*>())
    if (button->isVisibleTo(screen.get())) button->click();
  settle();
  EXPECT_FALSE(shown("contractsFailed"));
  EXPECT_TRUE(shown("contractsView"));
  EXPECT_EQ(screen->findChild<ContractsList*>()->model().rowCount(), 1);
}

// A car that is out shows as free once its contract is cancelled, and the
// rental can never be billed: the list asks first, naming the contract.
TEST_F(RentACarScreenTest, CancellingAContractAsksFirstAndDecliningChangesNothing) {
  waitFor(rentals->LocalRentalsRepository::upsert(rental("1", RentalStatus::open, QDateTime::currentDateTime())));
  open();
  showContracts();
  // Declining comes first, because it must leave the contract open for the second pass, which then
  // confirms.
  for (const bool confirm : {false, true}) {
    openFirstCardMenu();
    auto* menu = top<QMenu>("contractMenu");
    ASSERT_NE(menu, nullptr);
    // Triggering the action from code does not close the popup, so the menu is closed by hand
    // before the dialog is looked for.
    menu->findChild<QAction*>("contractCancel")->trigger();
    menu->close();
    settle();
    auto* dialog = top<QDialog>("cancelContractDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->findChild<QLabel*>("cancelContractOut")) << "a car that is out is said to show as free";
    dialog->findChild<QPushButton*>(confirm ? "confirmCancelContract" : "keepContract")->click();
    settle();
    EXPECT_EQ(stored("1"), confirm ? RentalStatus::cancelled : RentalStatus::open);
  }
}

// The painted actions ("PDF", "⋯") say what they do when the pointer rests
// on them, in the interface's language; the rest of the card says nothing.
TEST_F(RentACarScreenTest, TheCardsActionsNameThemselves) {
  waitFor(rentals->LocalRentalsRepository::upsert(rental("1", RentalStatus::open, QDateTime::currentDateTime())));
  open();
  showContracts();
  auto* view = screen->findChild<QListView*>("contractsView");
  ASSERT_NE(view, nullptr);
  const QRect card = view->visualRect(view->model()->index(0, 0)).adjusted(16, 10, -17, -21);
  // Sends the help event that Qt creates when the pointer rests, with the position in both
  // viewport and screen coordinates, and reads back the tip that appears.
  const auto tipAt = [&](QPoint at) {
    QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  // Checked before the sweep, while no tip from another position can still be showing.
  EXPECT_EQ(tipAt(card.topLeft() + QPoint(4, 4)), QString());
  QStringList tips;
  // Sweeps the row of actions in steps of 3 pixels and keeps a new text once, so the list holds
  // the actions from left to right.
  for (int x = card.left(); x <= card.right(); x += 3) {
    const QString tip = tipAt(QPoint(x, card.bottom() - 10));
    if (!tip.isEmpty() && !tips.contains(tip)) tips.append(tip);
  }
  // An open rental offers the return as its first action. "More" comes last, which
  // openFirstCardMenu() relies on when it clicks near the right edge.
  EXPECT_EQ(tips, QStringList({"Return the car", "Contract (PDF)", "More"}));
  // The tip belongs to the application and would otherwise outlast this test.
  QToolTip::hideText();
}

TEST_F(RentACarScreenTest, AFailedHandoverShowsItsErrorWithTheDialogAsTyped) {
  waitFor(rentals->LocalRentalsRepository::upsert(rental("1", RentalStatus::reserved)));
  open();
  // Set after the rental is stored and the screen has opened, so the failure is left for the
  // dialog's own save.
  rentals->failingWrites = true;
  Future<bool> shownDialog = showHandoverDialog(screen.get(), *container, rental("1", RentalStatus::reserved), golf());
  settle();
  auto* dialog = top("handoverDialog");
  ASSERT_NE(dialog, nullptr);
  auto* km = dialog->findChild<QLineEdit*>("handoverKm");
  EXPECT_EQ(km->text(), "54000") << "the car's odometer";
  // Differs from the offered reading, so its survival below shows that the dialog was not filled
  // in anew.
  km->setText("54321");
  // A deposit that is not a number is stopped at its field; the rental stays reserved.
  dialog->findChild<QLineEdit*>("handoverDeposit")->setText("lots");
  dialog->findChild<QPushButton*>("handoverSave")->click();
  settle();
  EXPECT_TRUE(dialog->findChild<QLabel*>("handoverDepositProblem")->isVisibleTo(dialog));
  EXPECT_EQ(stored("1"), RentalStatus::reserved);

  // With a readable deposit the save gets as far as the repository, whose error the dialog then
  // has to show.
  dialog->findChild<QLineEdit*>("handoverDeposit")->setText("150");
  dialog->findChild<QPushButton*>("handoverSave")->click();
  settle();
  // The same pointer means that the dialog stayed open and was not replaced by a new one.
  ASSERT_EQ(top("handoverDialog"), dialog);
  auto* failure = dialog->findChild<QLabel*>("handoverFailure");
  EXPECT_TRUE(failure->isVisibleTo(dialog));
  EXPECT_TRUE(failure->text().contains("server unreachable")) << failure->text().toStdString();
  EXPECT_EQ(km->text(), "54321");
  EXPECT_EQ(stored("1"), RentalStatus::reserved);
  // Closes the dialog, since top() searches the whole application and could find it from a later
  // test.
  dialog->findChild<QPushButton*>("handoverCancel")->click();
  settle();
}

// The editor's clash rule works on the list read when it opened; the
// repository refuses what another desk booked meanwhile, and the editor
// names that contract and keeps what was typed.
TEST_F(RentACarScreenTest, ACarBookedMeanwhileIsRefusedNamingTheOtherContract) {
  waitFor(rentals->LocalRentalsRepository::upsert(rental("1", RentalStatus::reserved)));
  open();
  // The editor opens with this rental's own row in the list; that row must not count as a clash.
  Future<bool> editing = showRentalEditor(screen.get(), *container, {.rental = rental("1", RentalStatus::reserved)});
  settle();
  auto* editor = top("rentalEditor");
  ASSERT_NE(editor, nullptr);
  EXPECT_FALSE(editor->findChild<QLabel*>("rentalClash")->isVisibleTo(editor));

  // Another desk books the car for later days, onto which this rental then
  // moves.
  VehicleRental other = rental("2", RentalStatus::reserved, kPickup.addDays(5));
  other.number = "QV-2026-00077";
  waitFor(rentals->LocalRentalsRepository::upsert(other));
  // The three-day span moves along with the pickup, to days 4 to 7, which overlaps the other
  // booking from day 5 on.
  editor->findChild<QDateTimeEdit*>("rentalPickup")->setDateTime(kPickup.addDays(4));
  settle();
  EXPECT_FALSE(editor->findChild<QLabel*>("rentalClash")->isVisibleTo(editor)) << "the list read at opening";
  editor->findChild<QLineEdit*>("rentalNote")->setText("Late flight");
  // The editor sees no clash and lets the save through; the refusal comes from the repository.
  editor->findChild<QPushButton*>("rentalSave")->click();
  settle();
  ASSERT_EQ(top("rentalEditor"), editor);
  auto* failure = editor->findChild<QLabel*>("rentalFailure");
  EXPECT_TRUE(failure->isVisibleTo(editor));
  EXPECT_TRUE(failure->text().contains("This car is out on contract QV-2026-00077.")) << failure->text().toStdString();
  EXPECT_EQ(editor->findChild<QLineEdit*>("rentalNote")->text(), "Late flight");
  editor->findChild<QPushButton*>("rentalCancel")->click();
  settle();
}

}  // namespace vt
