#pragma once

#include "navigation/route_name.h"
#include "navigation/route_table.h"
#include "platform/l10n/inline_text.h"

namespace vt {

class ModuleRegistry;

namespace routes {
inline constexpr RouteName clientPage{"clientPage", "/klientet/:companyId"};
inline constexpr RouteName clientBooks{"clientBooks", "/klientet/:companyId/librat"};
inline constexpr RouteName clientSettings{"clientSettings", "/klientet/:companyId/cilesimet"};
}  // namespace routes

// The office's workspace around one client: a client's page and settings,
// the client frame around a client's pages (its header, menu and tabs) and
// the office pages that first ask for the client.
void addWorkspaceModule(ModuleRegistry& app);

// Adds a page below a client's page; `route` carries its full template
// ("/klientet/:companyId/kontimi"), matched by its last segment.
void addClientPageRoute(ModuleRegistry& app, const RouteName& route, PageBuilder build);

// A page of the office that works on one client at a time: it first asks for
// which client (under `title` and `subtitle`), then shows the page `build`
// makes.
PageBuilder askingForClient(InlineText title, InlineText subtitle, PageBuilder build);

}  // namespace vt
