/*
 * Holds whole conversations with scriptedReply, without a server. A test sends a user message,
 * appends the reply as an assistant turn, answers its tool calls with canned results and asks
 * again until the turn ends. The responder gets the full conversation, the selected client and the
 * day with each call, so the array a test builds must carry everything from the earlier steps. The
 * last two tests check the VAT due date and the merging of messages on their own.
 */
#include <gtest/gtest.h>

#include "assistant/conversation.h"
#include "assistant/scripted_responder.h"

namespace vts::assistant {
namespace {

// Fixed so that relative dates have one answer: "last month" is month 5 of 2025.
constexpr Day kToday{2025, 6, 10};

Json user(const std::string& text) {
  return Json{{"role", "user"}, {"content", Json::array({Json{{"type", "text"}, {"text", text}}})}};
}

// Pairs the i-th tool_use block with contents[i] and copies the block's id, so that each result
// points at its call. Too few texts make at() throw; surplus ones are ignored. The one error flag
// goes on every result.
Json results(const Json& reply, const std::vector<std::string>& contents, bool error = false) {
  Json blocks = Json::array();
  std::size_t i = 0;
  for (const Json& block : reply["content"])
    if (block["type"] == "tool_use")
      blocks.push_back(Json{{"type", "tool_result"},
                            {"tool_use_id", block["id"]},
                            {"content", contents.at(i++)},
                            {"is_error", error}});
  return Json{{"role", "user"}, {"content", blocks}};
}

Json assistantTurn(const Json& reply) { return Json{{"role", "assistant"}, {"content", reply["content"]}}; }

// The pointer leads into reply, so the reply has to outlive it. Null means the reply holds no tool
// call, and callers that dereference at once rely on there being one.
const Json* toolCall(const Json& reply) {
  for (const Json& block : reply["content"])
    if (block["type"] == "tool_use") return &block;
  return nullptr;
}

// Joins the text blocks with nothing between them and skips tool calls, so a reply without text
// gives an empty string.
std::string said(const Json& reply) {
  std::string text;
  for (const Json& block : reply["content"])
    if (block["type"] == "text") text += block["text"].get<std::string>();
  return text;
}

// One entry under matches settles the client, and its id must come back as client_id in the next
// call.
const std::string kOneMatch = "matches: \n  -\n    id: c-alfa\n    name: Alfa\n    legal_form: SH.P.K.\n";

// Each prompt takes three replies: the lookup of the client, the tool the prompt asks for, and a
// closing text in the prompt's language. The conversation grows by two messages between them.
TEST(ScriptedResponder, EachWelcomePromptInEachLanguageFindsTheClientThenCallsItsTool) {
  struct Case {
    const char* prompt;
    const char* tool;
    Json input;
    const char* summaryWord;
  };
  // "consulting, 118 €" has to become a single line with quantity 1 and a unit price of 118 that
  // already includes VAT.
  const Json invoiceInput{{"client_id", "c-alfa"},
                          {"customer_name", "Beta"},
                          {"proforma", false},
                          {"lines", Json::array({Json{{"description", "consulting"},
                                                      {"quantity", 1},
                                                      {"unit_price", 118.0},
                                                      {"price_includes_vat", true}}})}};
  Json proforma = invoiceInput;
  proforma["proforma"] = true;
  // Counted from kToday: one month before June 2025 is year 2025, month 5. Sales and purchases
  // together give the kind "both".
  const Json books{{"client_id", "c-alfa"}, {"kind", "both"}, {"year", 2025}, {"month", 5}, {"quarterly", false}};
  const Case cases[] = {
      {"Create an invoice from Alfa for Beta, consulting, 118 € ", "create_invoice", invoiceInput, "Invoice"},
      {"Krijo një faturë nga Alfa për Beta, consulting, 118 € ", "create_invoice", invoiceInput, "Fatura"},
      {"Napravi fakturu od Alfa za Beta, consulting, 118 € ", "create_invoice", invoiceInput, "Faktura"},
      {"Make a pro-forma from Alfa for Beta, consulting, 118 € ", "create_invoice", proforma, "Pro-forma"},
      {"Bëj një pro-faturë nga Alfa për Beta, consulting, 118 € ", "create_invoice", proforma, "Pro-fatura"},
      {"Napravi profakturu od Alfa za Beta, consulting, 118 € ", "create_invoice", proforma, "Profaktura"},
      {"Produce the ATK sales and purchase books of Alfa for last month", "produce_atk_book", books, "ATK books"},
      {"Prodho librat e shitjes dhe blerjes të ATK-së të Alfa për muajin e kaluar", "produce_atk_book", books,
       "Librat"},
      {"Napravi ATK knjige prodaje i nabavke za Alfa za prošli mesec", "produce_atk_book", books, "knjige"},
  };
  for (const Case& c : cases) {
    Json conversation = Json::array({user(c.prompt)});
    const Json first = scriptedReply(conversation, "", kToday);
    ASSERT_EQ(first["stop_reason"], "tool_use") << c.prompt;
    ASSERT_NE(toolCall(first), nullptr);
    EXPECT_EQ((*toolCall(first))["name"], "find_client") << c.prompt;
    // The name alone is looked up, without the preposition before it or the customer after it.
    EXPECT_EQ((*toolCall(first))["input"], (Json{{"query", "Alfa"}})) << c.prompt;

    conversation.push_back(assistantTurn(first));
    conversation.push_back(results(first, {kOneMatch}));
    const Json second = scriptedReply(conversation, "", kToday);
    ASSERT_EQ(second["stop_reason"], "tool_use") << c.prompt;
    EXPECT_EQ((*toolCall(second))["name"], c.tool) << c.prompt;
    EXPECT_EQ((*toolCall(second))["input"], c.input) << c.prompt;

    conversation.push_back(assistantTurn(second));
    // The books input has no proforma key, so value() falls back to false and those cases get an
    // invoice-like result too. Their summary word does not occur in it, so the closing text cannot
    // just repeat the result.
    conversation.push_back(results(second, {"invoice_id: i1\nnumber: F-2025-001\ncustomer: Beta\nproforma: " +
                                            std::string(c.input.value("proforma", false) ? "true" : "false") +
                                            "\ngross: 118,00 €\nclient: Alfa\n"}));
    const Json third = scriptedReply(conversation, "", kToday);
    EXPECT_EQ(third["stop_reason"], "end_turn");
    EXPECT_NE(said(third).find(c.summaryWord), std::string::npos) << c.prompt << ": " << said(third);
  }
}

TEST(ScriptedResponder, AsksWhichClientWhenSeveralMatchAndSaysNothingWasDoneAfterADecline) {
  Json conversation = Json::array({user("Create an invoice from Al for Beta, consulting, 50 €")});
  const Json first = scriptedReply(conversation, "", kToday);
  conversation.push_back(assistantTurn(first));
  // Two matches leave the client open: the turn must end with a question naming both, in the order
  // found, and not go on to create_invoice.
  conversation.push_back(results(first, {"matches: \n  -\n    id: a\n    name: Alfa\n  -\n    id: b\n    name: Ali\n"}));
  const Json asked = scriptedReply(conversation, "", kToday);
  EXPECT_EQ(asked["stop_reason"], "end_turn");
  EXPECT_NE(said(asked).find("Alfa, Ali"), std::string::npos) << said(asked);

  Json single = Json::array({user("Krijo një faturë nga Alfa për Beta, këshillim, 50 €")});
  const Json find = scriptedReply(single, "", kToday);
  single.push_back(assistantTurn(find));
  single.push_back(results(find, {kOneMatch}));
  const Json create = scriptedReply(single, "", kToday);
  single.push_back(assistantTurn(create));
  // The error flag marks the create call as failed, and the closing text has to say in Albanian,
  // the prompt's language, that nothing was done.
  single.push_back(results(create, {"error: declined by the user\n"}, true));
  const Json declined = scriptedReply(single, "", kToday);
  EXPECT_EQ(declined["stop_reason"], "end_turn");
  EXPECT_NE(said(declined).find("Nuk u bë asgjë"), std::string::npos) << said(declined);
}

TEST(ScriptedResponder, UsesTheSelectedClientSendsTheLastInvoiceAndAnswersTheDueDate) {
  // Without a client in the text the selected one is looked up.
  const Json selected = scriptedReply(Json::array({user("Create an invoice for Beta, design, 20")}), "Gama", kToday);
  EXPECT_EQ((*toolCall(selected))["input"], (Json{{"query", "Gama"}}));

  // No invoice has been mentioned yet, so there is no id to send and the turn ends without a tool
  // call.
  Json conversation = Json::array({user("Send it by email to ana@beta.com")});
  EXPECT_EQ(scriptedReply(conversation, "", kToday)["stop_reason"], "end_turn");
  // A tool result and a new text share one user message here. The id inv-7 has to come from the
  // result and the address from the text.
  conversation = Json::array({user("x"), Json{{"role", "assistant"}, {"content", Json::array()}},
                              Json{{"role", "user"},
                                   {"content", Json::array({Json{{"type", "tool_result"},
                                                                 {"tool_use_id", "t"},
                                                                 {"content", "invoice_id: inv-7\nnumber: F-1\n"}},
                                                            Json{{"type", "text"},
                                                                 {"text", "Send it by email to ana@beta.com"}}})}}});
  const Json email = scriptedReply(conversation, "", kToday);
  EXPECT_EQ((*toolCall(email))["name"], "send_invoice_email");
  EXPECT_EQ((*toolCall(email))["input"], (Json{{"invoice_id", "inv-7"}, {"to", "ana@beta.com"}}));

  struct Question {
    const char* text;
    const char* expected;
  };
  // 10 June: May's return, due Friday 20 June 2025.
  const Question questions[] = {
      {"When is the VAT return due and what happens if the date falls on a weekend?", "20.06.2025"},
      {"Kur është afati i deklaratës së TVSH-së dhe çka ndodh kur data bie në fundjavë?", "20.06.2025"},
      {"Kada je rok za PDV prijavu i šta ako datum padne na vikend?", "20.06.2025"},
  };
  for (const Question& q : questions) {
    const Json answer = scriptedReply(Json::array({user(q.text)}), "", kToday);
    EXPECT_EQ(answer["stop_reason"], "end_turn");
    EXPECT_NE(said(answer).find(q.expected), std::string::npos) << q.text << ": " << said(answer);
  }
  // None of these names a task, so the reply says what can be asked for, again in the language of
  // the question.
  for (const Question& q : {Question{"hello", "I can create invoices"}, Question{"Tungjatjeta, çka mund të bësh?", "Mund të krijoj"},
                            Question{"Zdravo, šta možeš?", "Mogu da napravim"}}) {
    const Json help = scriptedReply(Json::array({user(q.text)}), "", kToday);
    EXPECT_NE(said(help).find(q.expected), std::string::npos) << q.text << ": " << said(help);
  }
}

TEST(ScriptedResponder, TheSameConversationGetsTheSameReplyAndToolIds) {
  const Json a = Json::array({user("Create an invoice from Alfa for Beta, consulting, 118 €")});
  const Json b = Json::array({user("Create an invoice from Alfa for Beta, consulting, 119 €")});
  EXPECT_EQ(scriptedReply(a, "", kToday), scriptedReply(a, "", kToday));
  // The two texts differ in one digit and have the same length, so the id must depend on what the
  // conversation says.
  EXPECT_NE((*toolCall(scriptedReply(a, "", kToday)))["id"], (*toolCall(scriptedReply(b, "", kToday)))["id"]);
  EXPECT_EQ(scriptedReply(Json::array({user("Fill [client] in")}), "", kToday)["stop_reason"], "end_turn");
  // A text of megabytes is read from its start and answered at once.
  std::string huge = "Produce the ATK sales and purchase books of Alfa for ";
  // 200,000 repeats of nine bytes make about 1.8 MB, each offering one more "of ... for" to a
  // search for the client's name.
  for (int i = 0; i < 200000; ++i) huge += "of x for ";
  EXPECT_EQ(scriptedReply(Json::array({user(huge)}), "", kToday)["stop_reason"], "tool_use");
}

TEST(VatDueDate, TheTwentiethOrTheMondayAfterAWeekend) {
  struct Case {
    int year, month;
    Day due;
  };
  // 20 June 2025 is a Friday and stays. 20 September is a Saturday and moves two days to the 22nd,
  // 20 April a Sunday and moves one day to the 21st. December's return falls in January of the
  // next year.
  const Case cases[] = {{2025, 5, {2025, 6, 20}}, {2025, 8, {2025, 9, 22}}, {2025, 3, {2025, 4, 21}},
                        {2025, 12, {2026, 1, 20}}};
  for (const Case& c : cases) {
    const Day due = vatDueDate(c.year, c.month);
    EXPECT_EQ(std::tie(due.year, due.month, due.day), std::tie(c.due.year, c.due.month, c.due.day)) << c.month;
  }
}

TEST(AssistantConversation, MergesConsecutiveMessagesOfOneRole) {
  // "a" and "b" become one message with both blocks in order. "c" stays apart because an assistant
  // message stands between, even though that one is empty.
  const Json merged = mergeConsecutive(Json::array(
      {user("a"), user("b"), Json{{"role", "assistant"}, {"content", Json::array()}}, user("c")}));
  ASSERT_EQ(merged.size(), 3u);
  EXPECT_EQ(merged[0]["content"].size(), 2u);
  EXPECT_EQ(merged[0]["content"][1]["text"], "b");
}

}  // namespace
}  // namespace vts::assistant
