#pragma once

#include <QString>

#include "platform/state/provider.h"

namespace vt {

// Where the client's data lives: in memory with demonstration data (local)
// or on the hosted server. Fixed when the program is built.
enum class Backend { local, supabase };

// The build's choice.
Backend backend();
// "Backend.local" or "Backend.supabase".
QString toString(Backend value);

// Every repository provider watches this to pick its implementation; any
// value but `local` means the hosted backend.
extern const Provider<Backend> backendProvider;

}  // namespace vt
