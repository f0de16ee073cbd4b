#pragma once

#include <QString>
#include <memory>

#include "navigation/app_router.h"
#include "platform/state/provider.h"

namespace vt {

// Where the router starts: "/", or a link given to the program.
extern const Provider<QString> initialLocationProvider;

// The program's router, built once by goRouter.
extern const Provider<std::shared_ptr<AppRouter>> goRouterProvider;

// Builds the router: the route table, the redirect rule with its staff-sent
// flag, and a refresh whenever the user, his companies or applications, the
// staff flag, the apply mode, the office flag or the office's company change.
std::shared_ptr<AppRouter> goRouter(Ref& ref);

}  // namespace vt
