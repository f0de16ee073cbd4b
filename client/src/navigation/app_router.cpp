/*
 * Turns a navigation request into one settled location and its route match. The public calls all
 * end in navigate(), which applies the redirect rule until it changes nothing, stores the result
 * and emits locationChanged. scheduleRefresh() folds repeated requests into one later refresh.
 */
#include "navigation/app_router.h"

#include <QPointer>

#include "navigation/router_log.h"
#include "platform/async/ui_thread.h"

namespace vt {

Q_LOGGING_CATEGORY(routerLog, "vantorel.router")

namespace {

// As many redirects in a row as any sane rule needs; more is a loop.
constexpr int kRedirectLimit = 5;

}  // namespace

AppRouter::AppRouter(RouteTable routes, const QString& initialLocation, Redirect redirect)
    : routes_(std::move(routes)), redirect_(std::move(redirect)) {
  navigate(initialLocation);
}

void AppRouter::go(const QString& location) { navigate(location); }

void AppRouter::goNamed(const QString& name, const QMap<QString, QString>& pathParameters,
                        const QMap<QString, QString>& queryParameters) {
  navigate(routes_.locationNamed(name, pathParameters, queryParameters));
}

void AppRouter::goNamed(const RouteName& route, const QMap<QString, QString>& pathParameters,
                        const QMap<QString, QString>& queryParameters) {
  goNamed(route.nameText(), pathParameters, queryParameters);
}

void AppRouter::refresh() {
  ++refreshCount_;
  navigate(location_);
}

void AppRouter::scheduleRefresh() {
  if (refreshScheduled_) return;
  refreshScheduled_ = true;
  // The router may be gone before the posted call runs; QPointer then reads null.
  postToUiThread([self = QPointer<AppRouter>(this)] {
    if (!self) return;
    // Cleared first, so a request made during the refresh queues another.
    self->refreshScheduled_ = false;
    self->refresh();
  });
}

void AppRouter::navigate(const QString& requested) {
  QString target = Location::parse(requested).toString();
  // Five redirects are followed; a sixth is refused and the fifth target stays.
  for (int redirects = 0; redirect_; ++redirects) {
    const std::optional<QString> instead = redirect_(Location::parse(target).path);
    if (!instead || Location::parse(*instead).toString() == target) break;
    if (redirects == kRedirectLimit) {
      qCWarning(routerLog) << "redirect loop from" << requested << "stopped at" << target;
      break;
    }
    target = Location::parse(*instead).toString();
  }
  // A refresh that settles on the same location emits nothing.
  if (target == location_) return;
  location_ = target;
  match_ = routes_.match(target);
  emit locationChanged();
}

}  // namespace vt
