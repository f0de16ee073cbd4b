#include "functions/assistant_functions.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <map>
#include <mutex>
#include <optional>

#include "assistant/conversation.h"
#include "assistant/model_adapter.h"
#include "assistant/scripted_responder.h"
#include "db/connection.h"
#include "util/log.h"

namespace vts {

namespace {

// The month whose answers count: Kosovo's calendar month.
constexpr const char* kMonth = "date_trunc('month', now() at time zone 'Europe/Belgrade')::date";

// The calls waiting on the model, with the count each took: a call the
// server stops at shutdown gives its count back there.
struct WaitingCount {
  std::string userId;
  std::string month;
};
std::mutex waitingMutex;
std::map<std::uint64_t, WaitingCount> waiting;
std::uint64_t lastWaiting = 0;

std::uint64_t startWaiting(WaitingCount count) {
  const std::lock_guard lock(waitingMutex);
  waiting.emplace(++lastWaiting, std::move(count));
  return lastWaiting;
}

void endWaiting(std::uint64_t id) {
  const std::lock_guard lock(waitingMutex);
  waiting.erase(id);
}

constexpr const char* kGiveBack =
    "update assistant.usage set used = used - 1 where user_id = $1 and month = $2::date and used > 0";

FunctionError quotaSpent(int used, int limit) {
  return FunctionError(429, "quota", Json{{"used", used}, {"limit", limit}});
}

assistant::Day today(FunctionContext& context) {
  const db::Result row = context.query(
      "select extract(year from d)::int, extract(month from d)::int, extract(day from d)::int "
      "from (select (now() at time zone 'Europe/Belgrade')::date as d) t");
  return {std::stoi(row.text(0, 0)), std::stoi(row.text(0, 1)), std::stoi(row.text(0, 2))};
}

Json answerOf(Json reply, int used, int limit) {
  return Json{{"content", std::move(reply["content"])},
              {"stop_reason", std::move(reply["stop_reason"])},
              {"used", used},
              {"limit", limit}};
}

Json assistantAnswer(FunctionContext& context) {
  const std::string userId = context.requireUser();
  const assistant::Conversation conversation = assistant::readConversation(context.body());
  const Json messages = assistant::mergeConsecutive(conversation.messages);
  const Settings& settings = context.settings();
  const int limit = settings.assistantQuota;
  // The company the question is about, when the caller works on one: its
  // firm's share of the model's places is the one he takes.
  const std::string companyId = conversation.companyId;
  if (!companyId.empty() && !context.query("select public.company_access($1)", {companyId}).flag(0, 0))
    throw FunctionError(403, "You do not work on this company");

  // Counted before it is answered, in one conditional update: concurrent
  // requests never ask for more answers than the month has left. A call the
  // model was sent counts whatever it answered; one that never reached it
  // gives its count back.
  struct Count {
    int used;
    std::string month;
  };
  const std::optional<Count> counted = context.asServer([&](db::Connection& connection) -> std::optional<Count> {
    const db::Result row = connection.exec(
        std::string("insert into assistant.usage as u (user_id, month, used) values ($1, ") + kMonth +
            ", 1) on conflict (user_id, month) do update set used = u.used + 1 where u.used < $2"
            " returning used, month::text",
        {userId, std::to_string(limit)});
    if (row.rows() == 0) return std::nullopt;
    return Count{std::stoi(row.text(0, 0)), row.text(0, 1)};
  });
  if (!counted) {
    const int used = context.asServer([&](db::Connection& connection) {
      const db::Result row = connection.exec(
          std::string("select used from assistant.usage where user_id = $1 and month = ") + kMonth, {userId});
      return row.rows() ? std::stoi(row.text(0, 0)) : limit;
    });
    throw quotaSpent(std::max(used, limit), limit);
  }

  if (settings.assistantMode == "model") {
    const std::string firm = context.callerFirm(companyId);
    // The model may take its time: the count is committed before it is
    // asked, and the wait holds no database connection and no worker.
    context.answerAfter([&settings, firm, messages, client = conversation.selectedClient, userId,
                         month = counted->month, used = counted->used, limit](const FunctionContext::Resume& resume) {
      const std::uint64_t id = startWaiting({userId, month});
      const auto rest = [id, userId, month, used, limit](Json reply, std::exception_ptr failure,
                                                          bool reached) -> FunctionContext::Rest {
        return [=](FunctionContext& later) -> Json {
          endWaiting(id);
          if (failure && !reached) {
            later.asServer([&](db::Connection& connection) { connection.exec(kGiveBack, {userId, month}); });
            later.outsideTransaction([] {});  // the count given back is committed before the failure is answered
          }
          if (failure) std::rethrow_exception(failure);
          return answerOf(reply, used, limit);
        };
      };
      try {
        assistant::askModel(settings, firm, messages, client,
                            [resume, rest](Json reply, std::exception_ptr failure, bool reached) {
                              resume(rest(std::move(reply), failure, reached));
                            });
      } catch (...) {
        resume(rest(Json(), std::current_exception(), false));
      }
    });
    return Json();
  }
  // A failure here rolls the count back with the transaction.
  return answerOf(assistant::scriptedReply(messages, conversation.selectedClient, today(context)), counted->used,
                  limit);
}

}  // namespace

void giveBackWaitingModelCounts(const std::string& database) {
  std::map<std::uint64_t, WaitingCount> left;
  {
    const std::lock_guard lock(waitingMutex);
    left.swap(waiting);
  }
  if (left.empty()) return;
  try {
    db::Connection connection(database);
    for (const auto& [id, count] : left) connection.exec(kGiveBack, {count.userId, count.month});
  } catch (const std::exception& error) {
    log::error(std::string("assistant counts of stopped calls not given back: ") + error.what());
  }
}

void registerAssistantFunctions(FunctionRegistry& registry) { registry.add("assistant", assistantAnswer); }

}  // namespace vts
