#include "features/assets/assets_module.h"

#include "features/assets/assets_texts.h"
#include "features/companies/companies_module.h"
#include "features/companies/workspace_menus.h"
#include "navigation/module_registry.h"
#include "navigation/pending_screen.h"

namespace vt {
namespace {

constexpr AppIcon kTrendingDown{0xe8e3};

}  // namespace

void addAssetsModule(ModuleRegistry& app) {
  const PageBuilder assetsScreen = pendingScreen(QStringLiteral("AssetsScreen"));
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
  app.add(MenuEntry{.section = MenuSection::companyClient,
                    .order = 90,
                    .icon = kTrendingDown,
                    .label = assets_texts::fixedAssets,
                    .route = routes::assets,
                    .shown = [](const MenuContext& context) { return context.hasAny({CompanyModule::accounting}); }});
  app.add(ClientTabEntry{.group = ClientTabGroup::accounting,
                         .order = 190,
                         .icon = kTrendingDown,
                         .label = assets_texts::fixedAssetsTab,
                         .path = QStringLiteral("/assets"),
                         .modules = {CompanyModule::accounting},
                         .target = toRoute(routes::assets)});
}

}  // namespace vt
