/*
 * Checks the JSON body of an assistant request and reshapes its messages. readConversation()
 * rejects a bad shape with a FunctionError before anything is copied from the message list.
 * mergeConsecutive() relies on those checks: it reads "role" and "content" without testing for
 * them, so it needs messages of the checked shape.
 */
#include "assistant/conversation.h"

#include "functions/function_context.h"

namespace vts::assistant {

namespace {

constexpr std::size_t kMaxMessages = 2000;
constexpr std::size_t kMaxClientName = 500;
constexpr std::size_t kMaxCompanyId = 200;

[[noreturn]] void malformed(const std::string& what) { throw FunctionError(400, what); }

}  // namespace

Conversation readConversation(const Json& body) {
  if (!body.is_object()) malformed("The body must be an object");
  Conversation conversation;
  const auto messages = body.find("messages");
  if (messages == body.end() || !messages->is_array()) malformed("\"messages\" must be a list");
  if (messages->empty()) malformed("\"messages\" must hold at least one message");
  if (messages->size() > kMaxMessages) malformed("\"messages\" holds too many messages");
  for (const Json& message : *messages) {
    if (!message.is_object()) malformed("Each message must be an object");
    const auto role = message.find("role");
    if (role == message.end() || !role->is_string() || (*role != "user" && *role != "assistant"))
      malformed("A message's \"role\" must be \"user\" or \"assistant\"");
    const auto content = message.find("content");
    if (content == message.end() || !content->is_array()) malformed("A message's \"content\" must be a list");
    // Only the block's frame is checked; its other fields and unknown types pass, so later readers
    // must allow for missing or odd values.
    for (const Json& block : *content) {
      if (!block.is_object()) malformed("Each content block must be an object");
      const auto type = block.find("type");
      if (type == block.end() || !type->is_string()) malformed("A content block's \"type\" must be a text");
    }
  }
  conversation.messages = *messages;
  // A null counts as absent and leaves the string empty, as does the company below.
  const auto client = body.find("selected_client");
  if (client != body.end() && !client->is_null()) {
    if (!client->is_string()) malformed("\"selected_client\" must be a text");
    conversation.selectedClient = client->get<std::string>();
    // The limit counts bytes of UTF-8, so a name with accented letters reaches it sooner.
    if (conversation.selectedClient.size() > kMaxClientName) malformed("\"selected_client\" is too long");
  }
  const auto company = body.find("company_id");
  if (company != body.end() && !company->is_null()) {
    if (!company->is_string()) malformed("\"company_id\" must be a text");
    conversation.companyId = company->get<std::string>();
    if (conversation.companyId.size() > kMaxCompanyId) malformed("\"company_id\" is too long");
  }
  return conversation;
}

Json mergeConsecutive(const Json& messages) {
  Json merged = Json::array();
  for (const Json& message : messages) {
    // Two user messages, one with a tool result and one with a text, become one user message with
    // both blocks in that order. Keys other than role and content are dropped.
    if (!merged.empty() && merged.back().at("role") == message.at("role")) {
      for (const Json& block : message.at("content")) merged.back()["content"].push_back(block);
    } else {
      merged.push_back(Json{{"role", message.at("role")}, {"content", message.at("content")}});
    }
  }
  return merged;
}

}  // namespace vts::assistant
