#pragma once

#include <QString>
#include <string_view>

namespace vt {

// A route's name and path as the feature that shows the route declares it
// (in its `<feature>_module.h`, namespace `routes`); menus, screens and the
// redirect rule navigate by it. The path is absolute, or relative below the
// parent route; a client page carries its full template with ":companyId".
struct RouteName {
  std::string_view name;
  std::string_view path;

  QString nameText() const { return QString::fromLatin1(name.data(), qsizetype(name.size())); }
  QString pathText() const { return QString::fromLatin1(path.data(), qsizetype(path.size())); }

  bool operator==(const RouteName&) const = default;
};

}  // namespace vt
