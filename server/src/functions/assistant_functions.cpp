#include "functions/assistant_functions.h"

#include "assistant/conversation.h"
#include "assistant/model_adapter.h"
#include "assistant/scripted_responder.h"

namespace vts {

namespace {

// The month whose answers count: Kosovo's calendar month.
constexpr const char* kMonth = "date_trunc('month', now() at time zone 'Europe/Belgrade')::date";

FunctionError quotaSpent(int used, int limit) {
  return FunctionError(429, "quota", Json{{"used", used}, {"limit", limit}});
}

assistant::Day today(FunctionContext& context) {
  const db::Result row = context.query(
      "select extract(year from d)::int, extract(month from d)::int, extract(day from d)::int "
      "from (select (now() at time zone 'Europe/Belgrade')::date as d) t");
  return {std::stoi(row.text(0, 0)), std::stoi(row.text(0, 1)), std::stoi(row.text(0, 2))};
}

Json assistantAnswer(FunctionContext& context) {
  const std::string userId = context.requireUser();
  const assistant::Conversation conversation = assistant::readConversation(context.body());
  const Json messages = assistant::mergeConsecutive(conversation.messages);
  const Settings& settings = context.settings();
  const int limit = settings.assistantQuota;
  const int used = context.asServer([&](db::Connection& connection) {
    const db::Result row = connection.exec(
        std::string("select used from assistant.usage where user_id = $1 and month = ") + kMonth, {userId});
    return row.rows() ? std::stoi(row.text(0, 0)) : 0;
  });
  if (used >= limit) throw quotaSpent(used, limit);

  Json reply;
  if (settings.assistantMode == "model") {
    // The model may take its time: no database connection is held meanwhile.
    context.outsideTransaction([&] { reply = assistant::askModel(settings, messages, conversation.selectedClient); });
  } else {
    reply = assistant::scriptedReply(messages, conversation.selectedClient, today(context));
  }

  // Counted only once answered; one conditional update, so concurrent
  // requests never pass the limit.
  const std::optional<int> now = context.asServer([&](db::Connection& connection) -> std::optional<int> {
    const db::Result row = connection.exec(
        std::string("insert into assistant.usage as u (user_id, month, used) values ($1, ") + kMonth +
            ", 1) on conflict (user_id, month) do update set used = u.used + 1 where u.used < $2 returning used",
        {userId, std::to_string(limit)});
    if (row.rows() == 0) return std::nullopt;
    return std::stoi(row.text(0, 0));
  });
  if (!now) throw quotaSpent(limit, limit);
  return Json{{"content", std::move(reply["content"])},
              {"stop_reason", std::move(reply["stop_reason"])},
              {"used", *now},
              {"limit", limit}};
}

}  // namespace

void registerAssistantFunctions(FunctionRegistry& registry) { registry.add("assistant", assistantAnswer); }

}  // namespace vts
