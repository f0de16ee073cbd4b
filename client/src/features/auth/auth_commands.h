#pragma once

#include <QString>

#include "platform/async/future.h"
#include "platform/state/provider_container.h"
#include "platform/state/watcher.h"

namespace vt {

// The authentication controller's commands and progress, for the screens of
// other features, which may not include the authentication screens. The
// commands never throw: a failure is the controller's error and a false
// result.

// True while an authentication command runs; the watcher's owner rebuilds
// when that changes.
bool watchAuthBusy(Watcher& watcher);
Future<bool> signOutThroughAuth(ProviderContainer& container);
Future<bool> updateFirmNameThroughAuth(ProviderContainer& container, QString name);

}  // namespace vt
