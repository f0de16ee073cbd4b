#include "support/screen_fixture.h"

namespace vt::test {

// Out of line: each override instantiates its provider's element, which every
// screen test would otherwise compile again.
void ScreenTest::start(const QList<Company>& companies, std::vector<Override> extra) {
  std::vector<Override> overrides{
      sharedPreferencesProvider.overrideWithValue(preferences.store()),
      backendProvider.overrideWithValue(Backend::local),
      currentUserProvider.overrideWithValue(
          AppUser{.id = QStringLiteral("u1"), .teamId = QStringLiteral("f1")}),
      companiesStreamProvider.overrideWithValue(companies),
      appL10nProvider.overrideWithValue(std::make_shared<const AppL10nEn>()),
  };
  for (auto& each : extra) overrides.push_back(std::move(each));
  container = std::make_unique<ProviderContainer>(std::move(overrides));
  router = std::make_unique<AppRouter>(appRouteTable(), QStringLiteral("/"));
}

}  // namespace vt::test
