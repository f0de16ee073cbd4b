#pragma once

#include <QList>
#include <QString>
#include <map>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "navigation/route_table.h"
#include "navigation/shell_parts.h"

namespace vt {

// What the program's feature modules put together. Each feature's module
// (`features/<feature>/<feature>_module.cpp`) adds its routes, the parts the
// shell shows for it and its entries in the lists other parts read (menus,
// client tabs); the app adds the modules one line each (app_modules.cpp).
class ModuleRegistry {
 public:
  // A page outside the shell (signing in, links from outside), in the order
  // added.
  void addOutsideRoute(RouteDef route) { outside_.push_back(std::move(route)); }
  // A page inside the shell, in the order added.
  void addShellRoute(RouteDef route) { inShell_.push_back(std::move(route)); }
  // A page below a route another module adds, found by its name once every
  // module is in.
  void addChildRoute(QString parentName, RouteDef route) {
    children_.emplace_back(std::move(parentName), std::move(route));
  }

  ShellParts& shellParts() { return shellParts_; }
  const ShellParts& shellParts() const { return shellParts_; }

  // The list of `Entry` values, shared: entries added later show in it too.
  // The entry type names the list; whoever reads it defines the type.
  template <class Entry>
  std::shared_ptr<QList<Entry>> list() const {
    std::shared_ptr<void>& held = lists_[std::type_index(typeid(Entry))];
    if (!held) held = std::make_shared<QList<Entry>>();
    return std::static_pointer_cast<QList<Entry>>(held);
  }
  template <class Entry>
  void add(Entry entry) {
    list<Entry>()->append(std::move(entry));
  }

  // Every route added, each child below its parent, with the shell's frame
  // and the page for a location that matches no route. Throws
  // std::logic_error for a child whose parent no module added.
  RouteTable routeTable(ShellBuilder shell, PageBuilder notFound) const;

 private:
  std::vector<RouteDef> outside_;
  std::vector<RouteDef> inShell_;
  std::vector<std::pair<QString, RouteDef>> children_;
  ShellParts shellParts_;
  mutable std::map<std::type_index, std::shared_ptr<void>> lists_;
};

}  // namespace vt
