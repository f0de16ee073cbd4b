#include "features/assets/assets_module.h"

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
  const InlineText depreciation{"Depreciation", "Zhvlerësimi", "Amortizacija"};
  app.addShellRoute(routeOf(routes::officeDepreciation, askingForClient(depreciation,
                                                                        {"Straight-line depreciation, posted monthly.",
                                                                         "Zhvlerësim linear, regjistruar çdo muaj.",
                                                                         "Linearna amortizacija, knjižena mesečno."},
                                                                        assetsScreen)));

  app.add(MenuEntry{.section = MenuSection::officeDeclarations,
                    .order = 50,
                    .icon = kTrendingDown,
                    .label = depreciation,
                    .route = routes::officeDepreciation,
                    .shown = [](const MenuContext& context) { return context.isOffice; }});
  app.add(MenuEntry{.section = MenuSection::companyClient,
                    .order = 90,
                    .icon = kTrendingDown,
                    .label = {"Fixed assets", "Asetet", "Osnovna sredstva"},
                    .route = routes::assets,
                    .shown = [](const MenuContext& context) { return context.hasAny({CompanyModule::accounting}); }});
  app.add(ClientTabEntry{.group = ClientTabGroup::accounting,
                         .order = 190,
                         .icon = kTrendingDown,
                         .label = {"Fixed assets", "Mjetet themelore", "Osnovna sredstva"},
                         .path = QStringLiteral("/assets"),
                         .modules = {CompanyModule::accounting},
                         .target = toRoute(routes::assets)});
}

}  // namespace vt
