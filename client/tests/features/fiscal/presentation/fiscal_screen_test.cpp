/*
 * Follows a company through the fiscal screen: filing a unit request, having it approved, and
 * registering a till. The tests call begin() before they build a screen, because it starts the
 * container with the staff flag that decides between the status view and the registration form.
 * Screen and admin tab are built on the same container, so a change made in one reaches the other
 * through shared providers. Lookups within a page go through visibleIn(), those for dialogs
 * through shown().
 */
#include "features/fiscal/presentation/fiscal_screen.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "features/auth/data/staff_flag.h"
#include "platform/async/first_value.h"
#include "features/demo/data/demo_rows.h"
#include "features/fiscal/data/fiscal_repository.h"
#include "features/fiscal/data/fiscal_requests_repository.h"
#include "features/fiscal/presentation/fiscal_requests_admin_tab.h"
#include "support/open_form_sheet.h"
#include "support/screen_fixture.h"
#include "ui/app_switch.h"
#include "ui/facts_card.h"

namespace vt {
namespace {

// Looks through all visible windows, as the dialogs are opened by the screens and the test has no
// pointer to them.
template <class W>
W* shown(const QString& name) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    if (auto* found = top->findChild<W*>(name); found && found->isVisible()) return found;
  }
  return nullptr;
}

// Tries all matches, not just the first, so a hidden widget of the same name does not mask a
// visible one.
template <class W>
W* visibleIn(QWidget* parent, const QString& name) {
  for (W* found : parent->findChildren<W*>(name))
    if (found->isVisible()) return found;
  return nullptr;
}

// The message on screen in the window of `page`.
QString snackText(QWidget* page) {
  // Starts from the window of the page, so with the screen and the admin tab both open a message
  // is credited to the right one. The result is empty if none is visible.
  for (QLabel* snack : page->window()->findChildren<QLabel*>(QStringLiteral("snackBar")))
    if (snack->isVisible()) return snack->text();
  return {};
}

// One company "c1" of the local backend without demonstration rows.
class FiscalScreenTest : public test::ScreenTest {
 protected:
  // A method with a parameter instead of SetUp(), as the tests differ in whether the user is
  // staff. The city set here is what the form later offers as the location.
  void begin(bool staff) {
    Company drita = test::company(QStringLiteral("c1"), QStringLiteral("Drita"));
    drita.city = QStringLiteral("Prizren");
    start({drita}, {demoDayProvider.overrideWithValue(std::nullopt),
                    isStaffProvider.overrideWith([staff](Ref&) { return Future<bool>::value(staff); })});
    // The subscriptions are stored in the fixture so that they last beyond this method.
    keep_.push_back(container->listen(fiscalRequestsProvider, {}));
    keep_.push_back(container->listen(fiscalDevicesStreamProvider, {}));
    settle();
  }
  static void settleLong() {
    for (int i = 0; i < 6; ++i) settle();
  }
  // Steps are numbered from 1. The result is null for a step that is hidden or absent.
  QWidget* step(QWidget* within, int number) {
    return visibleIn<QWidget>(within, QStringLiteral("fiscalStep%1").arg(number));
  }

  std::vector<Subscription> keep_;
};

TEST_F(FiscalScreenTest, ARequestFiledAndApprovedMovesTheStatusCard) {
  begin(false);
  FiscalScreen screen(*container, router.get(), QStringLiteral("c1"), true);
  screen.resize(900, 1400);
  screen.show();
  settleLong();
  ASSERT_TRUE(visibleIn<QWidget>(&screen, "fiscalStatusView"));
  EXPECT_FALSE(visibleIn<QWidget>(&screen, "fiscalRegistrationPage"));
  EXPECT_FALSE(visibleIn<QPushButton>(&screen, "statusExportSefLog"));
  EXPECT_TRUE(step(&screen, 2)->property("current").toBool());

  visibleIn<QPushButton>(&screen, "applyForFiscalisation")->click();
  ASSERT_TRUE(test::openFormSheet());
  shown<QPlainTextEdit>("requestNote")->setPlainText(QStringLiteral("Certifikata u dërgua"));
  shown<QPushButton>("requestSend")->click();
  settleLong();
  EXPECT_EQ(snackText(&screen), u"Request sent");
  // Pending: the box with its withdrawal replaces the button.
  EXPECT_FALSE(visibleIn<QPushButton>(&screen, "applyForFiscalisation"));
  // The id is created while filing, so it has to be read back before the buttons named after it
  // can be found.
  const QList<FiscalRequest> filed = waitFor(container->read(fiscalRequestsRepositoryProvider)->all());
  ASSERT_EQ(filed.size(), 1);
  EXPECT_TRUE(visibleIn<QPushButton>(&screen, "withdraw:" + filed[0].id));

  FiscalRequestsAdminTab staff(*container, router.get());
  staff.show();
  settleLong();
  // The new request is listed here although it was filed from the other window.
  ASSERT_TRUE(visibleIn<QPushButton>(&staff, "approve:" + filed[0].id));
  visibleIn<QPushButton>(&staff, "approve:" + filed[0].id)->click();
  settleLong();
  // Approving a unit request asks for the fiscalisation number, so this field must be present.
  ASSERT_TRUE(shown<QLineEdit>("reviewNumber"));
  shown<QLineEdit>("reviewNumber")->setText(QStringLiteral("  FK-2026-55 "));
  shown<QPlainTextEdit>("reviewNote")->setPlainText(QStringLiteral("Në rregull"));
  shown<QPushButton>("reviewConfirm")->click();
  settleLong();
  EXPECT_EQ(snackText(&staff), u"Request approved");
  EXPECT_FALSE(visibleIn<QPushButton>(&staff, "approve:" + filed[0].id));
  EXPECT_EQ(waitFor(container->read(fiscalRequestsRepositoryProvider)->all())[0].status, u"approved");

  // Step 2 is done; the till is now what is waited on.
  EXPECT_TRUE(step(&screen, 2)->property("done").toBool());
  EXPECT_TRUE(step(&screen, 3)->property("current").toBool());
  EXPECT_TRUE(visibleIn<QPushButton>(&screen, "applyForPos"));
  EXPECT_FALSE(visibleIn<QWidget>(&screen, "fiscalRequest:" + filed[0].id));
}

TEST_F(FiscalScreenTest, StaffRegisterTheTillFromTheForm) {
  begin(true);
  FiscalScreen screen(*container, router.get(), QStringLiteral("c1"), false);
  screen.resize(900, 1600);
  screen.show();
  settleLong();
  ASSERT_TRUE(visibleIn<QWidget>(&screen, "fiscalRegistrationPage"));
  EXPECT_TRUE(visibleIn<QWidget>(&screen, "FiscalGuideCard"));
  EXPECT_TRUE(visibleIn<QWidget>(&screen, "FiscalStatusCard"));
  EXPECT_FALSE(visibleIn<QWidget>(&screen, "tillFacts"));
  // Filled in from the company's city.
  EXPECT_EQ(visibleIn<QLineEdit>(&screen, "location")->text(), u"Prizren");

  // Checked up front because the lines below dereference these fields; the streamed name tells
  // which one is missing.
  for (const char* name : {"unitNumber", "applicationId", "fiscalizationNo", "location"})
    ASSERT_TRUE(visibleIn<QLineEdit>(&screen, name)) << name;
  // Without a number the form stops; a malformed application ID stops it too.
  visibleIn<QLineEdit>(&screen, "unitNumber")->setText(QStringLiteral(""));
  visibleIn<QLineEdit>(&screen, "applicationId")->setText(QStringLiteral("12a"));
  visibleIn<QPushButton>(&screen, "registerTill")->click();
  settleLong();
  EXPECT_EQ(visibleIn<QLabel>(&screen, "fiscalizationNoError")->text(), u"Required");
  EXPECT_TRUE(visibleIn<QLabel>(&screen, "applicationIdError")->text().startsWith(u"The number ATK gives"));
  // The first value of the watched list is its present content; empty shows that the refused form
  // registered nothing.
  EXPECT_TRUE(waitFor(firstValue(container->read(fiscalDevicesRepositoryProvider)->watch("c1"))).isEmpty());

  // The import mode checks the PEM texts and keeps the hidden number.
  visibleIn<AppSwitch>(&screen, "importMode")->click();
  settle();
  // A lone opening line does not count as a key: it gets the same "Required" as the certificate,
  // which was left blank.
  visibleIn<QPlainTextEdit>(&screen, "privateKeyPem")->setPlainText(QStringLiteral("-----BEGIN KEY-----"));
  visibleIn<QPushButton>(&screen, "registerTill")->click();
  settleLong();
  EXPECT_EQ(visibleIn<QLabel>(&screen, "privateKeyError")->text(), u"Required");
  EXPECT_EQ(visibleIn<QLabel>(&screen, "certificateError")->text(), u"Required");
  // Back to the normal mode, where the remaining steps register the till without PEM texts.
  visibleIn<AppSwitch>(&screen, "importMode")->click();
  settle();

  visibleIn<QLineEdit>(&screen, "fiscalizationNo")->setText(QStringLiteral(" FK-2026-9 "));
  visibleIn<QLineEdit>(&screen, "applicationId")->setText(QStringLiteral(""));
  visibleIn<QPushButton>(&screen, "registerTill")->click();
  settleLong();
  EXPECT_EQ(snackText(&screen), u"Point of sale registered with ATK.");
  const QList<FiscalDevice> devices =
      waitFor(firstValue(container->read(fiscalDevicesRepositoryProvider)->watch("c1")));
  ASSERT_EQ(devices.size(), 1);
  // The unit number was blanked earlier and not filled again, so a blank one gives branch 1.
  EXPECT_EQ(devices[0].branchId, 1);
  // The application ID was blank too: that is accepted, while "12a" was not, and the device
  // carries 1234.
  EXPECT_EQ(devices[0].applicationId, 1234);
  // Typed with outer spaces, stored without them.
  EXPECT_EQ(devices[0].fiscalizationNo, u"FK-2026-9");
  EXPECT_EQ(devices[0].location, u"Prizren");
  settleLong();
  EXPECT_TRUE(visibleIn<QWidget>(&screen, "tillFacts"));
  EXPECT_TRUE(step(&screen, 3)->property("done").toBool());
  // With a till the SEF log can be exported.
  QPushButton* exportLog = visibleIn<QPushButton>(&screen, "headerExportSefLog");
  ASSERT_TRUE(exportLog && exportLog->isEnabled());
  exportLog->click();
  settle();
  QWidget* dialog = nullptr;
  // Compares the names of the top-level widgets themselves, since the dialog is one of them and
  // shown() looks only at their descendants.
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == u"sefLogExportDialog" && widget->isVisible()) dialog = widget;
  ASSERT_TRUE(dialog);
  dialog->close();
}

TEST_F(FiscalScreenTest, GoingToTheFormFillsOnlyABlankNumber) {
  begin(true);
  FiscalScreen screen(*container, router.get(), QStringLiteral("c1"), true);
  screen.show();
  settleLong();
  // The same field is checked after each call, so its text carries over: blank stays blank, "FK-1"
  // fills it, and "FK-2" finds it filled and leaves it.
  auto* number = visibleIn<QLineEdit>(&screen, "fiscalizationNo");
  screen.goToForm(QString());
  EXPECT_EQ(number->text(), u"");
  screen.goToForm(QStringLiteral("FK-1"));
  EXPECT_EQ(number->text(), u"FK-1");
  screen.goToForm(QStringLiteral("FK-2"));
  EXPECT_EQ(number->text(), u"FK-1");
}

}  // namespace
}  // namespace vt
