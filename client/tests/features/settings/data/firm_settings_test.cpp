/*
 * Runs the firm settings and bank list against the local backend, with preferences held in a
 * temporary store. Each test builds a provider container for a chosen user, starts the firm
 * streams, writes through the repositories and drains the event queue before reading the providers
 * again. The drain matters because values arrive as events: a read straight after a write could
 * still see the earlier state.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <optional>

#include "features/auth/domain/current_user.h"
#include "features/settings/data/banks_repository.h"
#include "features/settings/data/firm_settings_repository.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "support/temporary_preferences.h"

namespace vt {
namespace {

const QString kFirm = QStringLiteral("firm-1");

// The user decides which firm the providers follow, through teamId. Callers declare the
// preferences before the container, so the container is destroyed first and its store outlives it.
std::unique_ptr<ProviderContainer> localContainer(std::optional<AppUser> user,
                                                  const test::TemporaryPreferences& preferences) {
  return std::make_unique<ProviderContainer>(std::vector<Override>{
      currentUserProvider.overrideWithValue(user),
      backendProvider.overrideWithValue(Backend::local),
      sharedPreferencesProvider.overrideWithValue(preferences.store()),
  });
}

// Starts the four firm-wide streams and lets their first values arrive.
void startFirmStreams(ProviderContainer& container) {
  container.read(officeCompanyIdProvider);
  container.read(firmIsOfficeProvider);
  container.read(firmNameProvider);
  container.read(firmBanksProvider);
  drainEvents();
}

TEST(FirmSettings, WithoutAUserOrAFirmTheStreamsGiveOneNeutralValue) {
  // Two different ways of having no firm: nobody signed in, and a user whose teamId is not set.
  // Both must give the same neutral values.
  for (const std::optional<AppUser>& user :
       {std::optional<AppUser>(), std::optional<AppUser>(AppUser{.id = QStringLiteral("u1")})}) {
    test::TemporaryPreferences preferences;
    auto container = localContainer(user, preferences);
    startFirmStreams(*container);
    // Writes to a firm must not reach a user who has none.
    waitFor(container->read(firmSettingsRepositoryProvider)->setIsOffice(QStringLiteral("u1"), true));
    waitFor(container->read(banksRepositoryProvider)->save(QStringLiteral("u1"), {QStringLiteral("Mine")}));
    drainEvents();
    EXPECT_EQ(container->read(officeCompanyIdProvider).requireValue(), std::nullopt);
    // Without a firm the answer is false, while a local firm that has stored nothing starts as
    // true in the next test. The two defaults must not be merged.
    EXPECT_FALSE(container->read(firmIsOfficeProvider).requireValue());
    EXPECT_EQ(container->read(firmNameProvider).requireValue(), "");
    EXPECT_EQ(container->read(firmBanksProvider).requireValue(), defaultBanks());
  }
}

TEST(FirmSettings, ALocalFirmStartsAsAnOfficeAndFollowsItsOwnWrites) {
  test::TemporaryPreferences preferences;
  auto container = localContainer(AppUser{.id = QStringLiteral("u1"), .teamId = kFirm}, preferences);
  startFirmStreams(*container);
  EXPECT_EQ(container->read(officeCompanyIdProvider).requireValue(), std::nullopt);
  EXPECT_TRUE(container->read(firmIsOfficeProvider).requireValue());
  EXPECT_EQ(container->read(firmNameProvider).requireValue(), "Zyra demo");

  auto repository = container->read(firmSettingsRepositoryProvider);
  // The write to another firm comes first with its own value, c9. If the stored key left out the
  // firm, or the stream ignored it, the checks below could see a foreign value.
  waitFor(repository->setOfficeCompany(QStringLiteral("other-firm"), QStringLiteral("c9")));
  waitFor(repository->setOfficeCompany(kFirm, QStringLiteral("c1")));
  waitFor(repository->setIsOffice(kFirm, false));
  drainEvents();
  EXPECT_EQ(container->read(officeCompanyIdProvider).requireValue(), QStringLiteral("c1"));
  EXPECT_FALSE(container->read(firmIsOfficeProvider).requireValue());

  // A stream opened later starts from what was stored.
  std::optional<bool> isOffice;
  auto listening = repository->watchIsOffice(kFirm).listen([&](bool value) { isOffice = value; });
  std::optional<bool> neverSet;
  auto listeningElsewhere =
      repository->watchIsOffice(QStringLiteral("other-firm")).listen([&](bool value) { neverSet = value; });
  drainEvents();
  EXPECT_EQ(isOffice, false);
  // This firm had only its office company written, so its office flag is still the starting value.
  // The false stored for kFirm must not leak into it.
  EXPECT_EQ(neverSet, true);
}

TEST(FirmSettings, BanksFollowSavesAndAnEmptyListBringsTheDefaultsBack) {
  test::TemporaryPreferences preferences;
  auto container = localContainer(AppUser{.id = QStringLiteral("u1"), .teamId = kFirm}, preferences);
  startFirmStreams(*container);
  auto repository = container->read(banksRepositoryProvider);
  struct Case {
    QStringList saved;
    QStringList shown;
  };
  // Deliberately not in alphabetical order, so the comparison also fails if saving or reading
  // sorts the names.
  const QStringList own{QStringLiteral("Zeta"), QStringLiteral("Alfa Bank")};
  // The order of the cases counts: the empty list is saved over a stored one, which shows that it
  // replaces the old names. The last case leaves a list that differs from the defaults, so the
  // reopened stream below can be told apart from a fresh one.
  for (const Case& c : {Case{own, own}, Case{{}, defaultBanks()}, Case{{QStringLiteral("One")}, {"One"}}}) {
    waitFor(repository->save(kFirm, c.saved));
    drainEvents();
    EXPECT_EQ(container->read(firmBanksProvider).requireValue(), c.shown) << c.saved.join(',').toStdString();
  }
  std::optional<QStringList> reopened;
  auto listening = repository->watch(kFirm).listen([&](const QStringList& banks) { reopened = banks; });
  drainEvents();
  EXPECT_EQ(reopened, QStringList{"One"});
}

}  // namespace
}  // namespace vt
