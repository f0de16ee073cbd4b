#pragma once

#include <QUrl>
#include <functional>

#include "platform/state/provider.h"

namespace vt {

// Hands an address to the desktop (the browser, or the program registered
// for a file); false when the desktop refuses it. Tests put their own here.
using ExternalOpener = std::function<bool(const QUrl& url)>;
extern const Provider<ExternalOpener> externalOpenerProvider;

}  // namespace vt
