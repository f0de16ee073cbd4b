/*
 * Opens form sheets over a real window and checks how they are laid out, what closes them and what
 * the page beneath can do meanwhile. showFormSheet returns a future: it completes with the form's
 * value when the form calls its close callback, and empty when the sheet is dismissed, the company
 * changes or the client question is refused. The sheet is a top-level window of its own, found by
 * object name, while its scrim is a child of the page's window. The tests run events until the
 * sheet appears before they touch it.
 */
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "features/auth/domain/current_user.h"
#include "features/companies/data/selected_company.h"
#include "platform/async/wait_for.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/notifier_provider.h"
#include "shell/client_guard.h"
#include "support/temporary_preferences.h"
#include "ui/form_sheet.h"

namespace vt {
namespace {

FormSheet* openSheet() {
  FormSheet* found = nullptr;
  // The result stays null if no sheet shows within two seconds; callers assert on that.
  runEventsUntil([&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      // The cast relies on the object name, since static_cast does no check of its own.
      if (w->objectName() == QStringLiteral("formSheet") && w->isVisible()) found = static_cast<FormSheet*>(w);
    }
    return found != nullptr;
  }, std::chrono::seconds(2));
  return found;
}

QWidget* visibleTopLevel(const QString& name) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == name && w->isVisible()) return w;
  }
  return nullptr;
}

// The company of the page, as the program's selected company would be.
class Scope : public Notifier<QString> {
 public:
  QString build() override { return {}; }
  void set(QString company) { setState(std::move(company)); }
};
const NotifierProvider<Scope> scopeForTest({.name = "scopeForTest", .keepAlive = true});

// A form with a Save button that closes the sheet with 42.
QWidget* answerForm(CloseForm<int> close) {
  auto* form = new QWidget;
  form->setMinimumHeight(200);
  auto* save = new QPushButton(QStringLiteral("Save"), form);
  save->setObjectName(QStringLiteral("save"));
  // With the form as context the connection ends when the form is deleted, so a click cannot call
  // close for a form that is gone.
  QObject::connect(save, &QPushButton::clicked, form, [close] { close(42); });
  return form;
}

class FormSheetTest : public testing::Test {
 protected:
  // Form sheets ask for the client first, as in the program's container.
  void open(int windowWidth, std::vector<Override> overrides = {}) {
    overrides.push_back(sharedPreferencesProvider.overrideWithValue(preferences.store()));
    // The gate is the program's confirmClientChange, so the user and company a test supplies
    // decide whether a question comes before the sheet.
    overrides.push_back(formSheetGateProvider.overrideWithValue(FormSheetGate(confirmClientChange)));
    // The container of an earlier call is destroyed here, so tests that loop wait for the earlier
    // sheet's answer first.
    container = std::make_unique<ProviderContainer>(std::move(overrides));
    window.resize(windowWidth, 700);
    window.show();
    result = showFormSheet<int>(&window, *container, answerForm, 520);
  }

  // Order matters: members are destroyed from the last up, so the window goes before the container
  // its sheets were opened with, and the container before the preferences whose store it was
  // given.
  test::TemporaryPreferences preferences;
  std::unique_ptr<ProviderContainer> container;
  QWidget window;
  Future<std::optional<int>> result;
};

TEST_F(FormSheetTest, ACompactWindowGetsASheetAlongItsBottomEdge) {
  // 759 is the widest compact window: one pixel more, in the next test, gives the dialog.
  open(759);
  FormSheet* sheet = openSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->presentation(), FormSheet::Presentation::bottomSheet);
  const QRect panel = sheet->panel()->geometry();
  EXPECT_EQ(panel.width(), 759);
  // QRect's bottom is top + height - 1, so this is the sheet's last row of pixels.
  EXPECT_EQ(panel.bottom(), sheet->height() - 1);

  QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("save")), Qt::LeftButton);
  EXPECT_EQ(waitFor(result), std::optional<int>(42));
}

TEST_F(FormSheetTest, AWideWindowGetsACentredDialogNoWiderThanAsked) {
  open(760);
  FormSheet* sheet = openSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->presentation(), FormSheet::Presentation::dialog);
  const QRect panel = sheet->panel()->geometry();
  EXPECT_EQ(panel.width(), 520);
  EXPECT_EQ(panel.center().x(), sheet->rect().center().x());
  EXPECT_GE(panel.top(), 24);

  QTest::keyClick(sheet, Qt::Key_Escape);
  EXPECT_EQ(waitFor(result), std::nullopt);
}

TEST_F(FormSheetTest, ThePanelFollowsTheFormsHeight) {
  // Set up by hand, since open always shows answerForm and this test needs a form whose height it
  // can change.
  container = std::make_unique<ProviderContainer>(
      std::vector<Override>{sharedPreferencesProvider.overrideWithValue(preferences.store())});
  window.resize(900, 700);
  window.show();
  QWidget* message = nullptr;
  result = showFormSheet<int>(
      &window, *container,
      [&message](CloseForm<int>) {
        auto* form = new QWidget;
        auto* column = new QVBoxLayout(form);
        auto* fields = new QWidget;
        fields->setFixedHeight(100);
        column->addWidget(fields);
        message = new QWidget;
        message->setFixedHeight(150);
        // A hidden widget takes no room in a layout, so the form starts without these 150 pixels.
        message->hide();
        column->addWidget(message);
        return form;
      },
      520);
  FormSheet* sheet = openSheet();
  ASSERT_NE(sheet, nullptr);
  const int before = sheet->panel()->height();

  message->show();
  runEventsUntil([&] { return sheet->panel()->height() != before; }, std::chrono::seconds(1));
  // At least 150, since the column's spacing between the two widgets comes on top.
  EXPECT_GE(sheet->panel()->height(), before + 150);
  message->hide();
  runEventsUntil([&] { return sheet->panel()->height() == before; }, std::chrono::seconds(1));
  EXPECT_EQ(sheet->panel()->height(), before);

  QTest::keyClick(sheet, Qt::Key_Escape);
  EXPECT_EQ(waitFor(result), std::nullopt);
}

// The sheet's window shows its panel alone and the window beneath carries
// the scrim, so the page is dimmed (not left clear, not black) whether or
// not the desktop can show translucent windows. A click on the scrim
// closes the sheet without a result, and the scrim goes with it.
TEST_F(FormSheetTest, TheWindowBeneathCarriesTheDimAndAClickOnItCloses) {
  // 500 gives the bottom sheet and 900 the dialog, so the scrim is checked under both.
  for (const int width : {500, 900}) {
    SCOPED_TRACE(width);
    // A page painted white has lightness 255, so below 235 shows that it is dimmed and above 20
    // that it is not black.
    window.setAutoFillBackground(true);
    QPalette white = window.palette();
    white.setColor(QPalette::Window, Qt::white);
    window.setPalette(white);
    open(width);
    FormSheet* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    const QRect panel = sheet->panel()->geometry();
    const QPoint beside(4, 4);
    ASSERT_FALSE(panel.contains(beside));
    EXPECT_FALSE(sheet->mask().contains(beside));
    EXPECT_TRUE(sheet->mask().contains(panel.center()));

    // grab paints the window and its child widgets but no other window, so the scrim is in the
    // picture and the sheet is not.
    const QColor dimmed = window.grab().toImage().pixelColor(beside);
    EXPECT_LT(dimmed.lightness(), 235) << dimmed.name().toStdString();
    EXPECT_GT(dimmed.lightness(), 20) << dimmed.name().toStdString();

    auto* scrim = window.findChild<QWidget*>(QStringLiteral("formSheetScrim"));
    ASSERT_NE(scrim, nullptr);
    QTest::mouseClick(scrim, Qt::LeftButton, {}, beside);
    EXPECT_EQ(waitFor(result), std::nullopt);
    drainEvents();
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("formSheetScrim")), nullptr);
  }
}

// What the window manager gives on a click on the window's title bar or a
// window switch: the page's window is the active one again, under the sheet.
// Keys, clicks and shortcuts meant for the page go nowhere until the sheet
// closes, and the sheet takes the focus back, where Escape closes it.
TEST_F(FormSheetTest, ThePageBeneathTakesNoKeyClickOrShortcutWhileTheSheetIsOpen) {
  auto* first = new QPushButton(QStringLiteral("First"), &window);
  // Made after First, so Tab leads from First to Second, as the last check expects.
  auto* second = new QPushButton(QStringLiteral("Second"), &window);
  second->move(0, 40);
  int clicks = 0;
  int searches = 0;
  for (QPushButton* button : {first, second}) QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
  auto* search = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), &window);
  QObject::connect(search, &QShortcut::activated, [&searches] { ++searches; });
  // An ASSERT in a lambda leaves only the lambda: the failure is recorded but the test goes on.
  const auto activatePage = [&] {
    QApplication::setActiveWindow(&window);
    first->setFocus();
    ASSERT_EQ(QApplication::activeWindow(), &window);
    ASSERT_EQ(QApplication::focusWidget(), first);
  };
  open(900);
  FormSheet* sheet = openSheet();
  ASSERT_NE(sheet, nullptr);

  activatePage();
  QTest::keyClick(first, Qt::Key_Tab);
  QTest::keyClick(first, Qt::Key_Space);
  QTest::keyClick(first, Qt::Key_K, Qt::ControlModifier);
  EXPECT_EQ(QApplication::focusWidget(), first) << "Tab walked the page";
  // A click handed to a button beneath the scrim, past it.
  QTest::mouseClick(second, Qt::LeftButton);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(searches, 0);

  ASSERT_TRUE(runEventsUntil([&] { return QApplication::activeWindow() == sheet; }));
  QWidget* focus = QApplication::focusWidget();
  // Nothing in the sheet need have the focus; the sheet itself then gets the key.
  QTest::keyClick(focus && focus->window() == sheet ? focus : sheet, Qt::Key_Escape);
  EXPECT_EQ(waitFor(result), std::nullopt);
  drainEvents();

  // Closed, the page takes its keys again.
  activatePage();
  // Ctrl+K goes before Tab, while First still has the focus; a count of one shows that the earlier
  // press was not merely held back until now.
  QTest::keyClick(first, Qt::Key_K, Qt::ControlModifier);
  QTest::keyClick(first, Qt::Key_Tab);
  EXPECT_EQ(searches, 1);
  EXPECT_EQ(QApplication::focusWidget(), second);
}

// An open sheet belongs to the company of the page it was opened from; a
// switch to another company closes it, a company that only reloads does not.
TEST_F(FormSheetTest, ASwitchToAnotherCompanyClosesTheSheet) {
  // No gate here; the sheet's scope is wired to scopeForTest, whose value the test changes at
  // will.
  container = std::make_unique<ProviderContainer>(
      std::vector<Override>{sharedPreferencesProvider.overrideWithValue(preferences.store()),
                            formSheetScopeProvider.overrideWith([](Ref& ref) { return ref.watch(scopeForTest); })});
  window.resize(900, 700);
  window.show();
  container->notifier(scopeForTest).set(QStringLiteral("c1"));
  result = showFormSheet<int>(&window, *container, answerForm, 520);
  ASSERT_NE(openSheet(), nullptr);
  // c1, then empty, then c1 again is how a reload looks, and the sheet has to live through the
  // gap.
  container->notifier(scopeForTest).set(QString());
  drainEvents();
  container->notifier(scopeForTest).set(QStringLiteral("c1"));
  drainEvents();
  EXPECT_NE(visibleTopLevel(QStringLiteral("formSheet")), nullptr);

  container->notifier(scopeForTest).set(QStringLiteral("c2"));
  EXPECT_EQ(waitFor(result), std::nullopt);
}

// In a compact window these two make confirmClientChange ask: an accountant, and a selected
// company to work on.
std::vector<Override> accountantWorkingOn(const Company& company) {
  return {currentUserProvider.overrideWithValue(AppUser{.id = QStringLiteral("u1"), .role = QStringLiteral("accountant")}),
          selectedCompanyProvider.overrideWithValue(company)};
}

TEST_F(FormSheetTest, ARefusedClientConfirmationOpensNothingAndAsksAgainNextTime) {
  const Company client{.id = QStringLiteral("c1"), .name = QStringLiteral("Dardania Trade")};
  open(500, accountantWorkingOn(client));
  QWidget* question = nullptr;
  ASSERT_TRUE(runEventsUntil([&] { return (question = visibleTopLevel(QStringLiteral("clientChangeDialog"))); }));
  QTest::mouseClick(question->findChild<QPushButton*>(QStringLiteral("clientChangeCancel")), Qt::LeftButton);
  EXPECT_EQ(waitFor(result), std::nullopt);
  EXPECT_EQ(visibleTopLevel(QStringLiteral("formSheet")), nullptr);
  // A refusal stores nothing, which is why the same container asks again below.
  EXPECT_TRUE(container->read(confirmedClientsProvider).isEmpty());

  // Confirming opens the form and is remembered for the run.
  result = showFormSheet<int>(&window, *container, answerForm, 520);
  ASSERT_TRUE(runEventsUntil([&] { return (question = visibleTopLevel(QStringLiteral("clientChangeDialog"))); }));
  QTest::mouseClick(question->findChild<QPushButton*>(QStringLiteral("clientChangeContinue")), Qt::LeftButton);
  FormSheet* sheet = openSheet();
  ASSERT_NE(sheet, nullptr);
  QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("save")), Qt::LeftButton);
  EXPECT_EQ(waitFor(result), std::optional<int>(42));
  EXPECT_TRUE(container->read(confirmedClientsProvider).contains(QStringLiteral("c1")));
}

TEST_F(FormSheetTest, OwnersAndWideWindowsAreNeverAsked) {
  // Each case drops one of the conditions for asking: an owner in a compact window, then an
  // accountant in a wide one.
  for (const auto& [width, role] : {std::pair{500, "owner"}, {1000, "accountant"}}) {
    const Company client{.id = QStringLiteral("c1"), .name = QStringLiteral("Dardania Trade")};
    std::vector<Override> overrides = {
        currentUserProvider.overrideWithValue(
            AppUser{.id = QStringLiteral("u1"), .role = QString::fromLatin1(role), .companyId = QStringLiteral("c1")}),
        selectedCompanyProvider.overrideWithValue(client)};
    open(width, std::move(overrides));
    FormSheet* sheet = openSheet();
    ASSERT_NE(sheet, nullptr) << role;
    // The gate comes before the sheet, so with the sheet shown the question can no longer be on
    // its way.
    EXPECT_EQ(visibleTopLevel(QStringLiteral("clientChangeDialog")), nullptr);
    sheet->reject();
    EXPECT_EQ(waitFor(result), std::nullopt);
  }
}

}  // namespace
}  // namespace vt
