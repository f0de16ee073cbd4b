#pragma once

#include <string>

#include "config/settings.h"
#include "util/json.h"

namespace vts::assistant {

// The assistant's answer from a model server that speaks the
// chat-completions form with tools (POST <url>, bearer key): the
// conversation (merged wire messages) goes out as that form with the system
// text and the tool definitions, and the reply comes back as {"content":
// [text and tool_use blocks], "stop_reason": "tool_use" | "end_turn"}.
// Fails with FunctionError: 503 without a key (naming the setting) or when
// the model's places are taken, 502 when the endpoint fails or times out.
// The key is never written to the log or into an error.
Json askModel(const Settings& settings, const Json& messages, const std::string& selectedClient);

// The request body for `messages` (pure; the adapter's tests read it).
Json modelRequest(const Json& messages, const std::string& selectedClient, const std::string& model);
// A chat-completions answer as content blocks; throws std::runtime_error
// when it has no message.
Json modelReply(const Json& completion);

}  // namespace vts::assistant
