#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "navigation/route_name.h"

class QWidget;

namespace vt {

class AppRouter;
class ProviderContainer;
struct RouteDef;

// One location as the router reads it: "/sales/new?proforma=1".
struct Location {
  // The path as given (percent-encoded), without a trailing "/" unless it is
  // the root.
  QString path;
  // What follows "?", as given.
  QString queryText;
  // Each query parameter's first value, decoded.
  QMap<QString, QString> query;

  static Location parse(const QString& text);
  // The path's segments, decoded.
  QStringList segments() const;
  // The path followed by "?" and the query when there is one.
  QString toString() const;
};

// A route table entry matched by a location, with what the screen needs.
struct RouteMatch {
  // The whole location, query included.
  QString location;
  // The path without its query.
  QString matchedLocation;
  // The matched route's name and its full path template.
  QString name;
  QString fullPath;
  QMap<QString, QString> pathParameters;
  QMap<QString, QString> queryParameters;
  QString queryText;
  // The route lies inside the shell.
  bool inShell = false;
  const RouteDef* route = nullptr;

  // The path parameter, "" when absent.
  QString param(const QString& name) const { return pathParameters.value(name); }
  // The query parameter, none when the location has none.
  std::optional<QString> query(const QString& name) const;
};

// What a page builder gets besides the match.
struct PageContext {
  ProviderContainer& container;
  AppRouter& router;
  const RouteMatch& match;
};

using PageBuilder = std::function<QWidget*(const PageContext&)>;

// What the redirect rule needs to know of a route.
struct RouteNeeds {
  // Open to anybody, signed in or not, before any other check (links from
  // outside).
  bool anybody = false;
  // A visitor's page (signing in): a signed-in user is sent on.
  bool signedOut = false;
  // Where a user who came through a password-recovery link sets a new one.
  bool recovery = false;
  // An office's page: never shown to an owner of a business, nor to a firm
  // that is no office.
  bool officeOnly = false;
  // Open while the user still waits for his first company.
  bool beforeFirstCompany = false;
  // These needs hold for every location that starts with the route's path
  // up to its first parameter, too, whether a route matches it or not.
  bool below = false;

  bool operator==(const RouteNeeds&) const = default;
};

// One route: a path (absolute at the top, relative below a parent), a name
// to navigate by, its page and its sub-routes, tried in order.
struct RouteDef {
  QString path;
  QString name;
  PageBuilder build;
  std::vector<RouteDef> children{};
  RouteNeeds needs{};
  // A client's page, shown in the client frame; so is every location that
  // starts with its path up to the first parameter.
  bool clientPage = false;
};

// How a named route is to be treated.
struct RouteOptions {
  RouteNeeds needs{};
  bool clientPage = false;
};

// The route of a named page, at its name's path.
RouteDef routeOf(const RouteName& route, PageBuilder build, RouteOptions options = {},
                 std::vector<RouteDef> children = {});

class ShellFrame;
using ShellBuilder = std::function<ShellFrame*(ProviderContainer&, AppRouter&)>;

// The routes outside the shell, then the routes framed by the shell, and the
// page for a location that matches none.
struct RouteTable {
  std::vector<RouteDef> outside;
  ShellBuilder shell;
  std::vector<RouteDef> inShell;
  PageBuilder notFound;

  // The first route that matches the whole path, depth first in table order;
  // none when nothing matches.
  std::optional<RouteMatch> match(const QString& location) const;
  // The location of the named route with its path parameters filled in
  // (percent-encoded) and the query appended. Throws std::invalid_argument
  // for an unknown name or a missing parameter.
  QString locationNamed(const QString& name, const QMap<QString, QString>& pathParameters = {},
                        const QMap<QString, QString>& queryParameters = {}) const;
  // The full path template of the named route, none when there is no such route.
  std::optional<QString> fullPathOf(const QString& name) const;
  // What the redirect rule needs at a path (without query): the matched
  // route's needs and those of every route whose needs reach below it.
  RouteNeeds needsAt(const QString& path) const;
  // Whether a path (without query) is one of a client's pages.
  bool isClientLocation(const QString& path) const;
};

}  // namespace vt
