/*
 * Checks how a conversation is turned into text and JSON and read back, and how loosely typed
 * input from the model is judged. A tool result becomes indented text, a message becomes the
 * content sent to the model, and a whole chat goes through toJson and fromJson. The reading side
 * has two manners that the tests keep apart: gaps and unknown words are filled with defaults,
 * while a wrong type in a required place throws. Most tests are tables or literals compared with
 * exact output, so a changed space, default or error text shows here.
 */
#include "features/assistant/domain/chat.h"

#include <gtest/gtest.h>

#include "features/assistant/domain/assistant_reply.h"
#include "features/assistant/domain/tool_input.h"

namespace vt {
namespace {

// The expected strings fix the layout to the character. A key holding a map or list is written as
// "key: " with a space before the line break, each list element opens with a dash on its own line,
// and its content sits two spaces deeper. An empty list therefore leaves just "k: " and its line
// break, and an empty map leaves no text. Whole floats keep their point: 12.0 stays "12.0", while
// the integer 3 is "3".
TEST(ToolResultEncoding, WritesNestedMapsAndListsAsIndentedLines) {
  struct Case {
    const char* name;
    Json result;
    const char* expected;
  };
  const Case cases[] = {
      {"matches and note", Json{{"matches", Json::array({Json{{"id", "c1"}, {"name", "Alfa"}}})}, {"note", "x"}},
       "matches: \n  -\n    id: c1\n    name: Alfa\nnote: x\n"},
      {"empty map", Json::object(), ""},
      {"empty list", Json{{"k", Json::array()}}, "k: \n"},
      {"scalars", Json{{"f", 12.0}, {"i", 3}, {"b", true}, {"n", nullptr}, {"x", 0.1}},
       "f: 12.0\ni: 3\nb: true\nn: null\nx: 0.1\n"},
      {"plain list element one level deeper", Json{{"l", Json::array({"a", 2})}}, "l: \n  -\n    a\n  -\n    2\n"},
      {"key order kept", Json{{"z", 1}, {"a", 2}}, "z: 1\na: 2\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(encodeToolResult(c.result), QString::fromUtf8(c.expected)) << c.name;
}

// Raw content wins over parts: the assistant message holds the text "other", yet toApi sends the
// thinking block from raw. Without raw, the parts are converted, and the tool result goes out as
// encoded text, "error: x" plus a line break, not as nested JSON.
TEST(ChatMessage, GoesOutAsRawContentWhenItHasSomeElseBuiltFromItsParts) {
  const ChatMessage results{.role = ChatRole::user,
                            .parts = {ToolResultPart{.toolUseId = "t1", .name = "find_client",
                                                     .result = Json{{"error", "x"}}, .isError = true}}};
  EXPECT_EQ(results.toApi(), (Json{{"role", "user"},
                                   {"content", Json::array({Json{{"type", "tool_result"},
                                                                 {"tool_use_id", "t1"},
                                                                 {"content", "error: x\n"},
                                                                 {"is_error", true}}})}}));
  const Json raw = Json::array({Json{{"type", "thinking"}, {"text", "…"}}});
  const ChatMessage assistant{.role = ChatRole::assistant, .parts = {TextPart{"other"}}, .raw = raw};
  EXPECT_EQ(assistant.toApi(), (Json{{"role", "assistant"}, {"content", raw}}));
  // A message made up of tool results has no text of its own, so text() is empty here.
  EXPECT_EQ(results.text(), QString());
  // text() joins the text parts with a line break, skips the tool call between them, and trims
  // just the two ends: " a " and "b\n" give "a \nb", with the inner space kept.
  const ChatMessage mixed{.parts = {TextPart{" a "}, ToolCallPart{"i", "n"}, TextPart{"b\n"}}};
  EXPECT_EQ(mixed.text(), "a \nb");
}

TEST(Chat, RoundTripsAndReadsLenientlyWhatAWriterLeftOut) {
  const Chat chat{.id = "c1",
                  .title = "Faturë",
                  .messages = {ChatMessage{.parts = {TextPart{"hi"}}},
                               ChatMessage{.role = ChatRole::assistant,
                                           .parts = {ToolCallPart{"t", "open_page", Json{{"page", "vat"}}}},
                                           .raw = Json::array({Json{{"type", "x"}}})},
                               ChatMessage{.parts = {ToolResultPart{"t", "open_page", Json{{"opened", "vat"}}, false}}}},
                  .updatedAt = QDateTime(QDate(2025, 3, 4), QTime(10, 5, 6, 7))};
  // The stored time keeps milliseconds, padded to three digits (7 becomes .007). Without them the
  // reloaded chat would differ from the original in updatedAt and the equality below would fail.
  const Json stored = chat.toJson();
  EXPECT_EQ(stored["updated_at"], "2025-03-04T10:05:06.007");
  EXPECT_EQ(Chat::fromJson(stored), chat);

  // Taken before parsing, because the unreadable time "soon" is replaced by the current time,
  // which can be bounded from below but not predicted.
  const QDateTime before = QDateTime::currentDateTime();
  const Chat lenient = Chat::fromJson(Json::parse(R"({"id": "c2", "updated_at": "soon", "messages": [
      {"role": "system", "parts": [{"type": "image", "text": "t"}, {"type": "tool_result", "tool_use_id": "u"}],
       "raw": {"not": "a list"}},
      {"role": "assistant", "parts": [{"type": "tool_use", "id": "i", "name": "n"}]}]})"));
  EXPECT_EQ(lenient.title, "");
  EXPECT_GE(lenient.updatedAt, before);
  ASSERT_EQ(lenient.messages.size(), 2);
  // The unknown role "system" falls back to user, a raw value that is no list is dropped, and the
  // unknown part type "image" is kept as text because it carries a text field. A tool result
  // without name, result or error flag gets "", an empty object and false.
  EXPECT_EQ(lenient.messages[0].role, ChatRole::user);
  EXPECT_EQ(lenient.messages[0].raw, std::nullopt);
  EXPECT_EQ(lenient.messages[0].parts,
            (QList<ChatPart>{TextPart{"t"}, ToolResultPart{"u", "", Json::object(), false}}));
  // The inner parentheses keep the preprocessor from splitting the macro's arguments at the commas
  // inside the braces.
  EXPECT_EQ(lenient.messages[1].parts, QList<ChatPart>{(ToolCallPart{"i", "n", Json::object()})});

  // Leniency ends at identity and shape: a missing or numeric chat id, a numeric tool call id and
  // a message that is no object each throw.
  for (const char* broken : {R"({"title": "no id"})", R"({"id": 7})",
                             R"({"id": "c", "messages": [{"parts": [{"type": "tool_use", "id": 1, "name": "n"}]}]})",
                             R"({"id": "c", "messages": ["text"]})"})
    EXPECT_THROW(Chat::fromJson(Json::parse(broken)), JsonShapeError) << broken;
}

TEST(ChatTitle, KeepsFortyFourUnitsAndNeverSplitsASurrogatePair) {
  const QString forty4(44, QLatin1Char('a'));
  const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // two UTF-16 units
  EXPECT_EQ(chatTitleOf(forty4), forty4);
  EXPECT_EQ(chatTitleOf(forty4 + "b"), forty4 + QChar(0x2026));
  // Here the emoji takes units 44 and 45, so a cut at 44 would leave half a pair; the title drops
  // back to 43 letters. With 42 letters, on the next line, the pair ends exactly at 44 and stays
  // whole.
  EXPECT_EQ(chatTitleOf(QString(43, QLatin1Char('a')) + emoji + "x"), QString(43, QLatin1Char('a')) + QChar(0x2026));
  EXPECT_EQ(chatTitleOf(QString(42, QLatin1Char('a')) + emoji + "x"), QString(42, QLatin1Char('a')) + emoji + QChar(0x2026));
}

TEST(AssistantAnswer, ReadsRepliesQuotaAndErrors) {
  const AssistantReply reply = readAssistantAnswer(200, Json::parse(R"({"content": [
      {"type": "text", "text": "ok"}, {"type": "tool_use", "id": "t1", "name": "find_client"},
      {"type": "thinking"}, 5], "stop_reason": "tool_use", "used": 12.0, "limit": 100})"));
  // The thinking block and the stray 5 yield no parts, but content still counts all four elements,
  // so what goes back to the model later is what it sent.
  EXPECT_EQ(reply.parts, (QList<ChatPart>{TextPart{"ok"}, ToolCallPart{"t1", "find_client", Json::object()}}));
  EXPECT_EQ(reply.content->size(), 4u);
  EXPECT_EQ(reply.stopReason, "tool_use");
  EXPECT_EQ(reply.used, 12);
  EXPECT_EQ(reply.limit, 100);

  // A success body that is no object still gives a usable reply: no parts, no content, and
  // "end_turn" as the stop reason. Content that is no list counts as absent too.
  const AssistantReply bare = readAssistantAnswer(200, Json("just text"));
  EXPECT_TRUE(bare.parts.isEmpty());
  EXPECT_EQ(bare.content, std::nullopt);
  EXPECT_EQ(bare.stopReason, "end_turn");
  EXPECT_EQ(readAssistantAnswer(200, Json{{"content", "x"}}).content, std::nullopt);

  struct Failure {
    int status;
    Json body;
    QString fallback;
    QString error;
    bool quota;
    std::optional<int> used;
  };
  // An error field makes even a 200 answer fail. Status 429 marks a quota failure without any
  // counts, a numeric error is written out as "42", and a body without an error uses the fallback
  // text, or "HTTP 502" when that is empty.
  const Failure failures[] = {
      {429, Json{{"error", "slow down"}}, {}, "slow down", true, std::nullopt},
      {200, Json{{"error", "quota"}, {"used", 20}, {"limit", 20}}, {}, "quota", true, 20},
      {500, Json{{"error", 42}}, {}, "42", false, std::nullopt},
      {502, Json("gateway"), {}, "HTTP 502", false, std::nullopt},
      {503, Json::object(), "Service Unavailable 503", "Service Unavailable 503", false, std::nullopt},
  };
  for (const Failure& f : failures) {
    try {
      readAssistantAnswer(f.status, f.body, f.fallback);
      // Reached when the call returned normally; without it such a row would pass unnoticed.
      ADD_FAILURE() << f.status;
    } catch (const AssistantException& error) {
      EXPECT_EQ(error.error, f.error);
      EXPECT_EQ(error.quota, f.quota) << f.error.toStdString();
      EXPECT_EQ(error.used, f.used);
    }
  }
}

// Absent and null values both take the fallback, while a present value of the wrong type throws.
// Flags are the exception: the text "true" reads as false and raises no error.
TEST(ToolInput, ReadsValuesByTheirTypeOnly) {
  const ToolInput input(Json::parse(R"({"quantity": "2", "price": 3.5, "proforma": "true", "yes": true,
      "lines": {"a": 1}, "name": 5, "none": null})"));
  EXPECT_THROW(input.number("quantity", 1), ToolInputError);
  EXPECT_EQ(input.number("price", 0), 3.5);
  EXPECT_EQ(input.number("missing", 1), 1);
  EXPECT_EQ(input.number("none", 1), 1);
  EXPECT_THROW(input.requiredNumber("year"), ToolInputError);
  EXPECT_FALSE(input.flag("proforma"));
  EXPECT_TRUE(input.flag("yes"));
  EXPECT_THROW(input.list("lines"), ToolInputError);
  EXPECT_THROW(input.text("name"), ToolInputError);
  EXPECT_EQ(input.text("missing", "d"), "d");
  // A list may hold anything, so its elements are checked one by one; a number where an object is
  // expected throws.
  EXPECT_THROW(ToolInput::element(Json::array({1}), 0, "lines"), ToolInputError);
}

}  // namespace
}  // namespace vt
