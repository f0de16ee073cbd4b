/*
 * Runs the assistant session against scripted model answers and checks what it sends, keeps in the
 * chat, stores and reports. One send appends the user's text, stores the chat, asks the model,
 * runs the tools it names and asks again with their results, until an answer has no calls or four
 * requests are used up. The fixture records requests and opened pages, and reads chats back from
 * the repository to tell stored state from state in memory. The last test goes through the hosted
 * repository instead and inspects the function call it makes.
 */
#include "features/assistant/presentation/assistant_session.h"

#include <gtest/gtest.h>

#include <functional>

#include "features/assistant/data/assistant_repository.h"
#include "features/assistant/data/chats_repository.h"
#include "features/auth/domain/current_user.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "platform/async/first_value.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "support/fake_hosted_data.h"
#include "support/temporary_preferences.h"

namespace vt {
namespace {

// Answers each request with the next of `replies` (the last one again when
// they run out), after noting what the store held then.
class ScriptedAssistant : public AssistantRepository {
 public:
  // Computes the answer from the messages just sent. Left unset, calling it throws
  // std::bad_function_call, which send turns into a failed future like any other exception.
  std::function<AssistantReply(const QList<ChatMessage>&)> reply;
  // Optional hook, run before the request is recorded, for looking at the state at the moment the
  // session asks.
  std::function<void()> beforeEach;
  QList<QList<ChatMessage>> requests;
  Future<AssistantReply> send(QList<ChatMessage> messages, QString, QString) override {
    if (beforeEach) beforeEach();
    // Recorded before the answer is computed, so a request that fails is counted too.
    requests << messages;
    try {
      return Future<AssistantReply>::value(reply(messages));
    } catch (...) {
      // A throwing script reaches the session through the future, the way an asynchronous failure
      // does, and not as an exception out of send.
      return Future<AssistantReply>::error(std::current_exception());
    }
  }
};

// Builds an answer with the given number of open_page calls, with ids t0, t1 and so on. The call
// at index 1 opens "vat" and the others "bank", so three calls give bank, vat, bank and a swapped
// order is visible. The raw content repeats the ids and names, since the session sends that form
// back to the model.
AssistantReply toolUse(int calls) {
  AssistantReply reply;
  reply.stopReason = QStringLiteral("tool_use");
  Json content = Json::array();
  for (int i = 0; i < calls; ++i) {
    const QString id = QStringLiteral("t%1").arg(i);
    reply.parts << ToolCallPart{id, QStringLiteral("open_page"), Json{{"page", i == 1 ? "vat" : "bank"}}};
    content.push_back(Json{{"type", "tool_use"}, {"id", id.toStdString()}, {"name", "open_page"}});
  }
  reply.content = content;
  return reply;
}

class AssistantSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    assistant = std::make_shared<ScriptedAssistant>();
    container = std::make_unique<ProviderContainer>(std::vector<Override>{
        currentUserProvider.overrideWithValue(AppUser{.id = QStringLiteral("u1")}),
        backendProvider.overrideWithValue(Backend::local),
        sharedPreferencesProvider.overrideWithValue(preferences.store()),
        assistantRepositoryProvider.overrideWithValue(std::shared_ptr<AssistantRepository>(assistant)),
    });
    // The host points at the container and its callback writes to the fixture, so both must
    // outlive the session's work.
    AssistantToolHost host{.container = container.get(),
                           .isOpen = [] { return true; },
                           .goNamed = [this](const QString& name) { opened << name; }};
    session = std::make_shared<AssistantSession>(*container, host, [] { return QStringLiteral("Alfa"); });
  }

  // Reads the repository's first value, hence what was really saved rather than what the session
  // holds.
  QList<Chat> stored() { return waitFor(firstValue(container->read(chatsRepositoryProvider)->watch())); }

  // Declaration order matters: members are destroyed in reverse, so the session is let go before
  // the container it refers to, and the container before the preferences it reads.
  test::TemporaryPreferences preferences;
  std::shared_ptr<ScriptedAssistant> assistant;
  std::unique_ptr<ProviderContainer> container;
  std::shared_ptr<AssistantSession> session;
  QStringList opened;
};

TEST_F(AssistantSessionTest, AModelAlwaysAskingForToolsGetsFourRequests) {
  // The script never stops asking for a tool, so nothing but the session's own limit can end this
  // send.
  assistant->reply = [](const QList<ChatMessage>&) { return toolUse(1); };
  waitFor(session->send(QStringLiteral("  open the bank page  ")));
  EXPECT_EQ(assistant->requests.size(), 4);
  const Chat chat = *session->chat();
  EXPECT_EQ(chat.title, "open the bank page");
  // Text, then four passes of an answer and its results.
  ASSERT_EQ(chat.messages.size(), 9);
  EXPECT_EQ(chat.messages.last().toolResults().size(), 1);
  EXPECT_EQ(stored().value(0).messages.size(), 9);
  EXPECT_FALSE(session->busy());
  EXPECT_EQ(opened.size(), 4);
}

TEST_F(AssistantSessionTest, RunsEveryCallOfAnAnswerInOrderAndStopsWithoutCalls) {
  // Counts the answers: the first has three calls and usage counts, the second neither.
  int round = 0;
  assistant->reply = [&round](const QList<ChatMessage>&) {
    AssistantReply reply = ++round == 1 ? toolUse(3) : AssistantReply{};
    if (round == 1) reply.used = 12, reply.limit = 100;
    // The stop reason alone must not cause another request, because with no results to send the
    // loop would have nothing new to say.
    if (round == 2) reply.stopReason = QStringLiteral("tool_use");  // asks for tools but names none
    return reply;
  };
  waitFor(session->send(QStringLiteral("go")));
  EXPECT_EQ(assistant->requests.size(), 2);
  // Index 0 is the user's text, 1 the assistant's calls, and 2 the message that gathers all three
  // results.
  const QList<ToolResultPart> results = session->chat()->messages.at(2).toolResults();
  ASSERT_EQ(results.size(), 3);
  EXPECT_EQ(results[0].toolUseId, "t0");
  EXPECT_EQ(results[2].toolUseId, "t2");
  EXPECT_EQ(opened, (QStringList{"bank", "vat", "bank"}));
  // A reply without counts keeps those shown.
  EXPECT_EQ(session->used(), 12);
  EXPECT_EQ(session->limit(), 100);
  // The results went back with the assistant's raw content before them.
  EXPECT_EQ(assistant->requests[1].at(1).toApi()["content"][0]["name"], "open_page");
}

TEST_F(AssistantSessionTest, TheFirstMessageIsStoredBeforeARequestThatFails) {
  // Runs inside the request and finds the chat already stored with its one message, so a failure
  // afterwards can't lose what the user typed.
  assistant->beforeEach = [this] { EXPECT_EQ(stored().value(0).messages.size(), 1); };
  assistant->reply = [](const QList<ChatMessage>&) -> AssistantReply {
    throw AssistantException("quota", true, 20, 20);
  };
  const QString long45 = QString(45, QLatin1Char('x'));
  waitFor(session->send(long45));
  // The failure ends up in error() with the used and allowed counts appended, and busy() is false
  // again, so the user can send once more.
  EXPECT_TRUE(session->error()->endsWith("(20/20).")) << session->error()->toStdString();
  // The title is cut from the first message: 45 letters become 44 and an ellipsis.
  EXPECT_EQ(stored().value(0).title, QString(44, QLatin1Char('x')) + QChar(0x2026));
  EXPECT_FALSE(session->busy());

  // Cleared because the chat already has a message from the first attempt, and expecting exactly
  // one would fail on the next send.
  assistant->beforeEach = nullptr;
  assistant->reply = [](const QList<ChatMessage>&) -> AssistantReply {
    throw AssistantException("The model key is not set (VANTOREL_ASSISTANT_MODEL_KEY_FILE)", false, {}, {});
  };
  waitFor(session->send(QStringLiteral("again")));
  // The setting is named, in the user's words around it.
  EXPECT_TRUE(session->error()->endsWith("(VANTOREL_ASSISTANT_MODEL_KEY_FILE).")) << session->error()->toStdString();
  EXPECT_FALSE(session->error()->startsWith("The model key is not set ("));
  // Blank text sends nothing.
  const int before = static_cast<int>(assistant->requests.size());
  waitFor(session->send(QStringLiteral("   ")));
  EXPECT_EQ(assistant->requests.size(), before);
}

// The hosted service is told the company a question is asked in: the one
// selected, not merely the first listed.
TEST(AssistantSessionHosted, TheRequestCarriesTheSelectedCompany) {
  test::TemporaryPreferences preferences;
  auto hosted = std::make_shared<test::FakeHostedData>();
  // The company list is a fixed value here, while the assistant repository is the hosted one on
  // top of fake data that records function calls.
  ProviderContainer container(std::vector<Override>{
      currentUserProvider.overrideWithValue(AppUser{.id = QStringLiteral("u1")}),
      backendProvider.overrideWithValue(Backend::local),
      sharedPreferencesProvider.overrideWithValue(preferences.store()),
      companiesStreamProvider.overrideWithValue(
          QList<Company>{{.id = "c1", .name = "Alfa"}, {.id = "c2", .name = "Beta"}}),
      assistantRepositoryProvider.overrideWithValue(
          std::shared_ptr<AssistantRepository>(std::make_shared<SupabaseAssistantRepository>(hosted))),
  });
  waitFor(container.notifier(selectedCompanyIdProvider).select(QStringLiteral("c2")));
  // The selection is waited for until the provider shows it; sending earlier could still carry the
  // previous company.
  ASSERT_TRUE(runEventsUntil([&] { return container.read(selectedCompanyIdProvider) == QStringLiteral("c2"); }));

  AssistantToolHost host{.container = &container, .isOpen = [] { return true; }};
  auto session = std::make_shared<AssistantSession>(container, host, [] { return QStringLiteral("Beta"); });
  waitFor(session->send(QStringLiteral("hello")));
  ASSERT_EQ(hosted->functions.size(), 1u);
  EXPECT_EQ(hosted->functions[0].name, "assistant");
  // The id comes from the selected company and the name from the callback given to the session.
  // Since c2 is second in the list, taking the first company would send c1 and fail here.
  EXPECT_EQ(hosted->functions[0].args.value("company_id", ""), "c2");
  EXPECT_EQ(hosted->functions[0].args.value("selected_client", ""), "Beta");
}

}  // namespace
}  // namespace vt
