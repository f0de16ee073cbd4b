/*
 * Drives the sign-up pages against a running server: fills in the form, picks the mailed code out
 * of the server's own database, types it in and waits for the session and the welcome page. The
 * provider overrides decide what the app runs on, so they are all in place before the router and
 * the view are built. Each step waits for the visible effect of the step before it, because the
 * answers arrive through the event loop.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>

#include "app/go_router.h"
#include "db/connection.h"
#include "features/auth/domain/current_user.h"
#include "features/auth/presentation/auth_controller.h"
#include "hosted_accounts.h"
#include "navigation/router_view.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/data/hosted_client.h"
#include "platform/l10n/locale_controller.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "support/temporary_preferences.h"

namespace vt::test {
namespace {

// The last sign-up code the server queued for `address`, or "".
QString lastSignUpCode(const QString& address) {
  // The mail is read straight from the database rather than through the client, so the test needs
  // no real mailbox.
  vts::db::Connection owner(TestBackend::get().conninfo());
  auto result = owner.exec(
      "select body from public.mail_outbox where recipient = $1 and kind = 'signup_code' order by id desc limit 1",
      {address.toStdString()});
  if (result.rows() == 0) return {};
  // The first run of six digits in the body is taken, so a body such as "Code 123456, valid 10
  // minutes" gives "123456".
  const auto match = QRegularExpression(QStringLiteral("(\\d{6})")).match(q(result.text(0, 0)));
  return match.hasMatch() ? match.captured(1) : QString();
}

TEST(SignUpScreens, ANewUserSignsUpThroughThePagesWithTheMailedCode) {
  // Process id plus counter keeps the address unique between parallel processes and between
  // repeats inside one process.
  static std::atomic<int> counter{0};
  const QString address = QStringLiteral("screens%1-%2@test.vantorel")
                              .arg(QCoreApplication::applicationPid())
                              .arg(++counter);
  // The session folder and the preferences are declared before the container, so they are
  // destroyed after it and outlive everything that uses them.
  QTemporaryDir sessions;
  TemporaryPreferences preferences;
  auto client = std::make_shared<HostedClient>(serverUrl(), serverKey(), sessions.filePath(QStringLiteral("s.json")));
  ProviderContainer container({
      sharedPreferencesProvider.overrideWithValue(preferences.store()),
      backendProvider.overrideWithValue(Backend::supabase),
      supabaseClientProvider.overrideWithValue(client),
      initialLocationProvider.overrideWithValue(QStringLiteral("/sign-up")),
  });
  // The titles are compared with English text below, so the language is fixed before any page is
  // built.
  container.notifier(localeControllerProvider).set(QStringLiteral("en"));
  auto router = container.read(goRouterProvider);
  RouterView view(container, *router);
  view.resize(900, 800);
  static_cast<QWidget&>(view).show();
  ASSERT_TRUE(runEventsUntil([&] { return view.currentPage()->objectName() == u"SignUpScreen"; }));

  // The pointer is taken once and reused after the form is sent, so the test relies on the code
  // step appearing inside the same page widget.
  QWidget* page = view.currentPage();
  // Fields are found by object name: "email" looks for "emailInput".
  const auto input = [&](const char* field) {
    return page->findChild<QLineEdit*>(QString::fromLatin1(field) + QStringLiteral("Input"));
  };
  const auto title = [&] { return page->findChild<QLabel*>(QStringLiteral("authTitle"))->text(); };
  input("name")->setText(QStringLiteral("Drita Berisha"));
  input("email")->setText(address);
  input("phone")->setText(QStringLiteral("+383 44 555 666"));
  input("password")->setText(QStringLiteral("a-long-secret"));
  page->findChild<QAbstractButton*>(QStringLiteral("createAccount"))->click();
  ASSERT_TRUE(runEventsUntil([&] { return title() == u"Enter the code"; }));
  EXPECT_TRUE(page->findChild<QLabel*>(QStringLiteral("demoCode"))->isHidden()) << "no demonstration code here";

  // Read only once the title has changed, since before that the server may not have queued the
  // mail yet.
  const QString code = lastSignUpCode(address);
  // An empty result, meaning no mail or no six digits in it, stops the test here instead of typing
  // nothing.
  ASSERT_EQ(code.size(), 6);
  QTest::keyClicks(input("code"), code);
  page->findChild<QAbstractButton*>(QStringLiteral("verify"))->click();
  ASSERT_TRUE(runEventsUntil([&] { return container.read(currentUserProvider).has_value(); },
                             std::chrono::seconds(20)));
  EXPECT_EQ(container.read(currentUserProvider)->email, address);
  // The flag by which the redirect rule leads the new user to the welcome page.
  EXPECT_TRUE(container.read(freshSignUpProvider));
  EXPECT_TRUE(runEventsUntil([&] { return router->location() == u"/welcome"; }, std::chrono::seconds(10)))
      << router->location().toStdString();
}

}  // namespace
}  // namespace vt::test
