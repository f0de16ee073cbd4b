/*
 * Registers the books page and the menu entry that opens it; both refer to routes::books, so they
 * stay on the same path.
 */
#include "features/books/books_module.h"

#include "features/books/books_texts.h"
#include "features/books/presentation/books_screen.h"
#include "features/workspace/workspace_menus.h"
#include "navigation/module_registry.h"

namespace vt {

void addBooksModule(ModuleRegistry& app) {
  app.addShellRoute(routeOf(
      routes::books, [](const PageContext& page) { return new BooksScreen(page.container); },
      {.needs = {.officeOnly = true, .below = true}}));
  // The entry has its own office condition, separate from the route's officeOnly, so a change to
  // who may see the books needs both.
  app.add(MenuEntry{.section = MenuSection::officeDeclarations,
                    .order = 20,
                    .icon = AppIcon{0xea19},
                    .label = books_texts::atkBooks,
                    .route = routes::books,
                    .shown = [](const MenuContext& context) { return context.isOffice; }});
}

}  // namespace vt
