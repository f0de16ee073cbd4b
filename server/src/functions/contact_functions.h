#pragma once

#include "functions/function_registry.h"

namespace vts {

// "contact": a signed-in user's problem report, kept and mailed to the
// operator's support address.
void registerContactFunctions(FunctionRegistry& registry);

}  // namespace vts
