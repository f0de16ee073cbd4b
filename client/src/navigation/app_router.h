#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "navigation/route_name.h"
#include "navigation/route_table.h"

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
  void goNamed(const RouteName& route, const QMap<QString, QString>& pathParameters = {},
               const QMap<QString, QString>& queryParameters = {});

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

}  // namespace vt
