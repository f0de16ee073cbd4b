/*
 * Turns the menu entries that the modules register into the grouped menus of the shell, and works
 * out which entry belongs to the current location. The office and the company menu differ only in
 * the sections they name and the context they pass to menuOf(), which filters, orders and
 * translates. The resulting items hold either a route or an address, and opening one acts on
 * whichever is set. activeRoute() works on those finished sections, so an entry hidden from the
 * menu can't become the active one.
 */
#include "shell/nav_sections.h"

#include <QDesktopServices>
#include <QUrl>
#include <algorithm>

#include "features/companies/companies_module.h"
#include "features/workspace/workspace_menus.h"
#include "navigation/app_router.h"
#include "navigation/module_registry.h"
#include "platform/l10n/inline_text.h"
#include "shell/app_shell.h"

namespace vt {
namespace {

QString titleOf(MenuSection section, const AppL10n& l) {
  switch (section) {
    case MenuSection::officeDeclarations:
      return tr3(l, "Office declarations", "Deklarimet e zyrës", "Prijave kancelarije");
    case MenuSection::companyClient:
      return tr3(l, "Client", "Klienti", "Klijent");
    case MenuSection::companyModules:
      return tr3(l, "Modules", "Modulet", "Moduli");
    case MenuSection::companySystem:
      return tr3(l, "System", "Sistemi", "Sistem");
    // These sections fall through to the empty title and so show no heading.
    case MenuSection::office:
    case MenuSection::officeEnd:
    case MenuSection::company:
      break;
  }
  return {};
}

// The entries of `sections` that are shown in `context`, by their order; a
// section without entries is left out.
QList<NavSection> menuOf(const ModuleRegistry& modules, std::initializer_list<MenuSection> sections,
                         const MenuContext& context, const AppL10n& l10n) {
  // A copy is sorted, so the registry's own list keeps its order.
  QList<MenuEntry> entries = *modules.list<MenuEntry>();
  // The stable sort leaves entries with equal order in the sequence in which the registry lists
  // them.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const MenuEntry& a, const MenuEntry& b) { return a.order < b.order; });
  QList<NavSection> menu;
  for (MenuSection section : sections) {
    NavSection shown{.title = titleOf(section, l10n)};
    for (const MenuEntry& entry : entries) {
      // An entry without a condition is shown in every context.
      if (entry.section != section || (entry.shown && !entry.shown(context))) continue;
      shown.items << NavItem{.icon = entry.icon,
                             .label = entry.label.in(l10n),
                             .route = entry.route,
                             .url = entry.url,
                             .inBottomBar = entry.inBottomBar};
    }
    if (!shown.items.isEmpty()) menu << shown;
  }
  return menu;
}

}  // namespace

void NavItem::open(AppRouter& router) const {
  // The address wins if both are set; an item with neither does nothing.
  if (url) {
    QDesktopServices::openUrl(QUrl(*url));
    return;
  }
  if (route) router.goNamed(*route);
}

QList<NavSection> AppShell::sections(const ModuleRegistry& modules, const AppL10n& l10n, bool isStaff,
                                     bool isOffice) {
  return menuOf(modules, {MenuSection::office, MenuSection::officeDeclarations, MenuSection::officeEnd},
                {.isStaff = isStaff, .isOffice = isOffice}, l10n);
}

QList<NavSection> AppShell::ownerSections(const ModuleRegistry& modules, const AppL10n& l10n,
                                          const std::optional<Company>& company, bool isRentacar) {
  return menuOf(modules,
                {MenuSection::company, MenuSection::companyClient, MenuSection::companyModules,
                 MenuSection::companySystem},
                {.company = company, .isRentacar = isRentacar}, l10n);
}

bool AppShell::matches(const QString& location, const RouteName& route) {
  const QString routePath = route.pathText();
  // The slash keeps the match to whole path segments: "/tax" matches "/tax" and "/tax/3" but not
  // "/taxes".
  return location == routePath || location.startsWith(routePath + QLatin1Char('/'));
}

std::optional<RouteName> AppShell::activeRoute(const RouteTable& routes, const QString& location,
                                               const QList<NavSection>& sections) {
  std::optional<RouteName> best;
  // Starting below zero lets even a route whose path has length 0 win when nothing longer matches.
  qsizetype bestLength = -1;
  bool hasHome = false;
  for (const NavSection& section : sections) {
    for (const NavItem& item : section.items) {
      if (!item.route) continue;
      if (*item.route == routes::home) hasHome = true;
      const qsizetype length = qsizetype(item.route->path.size());
      // The longest match wins: with "/tax" and "/tax/vat" in the menu, the location "/tax/vat/3"
      // matches both and picks the second. Of equally long matches the first in menu order stays.
      if (matches(location, *item.route) && length > bestLength) {
        best = item.route;
        bestLength = length;
      }
    }
  }
  if (best) return best;
  // A client's pages belong to the companies in the office's menu.
  if (hasHome && routes.isClientLocation(location)) return routes::home;
  return std::nullopt;
}

}  // namespace vt
