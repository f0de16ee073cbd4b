#pragma once

#include "functions/function_registry.h"

namespace vts {

// "assistant": the next message of a signed-in user's conversation with the
// assistant, from the scripted responder or a model, counted against the
// user's monthly quota.
void registerAssistantFunctions(FunctionRegistry& registry);

}  // namespace vts
