#include <gtest/gtest.h>

#include "features/assistant/data/assistant_repository.h"
#include "features/assistant/data/chats_repository.h"
#include "hosted_accounts.h"
#include "platform/async/first_value.h"
#include "platform/async/wait_for.h"

namespace vt::test {
namespace {

// The hosted assistant and chat store against the real server with its
// scripted responder: the reply and its counts come back; a chat saved on
// one client is listed by the same user's second client and by nobody else.
TEST(AssistantHosted, AnswersThroughTheServerAndKeepsChatsToTheirOwner) {
  const Member member = TestBackend::get().newMember(1);
  const Member stranger = TestBackend::get().newMember(1);
  std::shared_ptr<HostedClient> first = signedIn(member);

  SupabaseAssistantRepository assistant(first);
  const ChatMessage asked{.role = ChatRole::user, .parts = {TextPart{QStringLiteral("Open the VAT page")}}};
  const AssistantReply reply = waitFor(assistant.send({asked}, QString(), QString()));
  EXPECT_EQ(reply.stopReason, "tool_use");
  ASSERT_EQ(reply.parts.size(), 2);
  EXPECT_EQ(std::get<ToolCallPart>(reply.parts[1]).name, "open_page");
  EXPECT_EQ(reply.used, 1);
  EXPECT_TRUE(reply.limit.has_value());

  SupabaseChatsRepository chats(first, q(member.firmId));
  Chat chat{.id = QStringLiteral("chat-") + q(member.userId), .title = QStringLiteral("Open the VAT page"),
            .updatedAt = QDateTime::currentDateTime()};
  chat.messages = {asked, ChatMessage{.role = ChatRole::assistant, .parts = reply.parts, .raw = reply.content}};
  waitFor(chats.save(chat));

  SupabaseChatsRepository second(signedIn(member), q(member.firmId));
  const QList<Chat> listed = waitFor(firstValue(second.watch()));
  ASSERT_EQ(listed.size(), 1);
  EXPECT_EQ(listed[0].id, chat.id);
  EXPECT_EQ(listed[0].messages, chat.messages);

  SupabaseChatsRepository theirs(signedIn(stranger), q(stranger.firmId));
  EXPECT_TRUE(waitFor(firstValue(theirs.watch())).isEmpty());
}

}  // namespace
}  // namespace vt::test
