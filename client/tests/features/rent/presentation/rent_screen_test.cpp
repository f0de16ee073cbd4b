/*
 * Opens the rent page on local leases and works it as a user would, through its buttons, cards and
 * form, finding widgets by object name. Leases are written to the repository before or after
 * open(), and settle() lets the page catch up after each action. FlakyLeases makes a read or a
 * write fail, to check that errors are shown and typed input survives. What was saved is read back
 * from the leases' provider, not from the widgets.
 */
#include "features/rent/presentation/rent_screen.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <stdexcept>

#include "features/demo/data/demo_rows.h"
#include "features/partners/data/partners_repository.h"
#include "features/partners/presentation/partner_picker_field.h"
#include "features/rent/data/local_rent_repository.h"
#include "features/rent/data/rent_codec.h"
#include "features/rent/data/rent_repository.h"
#include "support/screen_fixture.h"
#include "ui/app_card.h"
#include "ui/app_pill.h"
#include "ui/app_switch.h"
#include "ui/error_view.h"
#include "ui/month_stepper.h"
#include "platform/utils/date_format.h"
#include "platform/utils/money_format.h"

namespace vt {
namespace {

using test::company;

// Local leases whose first read or whose writes can fail.
class FlakyLeases : public LocalRentRepository {
 public:
  FlakyLeases() : LocalRentRepository(std::make_shared<const RentContractCodec>()) {}
  Stream<QList<RentContract>> watch(const QString& companyId) override {
    // Counts down, so a test can fail the first read and let the retry through.
    if (failingReads > 0) {
      --failingReads;
      return Stream<QList<RentContract>>::error(std::make_exception_ptr(std::runtime_error("server unreachable")));
    }
    return LocalRentRepository::watch(companyId);
  }
  Future<void> upsert(const RentContract& lease) override {
    // Stays on until a test turns it off, unlike the counted read failures; nothing is stored
    // while it is set.
    if (failingWrites)
      return Future<void>::error(std::make_exception_ptr(std::runtime_error("server unreachable")));
    return LocalRentRepository::upsert(lease);
  }
  int failingReads = 0;
  bool failingWrites = false;
};

// Dated from today because the page follows the current date: two years back with no end covers
// the months the tests post, while some thirty steps back lie before the start.
RentContract lease() {
  return {.id = "r1",
          .companyId = "c1",
          .partnerName = "Agron Berisha",
          .monthlyRent = 450,
          .startsOn = QDate::currentDate().addYears(-2),
          .description = "Lokali"};
}

class RentScreenTest : public test::ScreenTest {
 protected:
  // The failure count is set before anything can watch the leases, and the company is selected
  // before the screen is built, so the page's first read is already the one meant to fail.
  void open(int failingReads = 0) {
    leases->failingReads = failingReads;
    start({company("c1", "Alfa")}, {demoDayProvider.overrideWithValue(std::nullopt),
                                    rentRepositoryProvider.overrideWithValue(std::shared_ptr<RentRepository>(leases))});
    waitFor(container->notifier(selectedCompanyIdProvider).select("c1"));
    screen = std::make_unique<RentScreen>(*container, *router);
    screen->resize(1200, 900);
    screen->show();
    settle();
  }
  // Whether a widget of that name shows: a rebuilt page keeps its former
  // widgets, hidden, until they are deleted.
  bool shown(const char* name) {
    // Looks at every widget of the name, as the first match may be a hidden leftover. isVisibleTo
    // asks about the widget relative to the screen, so it does not depend on the window itself
    // being on display.
    for (QWidget* widget : screen->findChildren<QWidget*>(QString::fromUtf8(name)))
      if (widget->isVisibleTo(screen.get())) return true;
    return false;
  }
  void click(const char* name) {
    // The button must exist: findChild returns null for an unknown name, and the result is used
    // unchecked.
    screen->findChild<QPushButton*>(QString::fromUtf8(name))->click();
    settle();
  }
  void back() {
    screen->findChild<MonthStepper*>("rentMonth")->backButton()->click();
    settle();
  }

  // Made with the fixture, so tests can store leases before open() and switch failures on while
  // the page is up.
  std::shared_ptr<FlakyLeases> leases = std::make_shared<FlakyLeases>();
  std::unique_ptr<RentScreen> screen;
};

TEST_F(RentScreenTest, AFailedFirstReadShowsItsErrorWithARetryNotAnEmptyList) {
  // The qualified call goes past the override in FlakyLeases, so setting up data never meets a
  // scripted write failure.
  waitFor(leases->LocalRentRepository::upsert(lease()));
  open(1);
  EXPECT_TRUE(shown("rentFailed"));
  EXPECT_FALSE(shown("rentEmpty"));
  EXPECT_FALSE(shown("leaseCard:r1"));
  // The retry button is found by being visible inside the error view, not by a name. The second
  // read succeeds because the count has reached 0.
  for (QPushButton* button : screen->findChild<ErrorView*>("rentFailed")->findChildren<QPushButton*>())
    if (button->isVisibleTo(screen.get())) button->click();
  settle();
  EXPECT_FALSE(shown("rentFailed"));
  EXPECT_TRUE(shown("leaseCard:r1"));
}

// Posting last month first leaves the month before it to post: the page
// follows the journal, not the last posted month.
TEST_F(RentScreenTest, TheButtonAndTheChipFollowEachMonthsEntry) {
  waitFor(leases->LocalRentRepository::upsert(lease()));
  open();
  // The button and the chip exclude each other: one offers a covered month still to post, the
  // other marks it as posted.
  EXPECT_TRUE(shown("rentRun"));
  EXPECT_FALSE(shown("rentPosted"));
  click("rentRun");
  EXPECT_FALSE(shown("rentRun"));
  EXPECT_TRUE(shown("rentPosted"));

  back();
  EXPECT_TRUE(shown("rentRun")) << "the month before was never posted";
  click("rentRun");
  EXPECT_TRUE(shown("rentPosted"));

  // Long before the lease: neither button nor chip, zero totals.
  for (int i = 0; i < 30; ++i) back();
  EXPECT_FALSE(shown("rentRun"));
  EXPECT_FALSE(shown("rentPosted"));
  EXPECT_TRUE(shown("leaseCard:r1"));
}

// Leases stored before the table bounded rents and days (one of 1e308 a
// month running now, one from the year 294000) show beside the others, their
// amounts written out, and the page stops at neither.
TEST_F(RentScreenTest, LeasesStoredBeforeTheBoundsShowWithTheOthers) {
  RentContract endless = lease();
  endless.id = "r2";
  endless.monthlyRent = 1e308;
  RentContract far = lease();
  far.id = "r3";
  far.startsOn = QDate(294000, 1, 1);
  // LocalRentRepository's own upsert refuses such a rent and such a day, so these rows go in
  // through its base class, which puts them in the table as older rows would be.
  for (const RentContract& stored : {lease(), endless, far}) waitFor(leases->LocalEntityRepository::upsert(stored));
  open();
  EXPECT_FALSE(shown("rentFailed"));
  for (const char* card : {"leaseCard:r1", "leaseCard:r2", "leaseCard:r3"}) EXPECT_TRUE(shown(card)) << card;
  QStringList texts;
  // The texts are joined so that the check does not depend on which label of the card holds the
  // amount. formatMoney gives the expected text, so the full figure must appear uncut.
  for (QLabel* label : screen->findChild<AppCard*>("leaseCard:r2")->findChildren<QLabel*>()) texts << label->text();
  EXPECT_TRUE(texts.join(u'|').contains(formatMoney(1e308))) << texts.join(u'|').toStdString();
  EXPECT_TRUE(shown("rentRun"));
}

TEST_F(RentScreenTest, AnUnreadableRentOrAFailedSaveKeepsTheFormAsTyped) {
  waitFor(leases->LocalRentRepository::upsert(lease()));
  open();
  screen->findChild<AppCard*>("leaseCard:r1")->setFocus();
  // Clicking the card is what opens the lease for editing; the form does not exist before that.
  QTest::mouseClick(screen->findChild<AppCard*>("leaseCard:r1"), Qt::LeftButton);
  settle();
  auto* form = screen->findChild<QWidget*>("leaseForm");
  ASSERT_NE(form, nullptr);
  auto* rent = form->findChild<QLineEdit*>("leaseRent");
  rent->setText("four hundred");
  form->findChild<QPushButton*>("leaseSave")->click();
  settle();
  EXPECT_TRUE(screen->findChild<QWidget*>("leaseForm"));
  EXPECT_TRUE(form->findChild<QLabel*>("leaseRentError")->isVisibleTo(form));
  EXPECT_FALSE(form->findChild<QLabel*>("leaseRentError")->text().isEmpty());
  // The unreadable text must stop the save before the repository: the stored rent is still 450.
  EXPECT_EQ(container->read(rentsStreamProvider).requireValue().at(0).monthlyRent, 450);

  leases->failingWrites = true;
  // A decimal comma is readable, so this save does reach the repository and fails there, which
  // shows the other kind of error.
  rent->setText("520,50");
  form->findChild<QLineEdit*>("leaseDescription")->setText("Depo");
  form->findChild<QPushButton*>("leaseSave")->click();
  settle();
  // Stops the test if the form has closed, because the pointers taken from it are used again
  // below.
  ASSERT_TRUE(screen->findChild<QWidget*>("leaseForm"));
  EXPECT_TRUE(form->findChild<QLabel*>("leaseFailure")->isVisibleTo(form));
  EXPECT_TRUE(form->findChild<QLabel*>("leaseFailure")->text().contains("server unreachable"));
  // The text stays exactly as typed, not rewritten from the number it was read as.
  EXPECT_EQ(rent->text(), "520,50");
  EXPECT_EQ(form->findChild<QLineEdit*>("leaseDescription")->text(), "Depo");
}

// A new lease takes its withholding from the landlord chosen (an individual
// on, a business off, the switch still the user's) and an empty account
// saves the rent account.
TEST_F(RentScreenTest, ANewLeaseTakesWithholdingFromItsLandlordAndTheRentAccountByDefault) {
  open();
  for (const auto& [id, individual] : {std::pair{"p-person", true}, {"p-firm", false}})
    waitFor(container->read(partnersRepositoryProvider)
                ->upsert({.id = QString::fromUtf8(id), .companyId = "c1", .name = QString::fromUtf8(id),
                          .kind = PartnerKind::supplier, .isIndividual = individual}));
  click("rentNew");
  auto* form = screen->findChild<QWidget*>("leaseForm");
  ASSERT_NE(form, nullptr);
  AppSwitch* withholds = form->findChild<AppToggleRow*>("leaseWithholds")->toggle();
  const auto choose = [&](const QString& id) {
    // The future completes once a landlord is picked, so it is kept and awaited after the click;
    // waiting here would never end.
    Future<void> choosing = form->findChild<PartnerPickerField*>()->choose();
    settle();
    QWidget* row = nullptr;
    // Searches all widgets of the application, as the list of matches need not be a child of the
    // form. Hidden rows are passed over because an earlier search may have left some behind.
    for (QWidget* widget : QApplication::allWidgets())
      if (widget->objectName() == "partnerMatch:" + id && widget->isVisible()) row = widget;
    // A fatal check inside the lambda leaves the lambda alone; the test itself carries on after
    // it.
    ASSERT_NE(row, nullptr) << id.toStdString();
    QTest::mouseClick(row, Qt::LeftButton);
    settle();
    waitFor(choosing);
  };
  // The business comes first and the individual second, so the switch is seen both off and on, and
  // the second choice must replace what the first one set.
  choose("p-firm");
  EXPECT_FALSE(withholds->value());
  choose("p-person");
  EXPECT_TRUE(withholds->value());
  // Turned off by hand after the individual turned it on; the saved lease must keep the user's
  // choice.
  withholds->setValue(false);

  form->findChild<QLineEdit*>("leaseRent")->setText("300");
  // Blanks alone count as an empty account, so the lease is saved with 5300 and not with the two
  // spaces.
  form->findChild<QLineEdit*>("leaseAccount")->setText("  ");
  form->findChild<QPushButton*>("leaseSave")->click();
  settle();
  const QList<RentContract> stored = container->read(rentsStreamProvider).requireValue();
  ASSERT_EQ(stored.size(), 1);
  EXPECT_EQ(stored[0].partnerId, "p-person");
  EXPECT_FALSE(stored[0].withholds);
  EXPECT_EQ(stored[0].account, "5300");
  EXPECT_EQ(stored[0].monthlyRent, 300);
}

}  // namespace
}  // namespace vt
