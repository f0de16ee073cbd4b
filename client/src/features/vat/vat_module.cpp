#include "features/vat/vat_module.h"

#include "features/vat/presentation/vat_screen.h"
#include "features/vat/vat_texts.h"
#include "features/workspace/workspace_menus.h"
#include "navigation/module_registry.h"

namespace vt {

void addVatModule(ModuleRegistry& app) {
  constexpr AppIcon percent{0xeb58};
  app.addShellRoute(routeOf(
      routes::vat, [](const PageContext& page) { return new VatScreen(page.container); }, {.clientPage = true}));
  app.add(MenuEntry{.section = MenuSection::companyClient,
                    .order = 130,
                    .icon = percent,
                    .label = vat_texts::vat,
                    .route = routes::vat,
                    .shown = [](const MenuContext& context) { return context.hasAny({CompanyModule::accounting}); }});
  app.add(ClientTabEntry{.group = ClientTabGroup::atk,
                         .order = 210,
                         .icon = percent,
                         .label = vat_texts::vatTab,
                         .path = QStringLiteral("/vat"),
                         .modules = {CompanyModule::accounting},
                         .target = toRoute(routes::vat)});
}

}  // namespace vt
