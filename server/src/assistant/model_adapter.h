#pragma once

#include <exception>
#include <functional>
#include <string>

#include "config/settings.h"
#include "util/json.h"

namespace vts::assistant {

// Asks a model server that speaks the chat-completions form with tools
// (POST <url>, bearer key) for the assistant's answer: the conversation
// (merged wire messages) goes out as that form with the system text and the
// tool definitions. Returns at once, holding a place of the model's until
// the answer comes; `done` is then called once, on the model connections'
// thread, with the reply as {"content": [text and tool_use blocks],
// "stop_reason": "tool_use" | "end_turn"}, or with the failure: FunctionError
// 502 when the endpoint fails, refuses or times out; `reached` tells whether
// the request was sent whole to the model, which may then have worked on it.
// Throws FunctionError 503 at once without a key (naming the setting) or
// when the model's places are taken, or `firm`'s share of them (the places
// are shared among the firms asking, as `FirmShares` shares them). The key
// is never written to the log or into an error.
using ModelReplied = std::function<void(Json reply, std::exception_ptr failure, bool reached)>;
void askModel(const Settings& settings, const std::string& firm, const Json& messages,
              const std::string& selectedClient, ModelReplied done);

// The request body for `messages` (pure; the adapter's tests read it).
Json modelRequest(const Json& messages, const std::string& selectedClient, const std::string& model);
// A chat-completions answer as content blocks; throws std::runtime_error
// when it has no message.
Json modelReply(const Json& completion);

}  // namespace vts::assistant
