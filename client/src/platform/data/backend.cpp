/*
 * Turns the backend name compiled into the program into an enum value, a text and a provider. The
 * comparison is exact, so "Local" selects the hosted backend.
 */
#include "platform/data/backend.h"

#include <cstring>

#include "platform/config/build_config.h"

namespace vt {

Backend backend() {
  return std::strcmp(VANTOREL_BACKEND_NAME, "local") == 0 ? Backend::local : Backend::supabase;
}

QString toString(Backend value) {
  return value == Backend::local ? QStringLiteral("Backend.local") : QStringLiteral("Backend.supabase");
}

const Provider<Backend> backendProvider([](Ref&) { return backend(); },
                                        {.name = "backendProvider", .keepAlive = true});

}  // namespace vt
