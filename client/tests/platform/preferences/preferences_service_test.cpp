/*
 * Checks that preferences written through the service or its store land under the right keys and
 * survive a reopen, that missing or unknown values read as defaults, and that the providers work
 * on a store put in by an override. Each test has its own temporary store, so no value passes from
 * one to the next. Writes that return a future are finished with waitFor before the value is read
 * back.
 */
#include <gtest/gtest.h>

#include <QSettings>

#include "platform/async/wait_for.h"
#include "platform/preferences/preferences_service.h"
#include "platform/preferences/rail_state.h"
#include "platform/state/provider_container.h"
#include "support/temporary_preferences.h"

namespace vt {
namespace {

TEST(PreferencesService, MissingKeysReadAsTheirDefaults) {
  test::TemporaryPreferences preferences;
  PreferencesService service(preferences.store());
  // With nothing stored, the company and the locale read as absent, while the theme and the logout
  // minutes have real defaults, dark and 0.
  EXPECT_FALSE(service.readCompanyId());
  EXPECT_EQ(service.readThemeMode(), ThemeMode::dark);
  EXPECT_FALSE(service.readLocale());
  EXPECT_EQ(service.readAutoLogoutMinutes(), 0);
  EXPECT_TRUE(service.readDeadlinesDone(QStringLiteral("c1")).isEmpty());
}

TEST(PreferencesService, PerCompanySetsAreStoredSortedAndApart) {
  test::TemporaryPreferences preferences;
  PreferencesService service(preferences.store());
  // The set is handed over as b, a, but the stored list must be a, b, so that the same set gives
  // the same stored text whatever its order.
  waitFor(service.writeDeadlinesDone(QStringLiteral("c1"), {QStringLiteral("b"), QStringLiteral("a")}));
  waitFor(service.writeExpiryChecked(QStringLiteral("c2"), {QStringLiteral("lot-9")}));

  // Reads the file without the service, so a wrong key or order cannot be hidden by a reader that
  // makes the same mistake. The key is the setting's name, a colon and the company.
  QSettings raw(preferences.path(), QSettings::IniFormat);
  EXPECT_EQ(raw.value(QStringLiteral("deadlines_done:c1")).toStringList(),
            (QStringList{QStringLiteral("a"), QStringLiteral("b")}));

  PreferencesService reopened(preferences.reopen());
  EXPECT_EQ(reopened.readDeadlinesDone(QStringLiteral("c1")), (QSet<QString>{"a", "b"}));
  // c2 has only an expiry entry, so this shows that the setting as well as the company keeps sets
  // apart.
  EXPECT_TRUE(reopened.readDeadlinesDone(QStringLiteral("c2")).isEmpty());
  EXPECT_EQ(reopened.readExpiryChecked(QStringLiteral("c2")), QSet<QString>{"lot-9"});
  // An empty set has to replace the stored one; if the write were skipped, a and b would come back
  // after the reopen.
  waitFor(reopened.writeDeadlinesDone(QStringLiteral("c1"), {}));
  EXPECT_TRUE(PreferencesService(preferences.reopen()).readDeadlinesDone(QStringLiteral("c1")).isEmpty());
}

TEST(PreferencesService, ThemeModeNamesMustMatchExactly) {
  struct Case {
    const char* stored;
    ThemeMode expected;
  };
  // The names are compared by case, and an unknown one such as "sepia" gives the dark default
  // instead of an error.
  for (const Case& c : {Case{"system", ThemeMode::system}, Case{"light", ThemeMode::light},
                        Case{"dark", ThemeMode::dark}, Case{"System", ThemeMode::dark},
                        Case{"LIGHT", ThemeMode::dark}, Case{"sepia", ThemeMode::dark}}) {
    test::TemporaryPreferences preferences;
    waitFor(preferences.store()->setString(QStringLiteral("theme_mode"), QString::fromUtf8(c.stored)));
    EXPECT_EQ(PreferencesService(preferences.store()).readThemeMode(), c.expected) << c.stored;
  }
}

TEST(PreferencesService, AStoredValueOfTheWrongKindIsAnError) {
  test::TemporaryPreferences preferences;
  waitFor(preferences.store()->setString(QStringLiteral("auto_logout_minutes"), QStringLiteral("soon")));
  // A missing key gives 0, but a present value that is not a number throws, so a caller has to be
  // ready for both.
  EXPECT_THROW(PreferencesService(preferences.store()).readAutoLogoutMinutes(), std::invalid_argument);
  waitFor(preferences.store()->setInt(QStringLiteral("auto_logout_minutes"), 15));
  // An INI file keeps its values as text, so the reopened store has to turn "15" back into a
  // number.
  EXPECT_EQ(PreferencesService(preferences.reopen()).readAutoLogoutMinutes(), 15);
}

TEST(PreferencesService, TheStoreMustBeProvidedByStartUp) {
  ProviderContainer container;
  try {
    // An error thrown while a provider is built comes out of read(), here from the store that
    // nobody has supplied.
    container.read(preferencesServiceProvider);
    FAIL() << "expected an error";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "sharedPreferencesProvider must be overridden");
  }
}

TEST(RailCollapsed, TogglingTwiceReturnsToTheFirstStateAndStoresIt) {
  test::TemporaryPreferences preferences;
  // Puts the temporary store in place of the provider that throws when it is not overridden.
  ProviderContainer container({sharedPreferencesProvider.overrideWithValue(preferences.store())});
  EXPECT_FALSE(container.read(railCollapsedProvider));
  container.notifier(railCollapsedProvider).toggle();
  EXPECT_TRUE(container.read(railCollapsedProvider));
  // Nothing waits for the write after toggle(), so the value has to be there for a store reopened
  // straight afterwards.
  EXPECT_EQ(preferences.reopen()->getBool(QStringLiteral("rail_collapsed")), true);
  container.notifier(railCollapsedProvider).toggle();
  EXPECT_FALSE(container.read(railCollapsedProvider));
  EXPECT_EQ(preferences.reopen()->getBool(QStringLiteral("rail_collapsed")), false);
}

}  // namespace
}  // namespace vt
