#pragma once

#include <QString>
#include <functional>

#include "app/redirect_rule.h"

namespace vt {

class ProviderContainer;
class Ref;

// The redirect rule's inputs as the providers hold them right now, with what
// the route at `location` needs.
RedirectInput readRedirectInput(ProviderContainer& container, const RouteTable& routes, const QString& location,
                                bool staffSent);

// Calls `changed` whenever one of the rule's sources changes (and once at
// once), for as long as the build of `ref` lasts.
void listenToRedirectSources(Ref& ref, const std::function<void()>& changed);

}  // namespace vt
