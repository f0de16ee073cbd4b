/*
 * Runs confirmClientChange against a shown 400-pixel-wide window and a provider container, and
 * checks both whether a question appears and what the returned future gives. The fixture signs a
 * user in and selects company "A"; a test then changes the user, the company or the window width
 * and calls ask(), which answers the dialog as a person would. Confirmations build up in the
 * container during a test, so the order of the ask() calls is part of what is tested. Each test
 * gets a fresh fixture and starts unconfirmed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>

#include "features/auth/domain/current_user.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "shell/client_guard.h"
#include "support/temporary_preferences.h"
#include "support/test_user.h"

namespace vt {
namespace {

using test::testUserProvider;

const AppUser kAccountant{.id = QStringLiteral("u1"), .teamId = QStringLiteral("f1")};

// The dialog is looked up among the top-level widgets by object name, since confirmClientChange
// hands back only a future. A hidden dialog of that name does not count as shown.
QDialog* shownConfirmation() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == QLatin1String("clientChangeDialog") && widget->isVisible())
      return qobject_cast<QDialog*>(widget);
  }
  return nullptr;
}

// A phone-sized window over two companies, "A" selected.
class ClientGuardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    container = std::make_unique<ProviderContainer>(std::vector<Override>{
        sharedPreferencesProvider.overrideWithValue(preferences.store()),
        backendProvider.overrideWithValue(Backend::local),
        currentUserProvider.overrideWith([](Ref& ref) { return ref.watch(testUserProvider); }),
        companiesStreamProvider.overrideWithValue(
            {Company{.id = QStringLiteral("A"), .name = QStringLiteral("Alfa")},
             Company{.id = QStringLiteral("B"), .name = QStringLiteral("Beta")}}),
    });
    // The shell keeps the selected company followed while the program runs.
    followed = container->listen(selectedCompanyProvider, nullptr);
    container->notifier(testUserProvider).set(kAccountant);
    select(QStringLiteral("A"));
    window.resize(400, 700);
    window.show();
  }

  void select(const QString& companyId) {
    waitFor(container->notifier(selectedCompanyIdProvider).select(companyId));
    drainEvents();
  }

  // Asks, and answers the question when one is shown; nullopt leaves it
  // unanswered. Gives whether the question was shown and the answer.
  std::pair<bool, bool> ask(std::optional<bool> answer) {
    // The future is kept and waited for only at the end: while a question is open it needs an
    // answer first, so waiting here would block.
    Future<bool> result = confirmClientChange(&window, *container);
    drainEvents();
    QDialog* question = shownConfirmation();
    if (question) {
      if (answer == true) question->findChild<QPushButton*>(QStringLiteral("clientChangeContinue"))->click();
      if (answer == false) question->findChild<QPushButton*>(QStringLiteral("clientChangeCancel"))->click();
      if (!answer) question->reject();  // dismissed: Escape or the close button
    }
    // With no question shown, `answer` goes unused; ask(false) giving {false, true} therefore
    // proves the change passed without asking.
    return {question != nullptr, waitFor(result)};
  }

  // Members are destroyed in reverse order, so the subscription ends before its container, and the
  // container before the preferences store it was given.
  test::TemporaryPreferences preferences;
  std::unique_ptr<ProviderContainer> container;
  Subscription followed;
  QWidget window;
};

TEST_F(ClientGuardTest, AsksOncePerClientAndAgainAfterACancel) {
  EXPECT_EQ(ask(false), std::make_pair(true, false));
  EXPECT_EQ(ask(std::nullopt), std::make_pair(true, false));
  // Neither the cancel before it nor the dismissal was remembered, so this third call still asks;
  // its acceptance silences the fourth.
  EXPECT_EQ(ask(true), std::make_pair(true, true));
  EXPECT_EQ(ask(true), std::make_pair(false, true));

  select(QStringLiteral("B"));
  EXPECT_EQ(ask(true), std::make_pair(true, true));
  // Going back to "A" asks nothing: confirming "B" added to the confirmed companies and did not
  // replace "A".
  select(QStringLiteral("A"));
  EXPECT_EQ(ask(true), std::make_pair(false, true));
}

TEST_F(ClientGuardTest, NeverAsksOnWideWindowsOwnersOrWithoutACompany) {
  window.resize(760, 700);
  EXPECT_EQ(ask(false), std::make_pair(false, true));
  // Narrow again, so that the next cases pass because of the user and not the width.
  window.resize(400, 700);

  container->notifier(testUserProvider).set(
      AppUser{.id = QStringLiteral("o1"), .role = QStringLiteral("owner"), .companyId = QStringLiteral("A")});
  drainEvents();
  EXPECT_EQ(ask(false), std::make_pair(false, true));

  container->notifier(testUserProvider).set(std::nullopt);
  drainEvents();
  EXPECT_EQ(ask(false), std::make_pair(false, true));
}

TEST_F(ClientGuardTest, ConfirmationsEndWithTheSignOut) {
  EXPECT_EQ(ask(true), std::make_pair(true, true));
  container->notifier(testUserProvider).set(std::nullopt);
  drainEvents();
  // The same account signs in again, so a confirmation stored under the user's id alone would
  // survive and fail the last check.
  container->notifier(testUserProvider).set(kAccountant);
  select(QStringLiteral("A"));
  // The next person at the device confirms for himself.
  EXPECT_EQ(ask(true), std::make_pair(true, true));
}

}  // namespace
}  // namespace vt
