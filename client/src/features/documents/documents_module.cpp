#include "features/documents/documents_module.h"

#include "features/documents/documents_texts.h"
#include "features/documents/presentation/documents_screen.h"
#include "features/workspace/workspace_menus.h"
#include "features/workspace/workspace_module.h"
#include "navigation/module_registry.h"

namespace vt {

void addDocumentsModule(ModuleRegistry& app) {
  addClientPageRoute(app, routes::clientDocuments,
                     [](const PageContext& page) { return new DocumentsScreen(page.container); });
  app.add(ClientTabEntry{.group = ClientTabGroup::general,
                         .order = 30,
                         .icon = AppIcon{0xe2c8},
                         .label = documents_texts::documents,
                         .path = QStringLiteral("/dokumentet"),
                         .nested = true,
                         .target = toClientRoute(routes::clientDocuments)});
}

}  // namespace vt
