#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include "app/app.h"
#include "app/external_link.h"
#include "app/go_router.h"
#include "app/link_opener.h"
#include "db/connection.h"
#include "features/auth/domain/current_user.h"
#include "hosted_accounts.h"
#include "navigation/router_view.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/data/hosted_client.h"
#include "platform/data/rest_error.h"
#include "platform/l10n/locale_controller.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "support/temporary_preferences.h"

namespace vt::test {
namespace {

// The link of the last mail of `kind` the server queued for `address`, or "".
QString lastMailedLink(const std::string& address, const std::string& kind) {
  vts::db::Connection owner(TestBackend::get().conninfo());
  auto result = owner.exec(
      "select body from public.mail_outbox where recipient = $1 and kind = $2 order by id desc limit 1",
      {address, kind});
  if (result.rows() == 0) return {};
  const auto match = QRegularExpression(QStringLiteral("(https?://\\S+)")).match(q(result.text(0, 0)));
  return match.hasMatch() ? match.captured(1) : QString();
}

TEST(RecoveryLink, TheMailedLinkReachesTheProgramWhereTheNewPasswordIsSet) {
  const Member member = TestBackend::get().newMember(0);
  QTemporaryDir sessions;
  TemporaryPreferences preferences;
  auto client = std::make_shared<HostedClient>(serverUrl(), serverKey(), sessions.filePath(QStringLiteral("s.json")));
  ProviderContainer container({
      sharedPreferencesProvider.overrideWithValue(preferences.store()),
      backendProvider.overrideWithValue(Backend::supabase),
      supabaseClientProvider.overrideWithValue(client),
      initialLocationProvider.overrideWithValue(QStringLiteral("/harrova")),
  });
  container.notifier(localeControllerProvider).set(QStringLiteral("en"));
  MirovaldApp window(container);
  window.show();
  RouterView& view = *window.routerView();
  const auto page = [&] { return view.currentPage(); };
  const auto input = [&](const char* field) {
    return page()->findChild<QLineEdit*>(QString::fromLatin1(field) + QStringLiteral("Input"));
  };
  const auto title = [&] { return page()->findChild<QLabel*>(QStringLiteral("authTitle"))->text(); };
  ASSERT_TRUE(runEventsUntil([&] { return page()->objectName() == u"ForgotPasswordScreen"; }));

  // The program asks for the mail.
  input("email")->setText(q(member.email));
  page()->findChild<QAbstractButton*>(QStringLiteral("sendLink"))->click();
  ASSERT_TRUE(runEventsUntil([&] { return title() == u"Check your email"; }, std::chrono::seconds(20)));

  // The mail's link opened in a browser: the server spends it and redirects to the program.
  // (The test server listens on a port of its choosing, so the link's address
  // names port 0: its path and query are opened on the real port.)
  const QUrl mailed(lastMailedLink(member.email, "recovery"));
  ASSERT_EQ(mailed.path(), "/auth/v1/verify") << mailed.toString().toStdString();
  const std::string target = mailed.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).toStdString();
  const auto opened = vts::test::httpRequest(TestBackend::get().port(), boost::beast::http::verb::get, target);
  ASSERT_EQ(opened.status, 303) << opened.body;
  const QString redirected = q(opened.header("Location"));
  ASSERT_TRUE(redirected.startsWith(QStringLiteral("vantorel://auth/callback#"))) << redirected.toStdString();

  // The desktop starts the program with it as its argument.
  const std::optional<QString> argument = externalLinkArgument({QStringLiteral("vantorel"), redirected});
  ASSERT_EQ(argument, redirected);
  LinkOpener opener(container, *container.read(goRouterProvider), window);
  opener.open(*argument);
  ASSERT_TRUE(runEventsUntil([&] { return page()->objectName() == u"NewPasswordScreen"; }, std::chrono::seconds(20)))
      << page()->objectName().toStdString();
  ASSERT_TRUE(container.read(currentUserProvider).has_value());
  EXPECT_EQ(container.read(currentUserProvider)->email, q(member.email));
  EXPECT_EQ(title(), "New password");

  const QString newPassword = QStringLiteral("a-new-secret-9");
  input("newPassword")->setText(newPassword);
  input("repeatPassword")->setText(newPassword);
  page()->findChild<QAbstractButton*>(QStringLiteral("savePassword"))->click();
  const auto snackBars = [&] {
    QStringList texts;
    for (auto* bar : window.findChildren<QLabel*>(QStringLiteral("snackBar"))) texts << bar->text();
    return texts;
  };
  ASSERT_TRUE(runEventsUntil([&] { return snackBars().contains(QStringLiteral("Password changed")); },
                             std::chrono::seconds(20)))
      << snackBars().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(runEventsUntil([&] { return page()->objectName() != u"NewPasswordScreen"; }));

  // The new password signs in; the old one no longer does.
  QTemporaryDir later;
  HostedClient again(serverUrl(), serverKey(), later.filePath(QStringLiteral("s.json")));
  EXPECT_EQ(waitFor(again.signInWithPassword(q(member.email), newPassword)).user.email, q(member.email));
  EXPECT_THROW(waitFor(again.signInWithPassword(q(member.email), q(member.password))), AuthError);

  // The same link a second time is spent: the server says so on the way back.
  const auto reopened = vts::test::httpRequest(TestBackend::get().port(), boost::beast::http::verb::get, target);
  EXPECT_EQ(authLinkOf(q(reopened.header("Location"))), AuthLink{.errorCode = QStringLiteral("otp_expired")});
}

// A new sign-in e-mail, asked for from a signed-in program as the settings'
// account section asks for it, takes effect only through the link mailed to
// the new address; the old address is told at once, with a link to undo it.
TEST(EmailChangeLink, TheNewAddressSignsInOnceItsMailedLinkIsOpened) {
  const Member member = TestBackend::get().newMember(0);
  const std::string newEmail = "moved-" + member.email;
  auto client = signedIn(member);
  waitFor(client->updateUser(Json{{"email", newEmail}}));

  // Nothing changes before the link is opened.
  QTemporaryDir later;
  HostedClient again(serverUrl(), serverKey(), later.filePath(QStringLiteral("s.json")));
  EXPECT_THROW(waitFor(again.signInWithPassword(q(newEmail), q(member.password))), AuthError);
  EXPECT_EQ(QUrl(lastMailedLink(member.email, "email_change_notice")).path(), "/auth/v1/verify")
      << "the old address is told, with a link to undo the change";

  const QUrl mailed(lastMailedLink(newEmail, "email_change"));
  ASSERT_EQ(mailed.path(), "/auth/v1/verify") << mailed.toString().toStdString();
  const std::string target = mailed.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).toStdString();
  const auto opened = vts::test::httpRequest(TestBackend::get().port(), boost::beast::http::verb::get, target);
  ASSERT_EQ(opened.status, 303) << opened.body;
  const QString redirected = q(opened.header("Location"));
  EXPECT_TRUE(redirected.startsWith(QStringLiteral("vantorel://auth/callback#"))) << redirected.toStdString();
  EXPECT_TRUE(redirected.contains(QStringLiteral("type=email_change"))) << redirected.toStdString();

  // The new address signs in with the same password; the old one no longer does.
  EXPECT_EQ(waitFor(again.signInWithPassword(q(newEmail), q(member.password))).user.email, q(newEmail));
  EXPECT_THROW(waitFor(again.signInWithPassword(q(member.email), q(member.password))), AuthError);
}

}  // namespace
}  // namespace vt::test
