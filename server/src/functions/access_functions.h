#pragma once

#include "functions/function_registry.h"

namespace vts {

// "accountant-invite" (send an invitation, register the invited address) and
// "client-access" (set or remove a company's owner login).
void registerAccessFunctions(FunctionRegistry& registry);

}  // namespace vts
