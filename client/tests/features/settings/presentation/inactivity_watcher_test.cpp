/*
 * Checks when an InactivityWatcher signs the user out, with a stepped timer in place of real
 * waiting. A test stores a limit, starts a watcher over a small page, moves the time by whole
 * minutes and compares the count of sign-outs. Limits come in two ways: from the preferences when
 * the watcher starts, or through the provider while it runs. The last test leaves this setup and
 * goes through the settings module's registration, to see who owns the watcher.
 */
#include "features/settings/presentation/inactivity_watcher.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QWheelEvent>
#include <chrono>

#include "features/settings/data/auto_logout_minutes.h"
#include "features/settings/settings_module.h"
#include "navigation/module_registry.h"
#include "platform/async/wait_for.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "support/stepped_timer.h"
#include "support/temporary_preferences.h"

namespace vt {
namespace {

using std::chrono::minutes;

// A watcher over a page, its time moved by the test; counts the sign-outs.
class InactivityWatcherTest : public ::testing::Test {
 protected:
  // Can be called again within one test. The old watcher goes first, since it was built on the
  // container replaced below. The sign-out count is not reset here, so a test that loops does that
  // itself.
  void start(std::optional<int> stored) {
    watcher.reset();
    // Written before the container exists, so the new watcher finds the limit at its start. With
    // no value nothing is written, and a limit stored earlier stays.
    if (stored) waitFor(PreferencesService(preferences.store()).writeAutoLogoutMinutes(*stored));
    container = std::make_unique<ProviderContainer>(
        std::vector<Override>{sharedPreferencesProvider.overrideWithValue(preferences.store())});
    auto timer = std::make_unique<test::SteppedTimer>(now);
    // The watcher takes ownership of the timer below. This pointer is kept to drive it and is good
    // only until the watcher is reset.
    clock = timer.get();
    page.resize(400, 300);
    input = new QLineEdit(&page);
    page.show();
    watcher = std::make_unique<InactivityWatcher>(*container, std::move(timer), [this] { ++signOuts; });
  }
  // Time moves first and the timer is checked once afterwards, so a long step is seen as one jump
  // and not minute by minute.
  void pass(minutes time) {
    now += time;
    clock->check();
  }
  void choose(int limit) {
    std::ignore = container->notifier(autoLogoutMinutesProvider).set(limit);
    drainEvents();
  }

  test::TemporaryPreferences preferences;
  std::unique_ptr<ProviderContainer> container;
  std::chrono::steady_clock::time_point now{};
  test::SteppedTimer* clock = nullptr;
  QWidget page;
  QLineEdit* input = nullptr;
  // Declared after the page, the time and the container it works with, so it is destroyed before
  // them.
  std::unique_ptr<InactivityWatcher> watcher;
  int signOuts = 0;
};

TEST_F(InactivityWatcherTest, WithoutALimitNothingEverSignsOut) {
  // The case with nothing stored must come first: both share the same preferences, and a stored 0
  // would still be there afterwards. The failure message shows -1 for it.
  for (const std::optional<int>& stored : {std::optional<int>(), std::optional<int>(0)}) {
    start(stored);
    QTest::keyClick(input, Qt::Key_A);
    pass(minutes(24 * 60));
    EXPECT_EQ(signOuts, 0) << stored.value_or(-1);
  }
}

TEST_F(InactivityWatcherTest, AStoredOrChosenLimitCountsDownAtOnceAndSignsOutOnce) {
  start(30);
  pass(minutes(29));
  EXPECT_EQ(signOuts, 0);
  pass(minutes(1));
  EXPECT_EQ(signOuts, 1);
  // A sign-out ends the countdown, so two more idle hours do not add a second one.
  pass(minutes(120));
  EXPECT_EQ(signOuts, 1);

  // Choosing a limit starts a new countdown from the present moment, even after a sign-out: 15
  // minutes later the count goes from 1 to 2.
  choose(15);
  pass(minutes(15));
  EXPECT_EQ(signOuts, 2);
}

TEST_F(InactivityWatcherTest, KeysClicksAndWheelTurnsRestartTheCountdownButMovesDoNot) {
  const QPoint at(10, 10);
  struct Case {
    const char* name;
    std::function<void(QWidget*)> act;
    bool restarts;
  };
  const Case cases[] = {
      {"key press", [](QWidget* target) { QTest::keyClick(target, Qt::Key_A); }, true},
      {"click", [at](QWidget* target) { QTest::mouseClick(target, Qt::LeftButton, {}, at); }, true},
      {"wheel",
       [at](QWidget* target) {
         QWheelEvent wheel(at, target->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
         QCoreApplication::sendEvent(target, &wheel);
       },
       true},
      {"move",
       [at](QWidget* target) {
         // Sent straight to the widget with no button held, so it is a pure move and no press
         // comes with it.
         QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, {}, {});
         QCoreApplication::sendEvent(target, &move);
       },
       false},
  };
  for (const Case& c : cases) {
    signOuts = 0;
    start(15);
    pass(minutes(10));
    c.act(input);
    // 20 minutes since the start but 10 since the action. With a limit of 15, a restarted
    // countdown has not run out, while a move leaves the old one to end here.
    pass(minutes(10));
    EXPECT_EQ(signOuts, c.restarts ? 0 : 1) << c.name;
    // Now 15 minutes since the action, so a restarted countdown ends too. The move case stays at
    // 1, having signed out already.
    pass(minutes(5));
    EXPECT_EQ(signOuts, 1) << c.name;
  }
}

TEST_F(InactivityWatcherTest, ADialogsKeyPressCountsAsActivity) {
  start(15);
  // The dialog has no parent, so its key press never passes through the page. It must count all
  // the same: 20 minutes go by under a limit of 15 without a sign-out.
  QDialog dialog;
  auto* field = new QLineEdit(&dialog);
  dialog.show();
  pass(minutes(10));
  QTest::keyClick(field, Qt::Key_B);
  pass(minutes(10));
  EXPECT_EQ(signOuts, 0);
}

TEST_F(InactivityWatcherTest, ChoosingNeverStopsARunningCountdown) {
  start(60);
  pass(minutes(30));
  // Choosing 0 halfway through a 60 minute countdown cancels it, and a later key press must not
  // start it again. The full day that follows is far past the old limit.
  choose(0);
  QTest::keyClick(input, Qt::Key_A);
  pass(minutes(24 * 60));
  EXPECT_EQ(signOuts, 0);
  // Read from reopened preferences, which shows the 0 was stored and is not just the provider's
  // present state.
  EXPECT_EQ(PreferencesService(preferences.reopen()).readAutoLogoutMinutes(), 0);
}

// Only the shell's frame gets a watcher, and it goes with the frame: pages
// outside the shell are never watched.
TEST(InactivityWatcherModule, TheShellFrameOwnsTheOnlyWatcher) {
  test::TemporaryPreferences preferences;
  ProviderContainer container({sharedPreferencesProvider.overrideWithValue(preferences.store())});
  ModuleRegistry registry;
  addSettingsModule(registry);
  auto frame = std::make_unique<QWidget>();
  for (const auto& start : registry.shellParts().whileShown) start(container, frame.get());
  EXPECT_EQ(frame->findChildren<InactivityWatcher*>().size(), 1);
  // A QPointer turns null when its object is destroyed, so it can be checked after the frame is
  // gone, where a plain pointer would dangle.
  QPointer<InactivityWatcher> watcher = frame->findChild<InactivityWatcher*>();
  frame.reset();
  EXPECT_TRUE(watcher.isNull());
}

}  // namespace
}  // namespace vt
