#pragma once

#include "functions/function_registry.h"

namespace vts {

// "notify-signup" (the welcome mail, sent once per account) and
// "delete-account" (the caller's own account).
void registerAccountFunctions(FunctionRegistry& registry);

}  // namespace vts
