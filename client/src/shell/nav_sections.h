#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "navigation/route_name.h"
#include "ui/app_icon.h"

namespace vt {

class AppRouter;

// One menu entry: it leads either to a route or to an outside address.
struct NavItem {
  AppIcon icon{};
  QString label{};
  std::optional<RouteName> route{};
  std::optional<QString> url{};
  // Also one of the compact layout's bottom bar.
  bool inBottomBar = false;

  // Opens the outside address in the system browser (the program stays
  // where it is), or goes to the route in place of the current location.
  void open(AppRouter& router) const;

  bool operator==(const NavItem&) const = default;
};

// A group of entries; an empty title means no heading. The menus are built
// by AppShell::sections and AppShell::ownerSections from the modules'
// MenuEntry values.
struct NavSection {
  QList<NavItem> items{};
  QString title{};

  bool operator==(const NavSection&) const = default;
};

}  // namespace vt
