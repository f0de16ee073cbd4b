/*
 * Drives the end of a session from both sides, an inactivity timeout and a direct sign-out, and
 * checks that an unsaved employee edit dies with its sheet. The fixture signs in, waits for a
 * selected company and only then builds the main window; the test opens a sheet, a dialog and a
 * separate window over it, ends the session and looks at what is still visible. A counting
 * repository, put into the container in place of the normal one, shows whether any write got
 * through. Both ways of ending run against the same window and the same counter.
 */
#include "app/session_windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <chrono>

#include "app/app.h"
#include "features/auth/auth_commands.h"
#include "features/auth/data/demo_user.h"
#include "features/auth/domain/current_user.h"
#include "features/companies/data/selected_company.h"
#include "features/payroll/data/payroll_codecs.h"
#include "features/payroll/data/payroll_repositories.h"
#include "features/payroll/presentation/employee_editor.h"
#include "features/settings/data/auto_logout_minutes.h"
#include "features/settings/presentation/inactivity_watcher.h"
#include "navigation/router_view.h"
#include "platform/config/app_config.h"
#include "platform/data/backend.h"
#include "platform/data/local_entity_repository.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "support/open_form_sheet.h"
#include "support/stepped_timer.h"
#include "support/temporary_preferences.h"

namespace vt {
namespace {

// Local employees that count the writes they are asked for.
class CountedEmployees : public LocalEntityRepository<Employee> {
 public:
  CountedEmployees() : LocalEntityRepository(std::make_shared<EmployeeCodec>()) {}
  // Counts before delegating, so a write that then fails is still seen as an attempt.
  Future<void> upsert(const Employee& employee) override {
    ++writes;
    return LocalEntityRepository::upsert(employee);
  }
  int writes = 0;
};

// The program's window over the local backend, the demonstration user signed
// in through the authentication controller and a company selected.
class SessionEndTest : public ::testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, so the body can rely on a user, a company
  // and a window.
  void SetUp() override {
    ASSERT_TRUE(waitFor(signInThroughAuth(container, demoUser().email, AppConfig::demoPassword())));
    ASSERT_TRUE(runEventsUntil([&] { return container.read(selectedCompanyIdProvider).has_value(); }));
    window = std::make_unique<MirovaldApp>(container);
    window->show();
    drainEvents();
  }
  void TearDown() override {
    // Sweeps up windows a failed check left open; the main window is left to its unique_ptr.
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top != window.get() && top->isVisible()) top->close();
  }

  // An employee's edit sheet, typed into; and a dialog and a window of the
  // session beside it.
  FormSheet* openWhatASessionShows() {
    // Kept in a member because it completes only once the sheet is done, long after this method
    // returns.
    edited = editEmployee(window->routerView(), container,
                          Employee{.id = QStringLiteral("e1"),
                                   .companyId = *container.read(selectedCompanyIdProvider),
                                   .name = QStringLiteral("Ana Shembulli"),
                                   .personalNumber = QStringLiteral("1000000001"),
                                   .grossSalary = 850});
    FormSheet* sheet = test::openFormSheet();
    if (!sheet) return nullptr;
    // The name now differs from the employee passed in, so there is a real edit to lose.
    sheet->findChild<QLineEdit*>(QStringLiteral("employeeName"))->setText(QStringLiteral("Ana Shembulli-Krasniqi"));
    dialog = new QDialog(window.get());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    // Without a parent it is a top-level window of its own, which closing children of the main
    // window would not reach.
    other = new QWidget(nullptr, Qt::Window);
    other->setAttribute(Qt::WA_DeleteOnClose);
    other->show();
    return sheet;
  }

  // Members are destroyed in reverse order: the window goes before the container it refers to, and
  // the container before the preferences and employees it was given.
  test::TemporaryPreferences preferences;
  std::shared_ptr<CountedEmployees> employees = std::make_shared<CountedEmployees>();
  ProviderContainer container{{sharedPreferencesProvider.overrideWithValue(preferences.store()),
                               backendProvider.overrideWithValue(Backend::local),
                               employeesRepositoryProvider.overrideWithValue(employees)}};
  Subscription followingUser = container.listen(currentUserProvider, {});
  std::unique_ptr<MirovaldApp> window;
  Future<std::optional<SavedEmployee>> edited;
  // Both delete themselves on close, so these pointers turn null and the checks accept either null
  // or hidden.
  QPointer<QDialog> dialog;
  QPointer<QWidget> other;
};

// Signed out by the clock or by hand, the session's sheet, dialog and window
// close; the sheet's edit is never saved, not even by its Save pressed after.
TEST_F(SessionEndTest, SigningOutClosesEverySheetDialogAndWindowUnsaved) {
  for (const bool byTheClock : {true, false}) {
    SCOPED_TRACE(byTheClock ? "by the clock" : "by hand");
    // The first pass ended signed out, so the second has to sign in again and wait for its
    // company.
    if (!byTheClock) {
      ASSERT_TRUE(waitFor(signInThroughAuth(container, demoUser().email, AppConfig::demoPassword())));
      ASSERT_TRUE(runEventsUntil([&] { return container.read(selectedCompanyIdProvider).has_value(); }));
    }
    QPointer<FormSheet> sheet = openWhatASessionShows();
    ASSERT_TRUE(sheet);
    QPointer<QPushButton> save = sheet->findChild<QPushButton*>(QStringLiteral("employeeSave"));
    ASSERT_TRUE(save);

    if (byTheClock) {
      std::ignore = container.notifier(autoLogoutMinutesProvider).set(1);
      std::chrono::steady_clock::time_point now{};
      auto timer = std::make_unique<test::SteppedTimer>(now);
      // Ownership moves into the watcher below, so the raw pointer is taken first to trigger the
      // check by hand.
      test::SteppedTimer* clock = timer.get();
      auto frame = std::make_unique<QObject>();
      watchInactivity(container, frame.get(), std::move(timer));
      // Moves the test's time by exactly the one minute set as the limit, with no real waiting.
      now += std::chrono::minutes(1);
      clock->check();
      ASSERT_TRUE(runEventsUntil([&] { return !container.read(currentUserProvider).has_value(); }));
    } else {
      ASSERT_TRUE(waitFor(signOutThroughAuth(container)));
    }
    drainEvents();

    EXPECT_TRUE(!sheet || !sheet->isVisible()) << "the sheet stayed open";
    EXPECT_TRUE(!dialog || !dialog->isVisible()) << "the dialog stayed open";
    EXPECT_TRUE(!other || !other->isVisible()) << "the window stayed open";
    EXPECT_TRUE(window->isVisible());
    // Checked apart from the value, so an edit left hanging is told from one that ended with
    // nothing saved.
    ASSERT_TRUE(runEventsUntil([&] { return edited.isCompleted(); }));
    EXPECT_FALSE(waitFor(edited).has_value());
    // The button may already be gone with its sheet; if it still exists, draining events gives a
    // late write the chance to show up in the count.
    if (save) save->click();
    drainEvents();
    // The counter is not reset between passes, so zero after the second covers both.
    EXPECT_EQ(employees->writes, 0);
  }
}

}  // namespace
}  // namespace vt
