#pragma once

#include "functions/function_registry.h"

namespace vts {

// "assistant": the next message of a signed-in user's conversation with the
// assistant, from the scripted responder or a model, counted against the
// user's monthly quota.
void registerAssistantFunctions(FunctionRegistry& registry);

// At shutdown, once no model call can end any more: gives back the counts
// of the calls still waiting on the model, which will never be answered.
void giveBackWaitingModelCounts(const std::string& database);

}  // namespace vts
