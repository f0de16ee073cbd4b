#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "features/companies/domain/company.h"
#include "navigation/app_routes.h"
#include "platform/l10n/app_l10n.h"
#include "ui/app_icon.h"

namespace vt {

// Where a tab leads: a route, a route of the company's own pages (with its
// identifier as "companyId"), or a module's separate web application.
struct TabTarget {
  enum class Kind { route, clientRoute, app };
  Kind kind = Kind::route;
  AppRoute route = AppRoute::home;
  CompanyModule module = CompanyModule::pos;

  bool operator==(const TabTarget&) const = default;
};

// One entry of a client company's menu.
struct ClientTab {
  AppIcon icon{};
  QString label{};
  // The location path the tab stands for; empty for the separate apps.
  QString path{};
  std::optional<int> badge{};
  // Stands for the client page itself.
  bool exact = false;
  // Opens a separate web application outside the program.
  bool external = false;
  // Kept when the company has one of these; empty keeps it always.
  CompanyModuleSet modules{};
  TabTarget target{};
  QString group{};
  AppIcon groupIcon{};

  // A copy in the group `label` with its heading icon.
  ClientTab inGroup(const QString& label, AppIcon icon) const;
  // Whether the tab stands for the page at `location` (a path without query).
  bool isActive(const QString& location) const;
};

// The counts shown on four tabs, computed from the office-wide lists.
struct ClientTabCounts {
  int purchases = 0;
  int sales = 0;
  int openRentals = 0;
  int activeEmployees = 0;
};

// The company's menu in its fixed order, kept by the company's modules.
QList<ClientTab> clientTabs(const AppL10n& l10n, const Company& company, const ClientTabCounts& counts);

// The first letters, upper-cased, of the first two words of a name.
QString companyInitials(const QString& name);

}  // namespace vt
