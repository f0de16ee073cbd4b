#pragma once

#include "navigation/route_name.h"
#include "navigation/route_table.h"
#include "platform/l10n/inline_text.h"

namespace vt {

class ModuleRegistry;

namespace routes {
inline constexpr RouteName home{"home", "/"};
inline constexpr RouteName myBusiness{"myBusiness", "/biznesi-im"};
inline constexpr RouteName clientPage{"clientPage", "/klientet/:companyId"};
inline constexpr RouteName clientBooks{"clientBooks", "/klientet/:companyId/librat"};
inline constexpr RouteName clientSettings{"clientSettings", "/klientet/:companyId/cilesimet"};
inline constexpr RouteName companies{"companies", "/companies"};
inline constexpr RouteName companyNew{"companyNew", "new"};
inline constexpr RouteName companyEdit{"companyEdit", ":companyId"};
inline constexpr RouteName staffConsole{"staffConsole", "/administrimi"};
}  // namespace routes

// The companies: the office's home, a client's page and the client frame
// around a client's pages, the companies' list and editor, the staff console.
void addCompaniesModule(ModuleRegistry& app);

// Adds a page below a client's page; `route` carries its full template
// ("/klientet/:companyId/kontimi"), matched by its last segment.
void addClientPageRoute(ModuleRegistry& app, const RouteName& route, PageBuilder build);

// A page of the office that works on one client at a time: it first asks for
// which client (under `title` and `subtitle`), then shows the page `build`
// makes.
PageBuilder askingForClient(InlineText title, InlineText subtitle, PageBuilder build);

}  // namespace vt
