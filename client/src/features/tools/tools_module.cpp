/*
 * Registers the pages of the tools with the application: three shell routes, each with a function
 * that builds its screen from the page context, and menu entries for the import hub and the
 * problem report. The photo page gets a route here but no menu entry.
 */
#include "features/tools/tools_module.h"

#include "features/tools/presentation/report_problem_screen.h"
#include "features/tools/presentation/import_hub_screen.h"
#include "features/tools/presentation/photo_to_excel_screen.h"
#include "features/tools/tools_texts.h"
#include "features/workspace/workspace_menus.h"
#include "navigation/module_registry.h"

namespace vt {

void addToolsModule(ModuleRegistry& app) {
  // Shared by the three routes, so a change to these needs changes the access to all three pages.
  const RouteOptions officeOnly{.needs = {.officeOnly = true, .below = true}};
  app.addShellRoute(routeOf(
      routes::photoToExcel, [](const PageContext& page) { return new PhotoToExcelScreen(page.container); },
      officeOnly));
  app.addShellRoute(routeOf(
      routes::importHub, [](const PageContext& page) { return new ImportHubScreen(page.container, page.router); },
      officeOnly));
  app.addShellRoute(routeOf(
      routes::report, [](const PageContext& page) { return new ReportProblemScreen(page.container); }, officeOnly));

  // The label is the text constant itself, not a string already picked for one language.
  app.add(MenuEntry{.section = MenuSection::office,
                    .order = 40,
                    .icon = AppIcon{0xf09b},
                    .label = tools_texts::import,
                    .route = routes::importHub,
                    .inBottomBar = true});
  app.add(MenuEntry{.section = MenuSection::officeEnd,
                    .order = 20,
                    .icon = AppIcon{0xe87f},
                    .label = tools_texts::reportAProblem,
                    .route = routes::report});
}

}  // namespace vt
