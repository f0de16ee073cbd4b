#pragma once

#include <string>

#include "util/json.h"

namespace vts::assistant {

// The body of an "assistant" request, checked: a list of messages, each
// {"role": "user" | "assistant", "content": [blocks]}, every block an object
// with a text "type", and optionally the "selected_client"'s name and the
// "company_id" the question is about. Throws FunctionError(400) naming what
// is wrong.
struct Conversation {
  Json messages = Json::array();
  std::string selectedClient;
  std::string companyId;  // the company the question is about; "" for none
};

Conversation readConversation(const Json& body);

// Consecutive messages of one role become one message with their blocks in
// order: the model's wire wants the roles to alternate, and a chat whose
// last pass of results was not answered holds results and a new text in a
// row.
Json mergeConsecutive(const Json& messages);

}  // namespace vts::assistant
