/*
 * Matches location texts to routes and builds location texts from route names. A location is
 * parsed into path and query, the path is split into decoded segments, and these are tried against
 * the route trees, outside routes before shell routes. The way back finds the named route's full
 * template and fills in percent-encoded parameters, which a later match decodes again. needsAt()
 * and isClientLocation() also compare text prefixes, so they can answer for paths that match no
 * route.
 */
#include "navigation/route_table.h"

#include <QUrl>
#include <QUrlQuery>
#include <stdexcept>

namespace vt {

namespace {

// Empty parts are dropped, so "/" has no segments and matches only where none are left.
QStringList templateSegments(const QString& path) { return path.split(QLatin1Char('/'), Qt::SkipEmptyParts); }

// "/" and "bank" give "/bank", "/sales" and "new" give "/sales/new"; a child that is already
// absolute is returned unchanged.
QString joinPaths(const QString& parent, const QString& child) {
  if (child.startsWith(QLatin1Char('/'))) return child;
  if (parent.endsWith(QLatin1Char('/'))) return parent + child;
  return parent + QLatin1Char('/') + child;
}

struct Found {
  const RouteDef* route = nullptr;
  QString fullPath;
  QMap<QString, QString> parameters;
};

// Tries the routes on the segments from `at` on and gives the rest to their children. For
// "/sales/new", the route "/sales" uses up one of two segments, so its children are searched from
// at = 1, where "new" ends the location. When no child fits, the loop goes on with the next
// sibling. `found` is written only on success.
bool findRoute(const std::vector<RouteDef>& routes, const QStringList& segments, qsizetype at,
               const QString& parentPath, const QMap<QString, QString>& parameters, Found& found) {
  for (const RouteDef& route : routes) {
    const QStringList pattern = templateSegments(route.path);
    if (at + pattern.size() > segments.size()) continue;
    // A copy for each route, so that parameters captured by a branch that fails don't reach the
    // next one.
    QMap<QString, QString> captured = parameters;
    bool matches = true;
    for (qsizetype i = 0; i < pattern.size() && matches; ++i) {
      const QString& part = pattern[i];
      if (part.startsWith(QLatin1Char(':')))
        captured.insert(part.mid(1), segments[at + i]);
      else
        matches = part == segments[at + i];
    }
    if (!matches) continue;
    const QString fullPath = joinPaths(parentPath, route.path);
    const qsizetype next = at + pattern.size();
    if (next == segments.size()) {
      found = {&route, fullPath, captured};
      return true;
    }
    if (findRoute(route.children, segments, next, fullPath, captured, found)) return true;
  }
  return false;
}

std::optional<QString> findFullPath(const std::vector<RouteDef>& routes, const QString& parentPath,
                                    const QString& name) {
  for (const RouteDef& route : routes) {
    const QString fullPath = joinPaths(parentPath, route.path);
    if (route.name == name) return fullPath;
    if (auto below = findFullPath(route.children, fullPath, name)) return below;
  }
  return std::nullopt;
}

// The path up to its first parameter: what the locations below a route start
// with.
QString staticPrefix(const QString& fullPath) {
  // "/klientet/:companyId/librat" gives "/klientet/", its slash kept; a path without parameters is
  // returned whole.
  const qsizetype parameter = fullPath.indexOf(QLatin1Char(':'));
  return parameter < 0 ? fullPath : fullPath.left(parameter);
}

// Calls `visit` with every route and its full path, depth first.
template <class Visit>
void forEachRoute(const std::vector<RouteDef>& routes, const QString& parentPath, const Visit& visit) {
  for (const RouteDef& route : routes) {
    const QString fullPath = joinPaths(parentPath, route.path);
    visit(route, fullPath);
    forEachRoute(route.children, fullPath, visit);
  }
}

RouteNeeds joined(RouteNeeds a, const RouteNeeds& b) {
  a.anybody = a.anybody || b.anybody;
  a.signedOut = a.signedOut || b.signedOut;
  a.recovery = a.recovery || b.recovery;
  a.officeOnly = a.officeOnly || b.officeOnly;
  a.beforeFirstCompany = a.beforeFirstCompany || b.beforeFirstCompany;
  return a;
}

}  // namespace

RouteDef routeOf(const RouteName& route, PageBuilder build, RouteOptions options, std::vector<RouteDef> children) {
  return RouteDef{.path = route.pathText(),
                  .name = route.nameText(),
                  .build = std::move(build),
                  .children = std::move(children),
                  .needs = options.needs,
                  .clientPage = options.clientPage};
}

// "sales/?a=1&a=2#top" becomes the path "/sales", the query text "a=1&a=2" and a = "1"; an empty
// text becomes "/".
Location Location::parse(const QString& text) {
  QString rest = text.trimmed();
  // The fragment is cut first, so that a "?" behind "#" isn't taken for the start of a query.
  const qsizetype fragment = rest.indexOf(QLatin1Char('#'));
  if (fragment >= 0) rest.truncate(fragment);
  Location location;
  const qsizetype question = rest.indexOf(QLatin1Char('?'));
  location.path = question >= 0 ? rest.left(question) : rest;
  location.queryText = question >= 0 ? rest.mid(question + 1) : QString();
  if (!location.path.startsWith(QLatin1Char('/'))) location.path.prepend(QLatin1Char('/'));
  while (location.path.size() > 1 && location.path.endsWith(QLatin1Char('/'))) location.path.chop(1);
  const QUrlQuery query(location.queryText);
  for (const auto& [name, value] : query.queryItems(QUrl::FullyDecoded)) {
    if (!location.query.contains(name)) location.query.insert(name, value);
  }
  return location;
}

QStringList Location::segments() const {
  QStringList decoded;
  // Splits before decoding, so a "%2F" inside a segment becomes a slash without dividing it.
  for (const QString& segment : path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
    decoded << QUrl::fromPercentEncoding(segment.toUtf8());
  return decoded;
}

QString Location::toString() const {
  return queryText.isEmpty() ? path : path + QLatin1Char('?') + queryText;
}

std::optional<QString> RouteMatch::query(const QString& name) const {
  const auto found = queryParameters.constFind(name);
  if (found == queryParameters.constEnd()) return std::nullopt;
  return *found;
}

std::optional<RouteMatch> RouteTable::match(const QString& text) const {
  const Location location = Location::parse(text);
  const QStringList segments = location.segments();
  Found found;
  bool inShellRoutes = false;
  if (!findRoute(outside, segments, 0, QStringLiteral("/"), {}, found)) {
    if (!findRoute(inShell, segments, 0, QStringLiteral("/"), {}, found)) return std::nullopt;
    inShellRoutes = true;
  }
  RouteMatch match;
  match.location = location.toString();
  match.matchedLocation = location.path;
  match.name = found.route->name;
  match.fullPath = found.fullPath;
  match.pathParameters = found.parameters;
  match.queryParameters = location.query;
  match.queryText = location.queryText;
  match.inShell = inShellRoutes;
  // Points into this table's own vectors, so the match must not be used once the table is gone or
  // its routes have changed.
  match.route = found.route;
  return match;
}

std::optional<QString> RouteTable::fullPathOf(const QString& name) const {
  if (auto found = findFullPath(outside, QStringLiteral("/"), name)) return found;
  return findFullPath(inShell, QStringLiteral("/"), name);
}

RouteNeeds RouteTable::needsAt(const QString& path) const {
  RouteNeeds needs;
  if (const std::optional<RouteMatch> found = match(path)) needs = found->route->needs;
  // Needs are only added here, so the order of the routes doesn't matter, and visiting the matched
  // route again changes nothing.
  const auto reachBelow = [&](const RouteDef& route, const QString& fullPath) {
    if (route.needs.below && path.startsWith(staticPrefix(fullPath))) needs = joined(needs, route.needs);
  };
  forEachRoute(outside, QStringLiteral("/"), reachBelow);
  forEachRoute(inShell, QStringLiteral("/"), reachBelow);
  // The answer speaks of this one path, so a mark copied from the matched route is cleared.
  needs.below = false;
  return needs;
}

bool RouteTable::isClientLocation(const QString& path) const {
  bool client = false;
  // Walks the shell routes only; a clientPage mark on an outside route has no effect here.
  forEachRoute(inShell, QStringLiteral("/"), [&](const RouteDef& route, const QString& fullPath) {
    client = client || (route.clientPage && path.startsWith(staticPrefix(fullPath)));
  });
  return client;
}

QString RouteTable::locationNamed(const QString& name, const QMap<QString, QString>& pathParameters,
                                  const QMap<QString, QString>& queryParameters) const {
  const std::optional<QString> fullPath = fullPathOf(name);
  if (!fullPath) throw std::invalid_argument("no route is named " + name.toStdString());
  QStringList parts;
  for (const QString& part : templateSegments(*fullPath)) {
    if (!part.startsWith(QLatin1Char(':'))) {
      parts << part;
      continue;
    }
    const QString parameter = part.mid(1);
    // An empty value is refused like a missing one: it would leave an empty segment, which parsing
    // drops, and the location would no longer match this route.
    if (!pathParameters.contains(parameter) || pathParameters.value(parameter).isEmpty())
      throw std::invalid_argument("the route " + name.toStdString() + " needs " + parameter.toStdString());
    // "a/b" becomes "a%2Fb", which stays one segment until segments() decodes it. The encoded
    // bytes are ASCII, so fromLatin1() loses nothing.
    parts << QString::fromLatin1(QUrl::toPercentEncoding(pathParameters.value(parameter)));
  }
  QString location = QLatin1Char('/') + parts.join(QLatin1Char('/'));
  QStringList query;
  // QMap iterates in key order, so the same parameters give the same location whatever order they
  // were inserted in.
  for (auto it = queryParameters.cbegin(); it != queryParameters.cend(); ++it) {
    query << QString::fromLatin1(QUrl::toPercentEncoding(it.key())) + QLatin1Char('=') +
                 QString::fromLatin1(QUrl::toPercentEncoding(it.value()));
  }
  if (!query.isEmpty()) location += QLatin1Char('?') + query.join(QLatin1Char('&'));
  return location;
}

}  // namespace vt
