/*
 * Registers the settings feature with the application: its inactivity watch, three routes and
 * three menu entries. The routes create a new screen from the page context when called, and the
 * menu entries point to routes by name. The settings page is a shell route and so falls under the
 * watch, while the capture and install pages are outside routes.
 */
#include "features/settings/settings_module.h"

#include "features/settings/presentation/capture_screen.h"
#include "features/settings/presentation/inactivity_watcher.h"
#include "features/settings/presentation/install_screen.h"
#include "features/settings/presentation/settings_screen.h"
#include "features/settings/settings_texts.h"
#include "features/workspace/workspace_menus.h"
#include "navigation/module_registry.h"

namespace vt {
namespace {

constexpr AppIcon kSettings{0xe8b8};
constexpr AppIcon kInstallDesktop{0xeb71};

}  // namespace

void addSettingsModule(ModuleRegistry& app) {
  // Every page inside the shell is watched for inactivity; pages outside it
  // never sign the user out.
  app.shellParts().whileShown.append(
      [](ProviderContainer& container, QWidget* frame) { watchInactivity(container, frame); });
  app.addOutsideRoute(
      routeOf(routes::capture,
              [](const PageContext& page) {
                // The token comes from the :token part of the path. A link without a kind is
                // treated as "stamp".
                return new CaptureScreen(page.container, page.match.param(QStringLiteral("token")),
                                         page.match.query(QStringLiteral("kind")).value_or(QStringLiteral("stamp")));
              },
              {.needs = {.anybody = true, .below = true}}));
  app.addOutsideRoute(routeOf(routes::install,
                              [](const PageContext& page) { return new InstallScreen(page.container, page.router); },
                              {.needs = {.beforeFirstCompany = true}}));
  // Set up without the extra needs that the two outside routes state.
  app.addShellRoute(routeOf(routes::settings,
                              [](const PageContext& page) { return new SettingsScreen(page.container); }));

  // Of the three entries, this one alone asks for a place in the bottom bar.
  app.add(MenuEntry{.section = MenuSection::office,
                    .order = 50,
                    .icon = kSettings,
                    .label = settings_texts::settings,
                    .route = routes::settings,
                    .inBottomBar = true});
  app.add(MenuEntry{.section = MenuSection::officeEnd,
                    .order = 10,
                    .icon = kInstallDesktop,
                    .label = settings_texts::installTheApp,
                    .route = routes::install});
  // Leads to the same route as the first entry, with the same icon and label, but from another
  // menu section.
  app.add(MenuEntry{.section = MenuSection::companySystem,
                    .order = 10,
                    .icon = kSettings,
                    .label = settings_texts::settings,
                    .route = routes::settings});
}

}  // namespace vt
