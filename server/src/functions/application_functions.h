#pragma once

#include "functions/function_registry.h"

namespace vts {

// "notify-application": mails staff about a new company application and the
// applicant about its decision.
void registerApplicationFunctions(FunctionRegistry& registry);

}  // namespace vts
