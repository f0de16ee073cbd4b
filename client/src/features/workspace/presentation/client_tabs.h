#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "features/companies/domain/company.h"
#include "features/workspace/workspace_menus.h"
#include "platform/l10n/app_l10n.h"
#include "ui/app_icon.h"

namespace vt {

// One entry of a client company's menu.
struct ClientTab {
  AppIcon icon{};
  QString label{};
  // The location path the tab stands for; empty for the separate apps.
  QString path{};
  std::optional<int> badge{};
  // Stands for the client page itself.
  bool exact = false;
  // A page below the client page, matched by its last segment.
  bool nested = false;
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

// The company's menu from the tabs the modules add, in their order, kept by
// the company's modules; `counts` give the badges.
QList<ClientTab> clientTabs(const QList<ClientTabEntry>& entries, const AppL10n& l10n, const Company& company,
                            const ClientTabCounts& counts);

}  // namespace vt
