#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "core/state/provider.h"
#include "routing/app_routes.h"
#include "routing/route_table.h"

namespace vt {

// Navigation by location: holds the route table, the current location and
// its match, and runs the redirect on every navigation and on every refresh.
// RouterView shows the page of the current location.
class AppRouter : public QObject {
  Q_OBJECT

 public:
  // Given the location's path without its query; answers where to go
  // instead, or none.
  using Redirect = std::function<std::optional<QString>(const QString& path)>;

  AppRouter(RouteTable routes, const QString& initialLocation, Redirect redirect = {});

  void go(const QString& location);
  void goNamed(const QString& name, const QMap<QString, QString>& pathParameters = {},
               const QMap<QString, QString>& queryParameters = {});
  void goNamed(AppRoute route, const QMap<QString, QString>& pathParameters = {});

  // Runs the redirect again for the current location (the refresh signal).
  void refresh();
  // Refreshes once on the next turn of the event loop, however often it is
  // asked in this one.
  void scheduleRefresh();
  int refreshCount() const { return refreshCount_; }

  const QString& location() const { return location_; }
  // None when the current location matches no route.
  const std::optional<RouteMatch>& match() const { return match_; }
  const RouteTable& routes() const { return routes_; }

 signals:
  void locationChanged();

 private:
  void navigate(const QString& requested);

  RouteTable routes_;
  Redirect redirect_;
  QString location_;
  std::optional<RouteMatch> match_;
  int refreshCount_ = 0;
  bool refreshScheduled_ = false;
};

// Where the router starts: "/", or a link given to the program.
extern const Provider<QString> initialLocationProvider;

// The program's router, built once by goRouter.
extern const Provider<std::shared_ptr<AppRouter>> goRouterProvider;

// Builds the router: the route table, the redirect rule with its staff-sent
// flag, and a refresh whenever the user, his companies or applications, the
// staff flag, the apply mode, the office flag or the office's company change.
std::shared_ptr<AppRouter> goRouter(Ref& ref);

}  // namespace vt
