#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "features/companies/domain/company.h"
#include "navigation/route_name.h"
#include "navigation/route_table.h"
#include "platform/l10n/inline_text.h"
#include "ui/app_icon.h"

namespace vt {

// The menus of the workspace: the office's side menu, a company's side menu
// (an owner's, or an office user's acting as the company), a client's tabs
// and the staff console's tabs. Every feature's module adds its entries
// (ModuleRegistry::add); entries are shown by their order, lower first.

// What a side-menu entry's condition reads.
struct MenuContext {
  bool isStaff = false;
  bool isOffice = false;
  // The company whose menu it is; none in the office's menu and while it
  // loads.
  std::optional<Company> company{};
  bool isRentacar = false;

  // While the company loads, "any of" counts as met and "has" as not.
  bool hasAny(const CompanyModuleSet& modules) const { return !company || company->hasAny(modules); }
  bool has(CompanyModule module) const { return company && company->has(module); }
};

// The sections of the side menus, in the order shown (the shell names them).
enum class MenuSection {
  office,
  officeDeclarations,
  officeEnd,
  company,
  companyClient,
  companyModules,
  companySystem,
};

// One side-menu entry: it leads to a route or to an outside address.
struct MenuEntry {
  MenuSection section = MenuSection::office;
  int order = 0;
  AppIcon icon{};
  InlineText label{};
  std::optional<RouteName> route{};
  std::optional<QString> url{};
  // Shown while this holds; none shows it always.
  std::function<bool(const MenuContext&)> shown{};
  // Also one of the compact layout's bottom bar.
  bool inBottomBar = false;
};

// The groups of a client's tabs, in the order shown (the client menu names
// them); `none` has no heading.
enum class ClientTabGroup { general, items, subjects, purchases, sales, fiscal, bank, accounting, people, atk, none };

// Where a tab leads: a route, a route of the company's own pages (with its
// identifier as "companyId"), or a module's separate web application.
struct TabTarget {
  enum class Kind { route, clientRoute, app };
  Kind kind = Kind::route;
  RouteName route{};
  CompanyModule module = CompanyModule::pos;

  bool operator==(const TabTarget&) const = default;
};

inline TabTarget toRoute(const RouteName& route) { return {.kind = TabTarget::Kind::route, .route = route}; }
inline TabTarget toClientRoute(const RouteName& route) {
  return {.kind = TabTarget::Kind::clientRoute, .route = route};
}

// The counts some tabs show, computed from the office-wide lists.
struct ClientTabCounts {
  int purchases = 0;
  int sales = 0;
  int openRentals = 0;
  int activeEmployees = 0;
};

// One tab of a client company's menu.
struct ClientTabEntry {
  ClientTabGroup group = ClientTabGroup::none;
  int order = 0;
  AppIcon icon{};
  InlineText label{};
  // The location path the tab stands for; empty for the separate apps.
  QString path{};
  // Stands for the client page itself.
  bool exact = false;
  // A page below the client page, matched by its last segment.
  bool nested = false;
  // Opens a separate web application outside the program.
  bool external = false;
  // Kept when the company has one of these; empty keeps it always.
  CompanyModuleSet modules{};
  TabTarget target{};
  // The tab's badge; none shows no badge.
  std::function<std::optional<int>(const ClientTabCounts&)> badge{};
  // Kept only while this holds too; none: always.
  std::function<bool(const Company&)> shown{};
};

// One tab of the staff console.
struct StaffConsoleTab {
  int order = 0;
  InlineText title{};
  PageBuilder build{};
};

}  // namespace vt
