#pragma once

#include <QString>
#include <exception>
#include <optional>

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
// Each command holds the controller while it runs, so a caller that does
// not watch it (the inactivity sign-out) still sees it finish.
Future<bool> signOutThroughAuth(ProviderContainer& container);
Future<bool> updateFirmNameThroughAuth(ProviderContainer& container, QString name);
Future<bool> updateNameThroughAuth(ProviderContainer& container, QString name);
Future<bool> updateCredentialsThroughAuth(ProviderContainer& container, std::optional<QString> email,
                                          std::optional<QString> password);
Future<bool> updateRemindersThroughAuth(ProviderContainer& container, bool reminderEmail, int reminderDays);
Future<bool> signInThroughAuth(ProviderContainer& container, QString email, QString password);
Future<bool> deleteOwnAccountThroughAuth(ProviderContainer& container);
// The failure of the last command, while the controller holds one.
std::exception_ptr authFailure(ProviderContainer& container);

}  // namespace vt
