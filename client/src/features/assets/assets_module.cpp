/*
 * Registers the fixed assets with the application: a background run, two routes, two menu entries
 * and a client tab. Both routes end in the same AssetsScreen, one directly as a client page and
 * the other after asking for a client. Menu entries and the tab refer to these routes by their
 * names in the routes namespace.
 */
#include "features/assets/assets_module.h"

#include "features/assets/assets_texts.h"
#include "features/assets/presentation/assets_controller.h"
#include "features/assets/presentation/assets_screen.h"
#include "features/workspace/workspace_menus.h"
#include "features/workspace/workspace_module.h"
#include "navigation/module_registry.h"

namespace vt {
namespace {

constexpr AppIcon kTrendingDown{0xe8e3};

}  // namespace

void addAssetsModule(ModuleRegistry& app) {
  // Depreciation posts itself from the first signed-in page on; the run lives
  // as long as the program.
  app.shellParts().whileShown.append(
      [](ProviderContainer& container, QWidget*) { container.read(autoDepreciationProvider); });
  // Shared by both routes, so a change to how the screen is built reaches the office page as well.
  const PageBuilder assetsScreen = [](const PageContext& page) { return new AssetsScreen(page.container, page.router); };
  app.addShellRoute(routeOf(routes::assets, assetsScreen, {.clientPage = true}));
  app.addShellRoute(
      routeOf(routes::officeDepreciation,
              askingForClient(assets_texts::depreciation, assets_texts::depreciationSubtitle, assetsScreen)));

  app.add(MenuEntry{.section = MenuSection::officeDeclarations,
                    .order = 50,
                    .icon = kTrendingDown,
                    .label = assets_texts::depreciation,
                    .route = routes::officeDepreciation,
                    .shown = [](const MenuContext& context) { return context.isOffice; }});
  // Needs the accounting module, the same condition the client tab below states through its
  // modules list; change both together.
  app.add(MenuEntry{.section = MenuSection::companyClient,
                    .order = 90,
                    .icon = kTrendingDown,
                    .label = assets_texts::fixedAssets,
                    .route = routes::assets,
                    .shown = [](const MenuContext& context) { return context.hasAny({CompanyModule::accounting}); }});
  // Unlike the menu entries, the tab carries its own path next to the target route; both have to
  // keep naming the assets page.
  app.add(ClientTabEntry{.group = ClientTabGroup::accounting,
                         .order = 190,
                         .icon = kTrendingDown,
                         .label = assets_texts::fixedAssetsTab,
                         .path = QStringLiteral("/assets"),
                         .modules = {CompanyModule::accounting},
                         .target = toRoute(routes::assets)});
}

}  // namespace vt
