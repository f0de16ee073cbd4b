/*
 * Wires the redirect rule to the router: the redirect closure reads the inputs afresh for each
 * location it is given, and a change in a source schedules a refresh of the router.
 */
#include "app/go_router.h"

#include "app/app_route_table.h"
#include "app/redirect_inputs.h"
#include "app/redirect_rule.h"
#include "platform/state/state.h"

namespace vt {

const Provider<QString> initialLocationProvider([](Ref&) { return QStringLiteral("/"); },
                                                {.name = "initialLocationProvider", .keepAlive = true});

const Provider<std::shared_ptr<AppRouter>> goRouterProvider(goRouter, {.name = "goRouterProvider", .keepAlive = true});

std::shared_ptr<AppRouter> goRouter(Ref& ref) {
  ProviderContainer& container = ref.container();
  // Shared because the closure outlives this call; each outcome stores the flag that the next run
  // reads.
  auto staffSent = std::make_shared<bool>(false);
  auto routes = std::make_shared<const RouteTable>(appRouteTable());
  auto redirect = [&container, routes, staffSent](const QString& location) -> std::optional<QString> {
    const RedirectOutcome outcome = redirectRule(readRedirectInput(container, *routes, location, *staffSent));
    *staffSent = outcome.staffSent;
    return outcome.location;
  };
  auto router = std::make_shared<AppRouter>(*routes, ref.watch(initialLocationProvider), redirect);
  // The weak pointer keeps the listeners from holding the router alive. The first call comes
  // during this registration, so the router must exist before it.
  listenToRedirectSources(ref, [weak = std::weak_ptr<AppRouter>(router)] {
    if (auto alive = weak.lock()) alive->scheduleRefresh();
  });
  return router;
}

}  // namespace vt
