/*
 * Follows a link from the launch arguments to the page it opens: which links are recognised, how a
 * second start passes one to the running program over a local socket, how the scheme is registered
 * with the desktop, and what opening a link does. The channel under test answers from the test's
 * own thread, so the client side runs on another thread while the test keeps processing events.
 * The registration test redirects the desktop's folders and records the tools it would start
 * instead of running them.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <future>

#include <unistd.h>

#include "app/external_link.h"
#include "app/go_router.h"
#include "app/link_channel.h"
#include "app/link_opener.h"
#include "app/link_scheme.h"
#include "features/auth/domain/current_user.h"
#include "navigation/router_view.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/l10n/locale_controller.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "support/temporary_preferences.h"

namespace vt {
namespace {

// Has the shape the parser accepts for a refresh token; the table below contrasts it with one that
// is too short and one followed by an encoded line break.
const QString kToken = QStringLiteral("Q2xpZW50LXJlZnJlc2gtdG9rZW4tMTIzNDU2Nzg5MA");

TEST(AuthLink, OnlyTheServersCallbackShapesAreTaken) {
  // Ends in an open `type=`, so that each case appends its own type; a case that appends nothing
  // has an empty type and is refused.
  const QString session = QStringLiteral("#access_token=eyJ.a.b&expires_at=1&expires_in=3600&refresh_token=") +
                          kToken + QStringLiteral("&token_type=bearer&type=");
  // A link that is taken gives either a type with its refresh token or an error code alone. The
  // scheme may be in capitals, but another host, a longer path, a user name before the host or
  // another scheme makes it no link at all.
  const std::pair<QString, std::optional<AuthLink>> cases[] = {
      {QStringLiteral("vantorel://auth/callback") + session + QStringLiteral("recovery"),
       AuthLink{.type = QStringLiteral("recovery"), .refreshToken = kToken}},
      {QStringLiteral("VANTOREL://auth/callback") + session + QStringLiteral("email_change"),
       AuthLink{.type = QStringLiteral("email_change"), .refreshToken = kToken}},
      {QStringLiteral("vantorel://auth/callback#error=access_denied&error_code=otp_expired&error_description=Email%20"
                      "link%20is%20invalid"),
       AuthLink{.errorCode = QStringLiteral("otp_expired")}},
      // The server's description is never shown, and an odd code is no code.
      {QStringLiteral("vantorel://auth/callback#error=access_denied&error_code=Call%20+383&error_description=x"),
       AuthLink{.errorCode = QStringLiteral("unknown")}},
      {QStringLiteral("vantorel://auth/callback") + session + QStringLiteral("signup"), std::nullopt},
      {QStringLiteral("vantorel://auth/callback") + session, std::nullopt},
      {QStringLiteral("vantorel://auth/callback#type=recovery&refresh_token=short"), std::nullopt},
      {QStringLiteral("vantorel://auth/callback#type=recovery&refresh_token=") + kToken + QStringLiteral("%0A"),
       std::nullopt},
      {QStringLiteral("vantorel://evil/callback") + session + QStringLiteral("recovery"), std::nullopt},
      {QStringLiteral("vantorel://auth/callback/x") + session + QStringLiteral("recovery"), std::nullopt},
      {QStringLiteral("vantorel://user@auth/callback") + session + QStringLiteral("recovery"), std::nullopt},
      {QStringLiteral("https://auth/callback") + session + QStringLiteral("recovery"), std::nullopt},
      {QStringLiteral("vantorel://auth/callback") + session + QStringLiteral("recovery") +
           QString(kMaxLinkLength, QLatin1Char('a')),
       std::nullopt},
  };
  for (const auto& [argument, expected] : cases) {
    EXPECT_EQ(authLinkOf(argument), expected) << argument.left(120).toStdString();
    // For these callback links both functions must agree; an invitation link, checked after the
    // loop, is an external link without being an authentication link.
    EXPECT_EQ(isExternalLink(argument), expected.has_value()) << argument.left(120).toStdString();
  }
  EXPECT_TRUE(isExternalLink(QStringLiteral("vantorel://ftesa/t1")));
  EXPECT_EQ(authLinkOf(QStringLiteral("vantorel://ftesa/t1")), std::nullopt);
  // The argument comes back unchanged, after the program's name and an option have been passed
  // over.
  EXPECT_EQ(externalLinkArgument({QStringLiteral("vantorel"), QStringLiteral("--style=fusion"),
                                  QStringLiteral("vantorel://auth/callback") + session + QStringLiteral("recovery")}),
            QStringLiteral("vantorel://auth/callback") + session + QStringLiteral("recovery"));
}

// Sends `bytes` to the channel from another thread, as a second start of the
// program would, and answers what came back.
QByteArray sendRaw(const QString& serverName, const QByteArray& bytes) {
  // The lambda captures by reference, which holds because get() below waits for the thread to end
  // before this function returns. The socket is created, used and destroyed on that one thread.
  auto answer = std::async(std::launch::async, [&] {
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(3000)) return QByteArray("not connected");
    socket.write(bytes);
    socket.waitForBytesWritten(3000);
    socket.waitForReadyRead(3000);
    QByteArray read = socket.readAll();
    // Tells a connection that was dropped without an answer from one that is still open but
    // silent, which gives an empty array.
    if (read.isEmpty() && socket.state() != QLocalSocket::ConnectedState) return QByteArray("closed");
    return read;
  });
  // Events must run here while the other thread blocks on its socket, since the channel lives on
  // this thread. Calling get() straight away would leave the channel unable to answer, and the
  // waits above would run out.
  runEventsUntil([&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                 std::chrono::seconds(10));
  return answer.get();
}

// Hands the link over as a second start would, again with events running here so that the channel
// can reply while handOver waits.
bool handOverFromAnotherThread(const QString& serverName, const QString& link) {
  auto taken = std::async(std::launch::async, [&] { return LinkChannel::handOver(serverName, link); });
  runEventsUntil([&] { return taken.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                 std::chrono::seconds(10));
  return taken.get();
}

TEST(LinkChannel, ASecondStartHandsItsLinkToTheRunningProgramAndNothingElseGetsThrough) {
  QTemporaryDir folder;
  const QString name = folder.filePath(QStringLiteral("links"));
  EXPECT_FALSE(LinkChannel::handOver(name, QStringLiteral("vantorel://ftesa/t1"), 500)) << "nobody listens yet";

  // Declared before the channel, whose callback writes to it by reference, so that it outlives the
  // channel.
  QStringList received;
  LinkChannel running(name);
  ASSERT_TRUE(running.listen([&](const QString& link) { received << link; }));
  LinkChannel second(name);
  EXPECT_FALSE(second.listen([](const QString&) {})) << "the name is taken while the first runs";

  EXPECT_TRUE(handOverFromAnotherThread(name, QStringLiteral("vantorel://ftesa/t1")));
  EXPECT_EQ(received, QStringList{"vantorel://ftesa/t1"});

  // Not our links, text that is not UTF-8, and a line without end past the bound.
  EXPECT_EQ(sendRaw(name, "/settings\n"), "0");
  EXPECT_EQ(sendRaw(name, "vantorel://ftesa/\xff\xfe\n"), "0");
  // With no line end the text never completes a link; the channel drops the connection instead of
  // collecting bytes without limit.
  EXPECT_EQ(sendRaw(name, QByteArray(kMaxLinkLength * 4, 'a')), "closed");
  // Still only the first link: none of the three refused messages reached the callback.
  EXPECT_EQ(received.size(), 1);
  // The channel still serves after them.
  EXPECT_TRUE(handOverFromAnotherThread(name, QStringLiteral("/capture/c1")));
  EXPECT_EQ(received.last(), "/capture/c1");
}

TEST(LinkChannel, ASocketLeftBehindByAProgramThatEndedIsTakenOver) {
  QTemporaryDir folder;
  const QString name = folder.filePath(QStringLiteral("links"));
  // A plain file at the socket's path stands in for the leftover: the name exists but nobody
  // answers on it, unlike in the test above, where a live channel keeps its name.
  QFile stale(name);
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  stale.close();
  LinkChannel running(name);
  QStringList received;
  ASSERT_TRUE(running.listen([&](const QString& link) { received << link; }));
  EXPECT_TRUE(handOverFromAnotherThread(name, QStringLiteral("vantorel://ftesa/t2")));
  EXPECT_EQ(received, QStringList{"vantorel://ftesa/t2"});
  // The default name ends in the user's id, so that two users of one machine do not share a
  // channel.
  EXPECT_TRUE(LinkChannel::defaultServerName().endsWith(QStringLiteral("/vantorel-links-") +
                                                        QString::number(::getuid())));
}

// Points the desktop's folders at a temporary one for the test's length, so
// that nothing reaches the machine's real ones.
class TemporaryXdgFolders {
 public:
  // Must be created before anything asks for the desktop's folders. The old values are saved
  // first, because the variables are overwritten straight after.
  TemporaryXdgFolders() {
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
      // qgetenv gives an empty value both for an unset variable and for one set to nothing, so
      // whether it was set is kept apart.
      saved_.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
      qputenv(name, folder_.filePath(QString::fromLatin1(name)).toUtf8());
    }
  }
  // Runs before the members are destroyed, so the variables stop pointing at the temporary folder
  // before it is removed.
  ~TemporaryXdgFolders() {
    for (const auto& [name, value, wasSet] : saved_) {
      if (wasSet)
        qputenv(name, value);
      else
        qunsetenv(name);
    }
  }
  // Relies on the constructor naming each folder after its variable.
  QString dataHome() const { return folder_.filePath(QStringLiteral("XDG_DATA_HOME")); }

 private:
  struct Saved {
    const char* name;
    QByteArray value;
    bool wasSet;
  };
  QTemporaryDir folder_;
  std::vector<Saved> saved_;
};

TEST(LinkSchemeRegistration, TheEntryIsWrittenUnderTheDataFolderOnceAndAgainForAnotherProgram) {
  TemporaryXdgFolders xdg;
  const QString folder = LinkSchemeRegistration::defaultApplicationsFolder();
  ASSERT_EQ(folder, xdg.dataHome() + QStringLiteral("/applications"));

  QStringList started;
  // Captured by reference, so changing it later makes the same `tools` find nothing.
  bool haveTools = true;
  // The first function finds a tool by name and answers an empty string when there is none; the
  // second would start it, but here only records the command line.
  const LinkSchemeRegistration::Tools tools{
      [&](const QString& name) { return haveTools ? QStringLiteral("/usr/bin/") + name : QString(); },
      [&](const QString& program, const QStringList& arguments) {
        started << program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
      }};
  // Holds a space, a quote, a percent sign and a dollar sign, each of which could break the
  // entry's command line.
  const QString program = QStringLiteral("/opt/Vantorel 1/bin/van\"torel%$");
  EXPECT_TRUE(LinkSchemeRegistration(folder, program, tools).ensureRegistered());
  QFile entry(folder + QStringLiteral("/vantorel.desktop"));
  ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n'));
  EXPECT_TRUE(lines.contains(QStringLiteral("MimeType=x-scheme-handler/vantorel;")));
  EXPECT_TRUE(lines.contains(QStringLiteral("[Desktop Entry]")));
  // The path is quoted because of its space. Inside the quotes a quote or dollar sign gets a
  // backslash, which the entry's own string escaping then doubles, and a percent sign is doubled
  // so that it is not read as a field code. Only the final %u is one, replaced by the link.
  EXPECT_TRUE(lines.contains(QStringLiteral(R"(Exec="/opt/Vantorel 1/bin/van\\"torel%%\\$" %u)")));
  EXPECT_EQ(started, (QStringList{"/usr/bin/xdg-mime default vantorel.desktop x-scheme-handler/vantorel",
                                  "/usr/bin/update-desktop-database " + folder}));

  started.clear();
  // The entry already names this program, so nothing is written and no tool is started.
  EXPECT_FALSE(LinkSchemeRegistration(folder, program, tools).ensureRegistered()) << "registered already";
  EXPECT_TRUE(started.isEmpty());

  // Another program (a moved installation) takes the entry over, also without the tools.
  haveTools = false;
  EXPECT_TRUE(LinkSchemeRegistration(folder, QStringLiteral("/usr/bin/vantorel"), tools).ensureRegistered());
  EXPECT_TRUE(started.isEmpty());
  // Opened anew, so that reading begins at the start of what the entry now holds.
  entry.close();
  ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
  // The line breaks at both ends make this match a whole line.
  EXPECT_TRUE(QString::fromUtf8(entry.readAll()).contains(QStringLiteral("\nExec=\"/usr/bin/vantorel\" %u\n")));
}

TEST(LinkOpener, InvitationLinksNavigateAndARefusedSignInLinkTellsWhy) {
  test::TemporaryPreferences preferences;
  StreamController<std::optional<AppUser>> auth;
  ProviderContainer container({
      sharedPreferencesProvider.overrideWithValue(preferences.store()),
      backendProvider.overrideWithValue(Backend::local),
      authStateChangesProvider.overrideWith([auth](Ref&) { return auth.stream(); }),
  });
  // The message below is compared word for word, so the language is fixed.
  container.notifier(localeControllerProvider).set(QStringLiteral("en"));
  auto router = container.read(goRouterProvider);
  // Announces that nobody is signed in.
  auth.add(std::nullopt);
  RouterView view(container, *router);
  LinkOpener opener(container, *router, view);
  // Collects the text of each snack bar in the view's window, so the comparison below also shows
  // that the earlier links left no message.
  const auto snackBars = [&] {
    QStringList texts;
    for (auto* bar : view.window()->findChildren<QLabel*>(QStringLiteral("snackBar"))) texts << bar->text();
    return texts;
  };

  waitFor(opener.open(QStringLiteral("vantorel://ftesa/tok-9")));
  drainEvents();
  EXPECT_EQ(router->location(), "/ftesa/tok-9");
  waitFor(opener.open(QStringLiteral("/settings")));
  EXPECT_EQ(router->location(), "/ftesa/tok-9") << "not a link of ours";

  waitFor(opener.open(QStringLiteral("vantorel://auth/callback#error=access_denied&error_code=otp_expired")));
  EXPECT_EQ(snackBars(), QStringList{"That code has expired. Request a new one."});
  // A refused link signs nobody in.
  EXPECT_EQ(container.read(currentUserProvider), std::nullopt);
}

}  // namespace
}  // namespace vt
