#include "assistant_samples.h"

#include "features/assistant/data/chats_repository.h"
#include "platform/async/wait_for.h"

namespace vt {

namespace {

ChatMessage said(ChatRole role, const QString& text) { return ChatMessage{.role = role, .parts = {TextPart{text}}}; }

ChatMessage calls(const QString& id, const QString& tool, Json input) {
  return ChatMessage{.role = ChatRole::assistant, .parts = {ToolCallPart{id, tool, std::move(input)}}};
}

ChatMessage results(const QString& id, const QString& tool, Json result) {
  const bool failed = result.contains("error");
  return ChatMessage{.role = ChatRole::user, .parts = {ToolResultPart{id, tool, std::move(result), failed}}};
}

}  // namespace

void addSampleChat(ProviderContainer& container) {
  const QDateTime now = QDateTime::currentDateTime();
  const QString year = QString::number(now.date().year());
  Chat chat{.id = QStringLiteral("sample-chat"),
            .title = QStringLiteral("Krijo një faturë nga Alfa për Beta, konsulenc…"),
            .updatedAt = now};
  chat.messages = {
      said(ChatRole::user, QStringLiteral("Krijo një faturë nga Alfa për Beta, konsulencë, 118 €")),
      calls("t1", "find_client", Json{{"query", "Alfa"}}),
      results("t1", "find_client",
              Json{{"matches", Json::array({Json{{"id", "c1"}, {"name", "Alfa SH.P.K."}, {"legal_form", "SH.P.K."},
                                                 {"nui", "811234567"}, {"vat_registered", true}}})}}),
      calls("t2", "create_invoice", Json{{"client_id", "c1"}, {"customer_name", "Beta"}}),
      results("t2", "create_invoice",
              Json{{"invoice_id", "sample-invoice"}, {"company_id", "c1"}, {"number", "F-" + year.toStdString() + "-008"},
                   {"client", "Alfa SH.P.K."}, {"customer", "Beta"}, {"proforma", false}, {"net", "100,00\u00a0€"},
                   {"vat", "18,00\u00a0€"}, {"gross", "118,00\u00a0€"}}),
      said(ChatRole::assistant, QStringLiteral("Fatura F-%1-008 për Beta u lëshua: 118,00 €.").arg(year)),
      said(ChatRole::user, QStringLiteral("Prodho librat e shitjes dhe blerjes të ATK-së të Alfa për muajin e kaluar")),
      calls("t3", "produce_atk_book", Json{{"client_id", "c1"}}),
      results("t3", "produce_atk_book",
              Json{{"client", "Alfa SH.P.K."},
                   {"books", Json::array({Json{{"kind", "sales"}, {"period", "2025-11"}, {"rows", 24},
                                               {"total", "8.412,50\u00a0€"}},
                                          Json{{"kind", "purchases"}, {"period", "2025-11"}, {"rows", 17},
                                               {"total", "3.120,00\u00a0€"}}})}}),
      said(ChatRole::assistant, QStringLiteral("Librat e ATK-së të Alfa SH.P.K. u prodhuan dhe u ruajtën.")),
      said(ChatRole::user, QStringLiteral("Dërgoje faturën me email te beta@example.com")),
      calls("t4", "send_invoice_email", Json{{"invoice_id", "sample-invoice"}, {"to", "beta@example.com"}}),
      results("t4", "send_invoice_email", Json{{"error", "declined by the user"}}),
      said(ChatRole::assistant, QStringLiteral("Nuk u bë asgjë: ndryshimi nuk u konfirmua.")),
  };
  waitFor(container.read(chatsRepositoryProvider)->save(chat));
}

Future<AssistantReply> SampleAssistant::send(QList<ChatMessage> messages, QString, QString) {
  AssistantReply reply;
  reply.used = 3;
  reply.limit = 200;
  if (!messages.isEmpty() && !messages.last().toolResults().isEmpty()) {
    reply.parts << TextPart{QStringLiteral("OK.")};
    return Future<AssistantReply>::value(reply);
  }
  const Json line{{"description", "Konsulencë"}, {"quantity", 1}, {"unit_price", 118}, {"price_includes_vat", true}};
  reply.parts << ToolCallPart{QStringLiteral("sample-call"), QStringLiteral("create_invoice"),
                              Json{{"client_id", clientId.toStdString()},
                                   {"customer_name", "Beta SH.P.K."},
                                   {"lines", Json::array({line})}}};
  reply.stopReason = QStringLiteral("tool_use");
  return Future<AssistantReply>::value(reply);
}

}  // namespace vt
