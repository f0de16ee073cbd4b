#include "features/books/books_module.h"

#include "features/books/books_texts.h"
#include "features/companies/workspace_menus.h"
#include "navigation/module_registry.h"
#include "navigation/pending_screen.h"

namespace vt {

void addBooksModule(ModuleRegistry& app) {
  app.addShellRoute(routeOf(routes::books, pendingScreen(QStringLiteral("BooksScreen")),
                            {.needs = {.officeOnly = true, .below = true}}));
  app.add(MenuEntry{.section = MenuSection::officeDeclarations,
                    .order = 20,
                    .icon = AppIcon{0xea19},
                    .label = books_texts::atkBooks,
                    .route = routes::books,
                    .shown = [](const MenuContext& context) { return context.isOffice; }});
}

}  // namespace vt
