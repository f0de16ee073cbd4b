/*
 * Builds the finished route table from the registered routes, hanging each separately added child
 * below the parent it names.
 */
#include "navigation/module_registry.h"

#include <stdexcept>

namespace vt {
namespace {

RouteDef* findNamed(std::vector<RouteDef>& routes, const QString& name) {
  for (RouteDef& route : routes) {
    if (route.name == name) return &route;
    if (RouteDef* below = findNamed(route.children, name)) return below;
  }
  return nullptr;
}

}  // namespace

RouteTable ModuleRegistry::routeTable(ShellBuilder shell, PageBuilder notFound) const {
  RouteTable table{
      .outside = outside_, .shell = std::move(shell), .inShell = inShell_, .notFound = std::move(notFound)};
  // Children go in as they were added, so a parent that is itself such a child must come first.
  // Each parent is looked up afresh, because push_back may move routes found earlier.
  for (const auto& [parentName, child] : children_) {
    RouteDef* parent = findNamed(table.outside, parentName);
    if (!parent) parent = findNamed(table.inShell, parentName);
    if (!parent)
      throw std::logic_error("no route is named " + parentName.toStdString() + " to hold " + child.name.toStdString());
    parent->children.push_back(child);
  }
  return table;
}

}  // namespace vt
