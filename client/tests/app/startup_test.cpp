/*
 * Exercises the program's start: the container built over stored preferences, the choice of
 * backend, the logging of provider failures and the main window's reaction to language and theme.
 * Most tests build a container over temporary preferences and read providers from it, so they see
 * the wiring the program itself gets from createAppContainer. The hosted client, Qt's message
 * handler and the application palette are shared by the whole process, so tests touching the first
 * two put them back before they end.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLoggingCategory>
#include <stdexcept>

#include "app/app.h"
#include "app/startup.h"
#include "navigation/router_view.h"
#include "platform/async/wait_for.h"
#include "platform/data/hosted_client.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/locale_controller.h"
#include "platform/state/provider.h"
#include "platform/theme/theme_mode_controller.h"
#include "shell/client_guard.h"
#include "support/temporary_preferences.h"
#include "ui/form_sheet.h"

namespace vt {
namespace {

TEST(StartUp, FirstStartIsAlbanianAndDarkAndChoicesSurviveARestart) {
  test::TemporaryPreferences preferences;
  {
    // The inner scope destroys this container before the restart, so the values read later can
    // only come from the store.
    auto container = createAppContainer(preferences.store());
    EXPECT_EQ(container->read(localeControllerProvider), "sq");
    EXPECT_EQ(container->read(appL10nProvider)->appLanguage(), AppLanguage::sq);
    EXPECT_EQ(container->read(themeModeControllerProvider), ThemeMode::dark);

    auto saving = container->notifier(localeControllerProvider).set(QStringLiteral("en"));
    // The new language is readable at once, while the returned future stands for the write to the
    // preferences; it must be awaited before the store is reopened.
    EXPECT_EQ(container->read(localeControllerProvider), "en");  // before the save completes
    waitFor(saving);
    waitFor(container->notifier(themeModeControllerProvider).set(ThemeMode::system));
  }
  auto restarted = createAppContainer(preferences.reopen());
  EXPECT_EQ(restarted->read(localeControllerProvider), "en");
  EXPECT_EQ(restarted->read(appL10nProvider)->appLanguage(), AppLanguage::en);
  EXPECT_EQ(restarted->read(themeModeControllerProvider), ThemeMode::system);
}

TEST(StartUp, AStoredLanguageTheProgramDoesNotSpeakShowsAlbanian) {
  test::TemporaryPreferences preferences;
  // Written straight to the store, past the controller, to imitate a value the controller would be
  // handed at start.
  waitFor(preferences.store()->setString(QStringLiteral("locale"), QStringLiteral("de")));
  auto container = createAppContainer(preferences.store());
  // The controller reports the stored code unchanged; the fallback happens where the texts are
  // looked up, so "de" is kept while Albanian is shown.
  EXPECT_EQ(container->read(localeControllerProvider), "de");
  EXPECT_EQ(container->read(appL10nProvider)->appLanguage(), AppLanguage::sq);
}

TEST(StartUp, EveryFormSheetAsksTheClientChangeConfirmationFirst) {
  test::TemporaryPreferences preferences;
  auto container = createAppContainer(preferences.store());
  using Gate = Future<bool> (*)(QWidget*, ProviderContainer&);
  // std::function::target gives a pointer only when the stored callable has exactly the type asked
  // for. The gate must therefore hold the plain function itself; a lambda calling it would yield
  // null here.
  const FormSheetGate gate = container->read(formSheetGateProvider);
  ASSERT_NE(gate.target<Gate>(), nullptr);
  EXPECT_EQ(*gate.target<Gate>(), &confirmClientChange);
}

TEST(StartUp, TheLocalBackendNeverMakesAHostedClient) {
  // Clears whatever an earlier test in the process may have initialised, or the first expectation
  // would depend on test order.
  HostedClient::reset();
  initializeBackend(Backend::local);
  EXPECT_FALSE(HostedClient::isInitialized());
  ProviderContainer container;
  EXPECT_THROW(container.read(supabaseClientProvider), std::logic_error);
  initializeBackend(Backend::supabase);
  EXPECT_TRUE(HostedClient::isInitialized());
  HostedClient::reset();
}

// Qt takes a plain function as message handler, which cannot capture, so the handler finds the
// test's list through this pointer.
QStringList* capturedLog = nullptr;

void captureMessage(QtMsgType, const QMessageLogContext& context, const QString& message) {
  if (capturedLog) capturedLog->append(QString::fromUtf8(context.category) + QStringLiteral(": ") + message);
}

TEST(StartUp, ProviderFailuresAreLoggedUnderTheirNameOrTypeName) {
  QStringList log;
  capturedLog = &log;
  auto previous = qInstallMessageHandler(captureMessage);
  test::TemporaryPreferences preferences;
  auto container = createAppContainer(preferences.store());
  Provider<int> unnamed([](Ref&) -> int { throw std::runtime_error("no rows"); });
  Provider<int> named([](Ref&) -> int { throw std::runtime_error("denied"); }, {.name = "invoicesProvider"});
  EXPECT_THROW(container->read(unnamed), std::runtime_error);
  EXPECT_THROW(container->read(named), std::runtime_error);
  // The handler is restored before the pointer is cleared and before the fatal assertion below,
  // which could leave the test early with the list still registered.
  qInstallMessageHandler(previous);
  capturedLog = nullptr;

  // One line per failed read, and the guard for the indexing that follows.
  ASSERT_EQ(log.size(), 2);
  // A provider without a name is logged by its C++ type. The handler puts the category and ": " in
  // front, giving "vantorel.state: vt::Provider<int> failed".
  EXPECT_TRUE(log[0].startsWith(QStringLiteral("vantorel.state: vt::Provider<int> failed"))) << log[0].toStdString();
  EXPECT_TRUE(log[0].contains(QStringLiteral("no rows")));
  EXPECT_TRUE(log[1].startsWith(QStringLiteral("vantorel.state: invoicesProvider failed")));
}

TEST(MirovaldApp, TitleStaysVantorelAndTheWindowFollowsLanguageAndTheme) {
  test::TemporaryPreferences preferences;
  auto container = createAppContainer(preferences.store());
  MirovaldApp window(*container);
  EXPECT_EQ(window.windowTitle(), "Vantorel");
  drainEvents();
  ASSERT_TRUE(window.routerView()->currentPage());
  EXPECT_EQ(window.routerView()->currentPage()->objectName(), "SignInScreen");  // nobody is signed in
  EXPECT_EQ(window.locale().language(), QLocale::Albanian);
  // Taken while the default dark theme is on, as the measure for the light theme at the end.
  const QColor darkWindow = QApplication::palette().color(QPalette::Window);

  // Serbian comes last because the locale checks after the loop read the language left set.
  for (const char* code : {"en", "sr"}) {
    waitFor(container->notifier(localeControllerProvider).set(QString::fromUtf8(code)));
    drainEvents();
    EXPECT_EQ(window.windowTitle(), "Vantorel") << code;
  }
  EXPECT_EQ(window.locale().language(), QLocale::Serbian);
  EXPECT_EQ(window.locale().script(), QLocale::LatinScript);

  waitFor(container->notifier(themeModeControllerProvider).set(ThemeMode::light));
  drainEvents();
  // Compares lightness rather than exact colours, so the palettes can be retuned without touching
  // the test.
  EXPECT_GT(QApplication::palette().color(QPalette::Window).lightness(), darkWindow.lightness());
}

}  // namespace
}  // namespace vt
