/*
 * Checks how the problem report screen treats its text box and snack bar when a report is too
 * short, accepted or refused. Each test starts the container, opens the screen and drives it
 * through type() and send(), then reads the outcome with snack() and typed(). The refusal test
 * replaces the report service with one over a fake client, which also records the call that was
 * made.
 */
#include "features/tools/presentation/report_problem_screen.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "features/tools/data/problem_reports.h"
#include "platform/data/rest_error.h"
#include "ui/filter_chips.h"
#include "support/fake_hosted_data.h"
#include "support/screen_fixture.h"

namespace vt {
namespace {

class ReportProblemScreenTest : public test::ScreenTest {
 protected:
  std::unique_ptr<ReportProblemScreen> open() {
    auto screen = std::make_unique<ReportProblemScreen>(*container);
    screen->resize(900, 700);
    screen->show();
    settle();
    return screen;
  }
  static QString snack(QWidget& screen) {
    // The bar is searched for from the window down. Without one the result is an empty string, so
    // a test can compare directly against QString() for "nothing shown".
    auto* bar = screen.window()->findChild<QLabel*>("snackBar");
    return bar == nullptr ? QString() : bar->text();
  }
  static void type(QWidget& screen, const QString& text) {
    screen.findChild<QPlainTextEdit*>("problemDescription")->setPlainText(text);
  }
  static void send(QWidget& screen) {
    // A real mouse click is used because a disabled button ignores it, just as it would for a
    // user.
    QTest::mouseClick(screen.findChild<QPushButton*>("sendReport"), Qt::LeftButton);
    settle();
  }
  static QString typed(QWidget& screen) { return screen.findChild<QPlainTextEdit*>("problemDescription")->toPlainText(); }
};

TEST_F(ReportProblemScreenTest, TheLocalBackendReportsSuccessAndEmptiesTheBoxButNotForOneCharacter) {
  start({});
  auto screen = open();
  // Only one character is left without the blanks, so nothing is sent and the box keeps its text,
  // blanks included.
  type(*screen, QStringLiteral(" x "));
  send(*screen);
  EXPECT_EQ(snack(*screen), QString());
  EXPECT_EQ(typed(*screen), " x ");

  type(*screen, QStringLiteral("The list does not load"));
  send(*screen);
  EXPECT_EQ(snack(*screen), "Sent. We answer within a working day.");
  EXPECT_EQ(typed(*screen), QString());
}

TEST_F(ReportProblemScreenTest, SendsTheChosenKindAndKeepsTheTextWhenRefused) {
  auto client = std::make_shared<test::FakeHostedData>();
  client->onFunction = [](const QString&, const Json&) {
    return Future<Json>::error(std::make_exception_ptr(FunctionError(429, QStringLiteral("busy"), nullptr)));
  };
  start({}, {problemReportsProvider.overrideWithValue(std::make_shared<ProblemReports>(client))});
  auto screen = open();
  QList<QPushButton*> chips = screen->findChild<ChoiceChipRow*>("problemKinds")->chips();
  // Index 3 is the fourth chip, and its label reaches the call as "Suggestion" in the office
  // argument.
  QTest::mouseClick(chips[3], Qt::LeftButton);
  type(*screen, QStringLiteral("A total per client"));
  send(*screen);
  ASSERT_EQ(client->functions.size(), 1u);
  EXPECT_EQ(client->functions[0].args.at("office"), "Vantorel · Suggestion");
  // The message shows the status code 429, not the error's own text "busy".
  EXPECT_EQ(snack(*screen), "The report could not be sent: HTTP 429");
  EXPECT_EQ(typed(*screen), "A total per client");
  EXPECT_TRUE(screen->findChild<QPushButton*>("sendReport")->isEnabled());
}

}  // namespace
}  // namespace vt
