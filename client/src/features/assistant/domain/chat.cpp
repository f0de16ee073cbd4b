/*
 * Converts conversations between typed messages, their stored JSON and the JSON sent to the
 * service. Storing and reading mirror each other from Chat through ChatMessage down to ChatPart;
 * toApi goes its own way, sending a raw content list as it stands and tool results as indented
 * text. Reading demands an object at each level and a text for each identifier, but fills in a
 * missing title or time. A JsonShapeError from one part passes up through Chat::fromJson, so it
 * fails the whole chat.
 */
#include "features/assistant/domain/chat.h"

namespace vt {

namespace {

// The value must be a text; both callers test is_string first.
QString textOf(const Json& value) { return QString::fromStdString(value.get<std::string>()); }

// A text under `key`, or `fallback` when the key is missing or not a text.
QString textAt(const Json& json, const char* key, const QString& fallback = {}) {
  const auto found = json.find(key);
  return found != json.end() && found->is_string() ? textOf(*found) : fallback;
}

// A text under `key` that must be there.
QString requiredText(const Json& json, const char* key) {
  const auto found = json.find(key);
  if (found == json.end() || !found->is_string())
    throw JsonShapeError(std::string("\"") + key + "\" must be a text");
  return textOf(*found);
}

// Anything but an object, such as null or a list, gives {}, which keeps the rule that tool
// arguments and results are objects.
Json objectAt(const Json& json, const char* key) {
  const auto found = json.find(key);
  return found != json.end() && found->is_object() ? *found : Json::object();
}

void requireObject(const Json& json, const char* what) {
  if (!json.is_object()) throw JsonShapeError(std::string(what) + " must be an object");
}

// Writes no offset. readMoment takes a text without one as local time, so a moment comes back
// unchanged in the same time zone.
QString localIso(const QDateTime& moment) {
  return moment.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

// A text with an offset is converted to local time. A missing or unreadable one becomes the
// present, so such a chat looks as if it had just been changed.
QDateTime readMoment(const Json& json) {
  const QString text = textAt(json, "updated_at");
  QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
  if (!moment.isValid()) moment = QDateTime::fromString(text, Qt::ISODate);
  return moment.isValid() ? moment.toLocalTime() : QDateTime::currentDateTime();
}

// Scalars as the model reads them: texts bare, integral floats with ".0".
std::string scalarText(const Json& value) {
  // Texts lose their quotes, so the text "2" and the number 2 come out alike.
  if (value.is_string()) return value.get<std::string>();
  return value.dump();
}

// Writes one line per scalar and two blanks per level. {"count": 1, "lines": [{"qty": 2}]} gives
// "count: 1", "lines: ", "  -" and "    qty: 2": the list is written at depth 1 and its element at
// depth 2. An empty object or list adds nothing below its key.
void writeIndented(const Json& value, int depth, std::string& out) {
  const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
  if (value.is_object()) {
    for (const auto& [key, entry] : value.items()) {
      out += indent + key + ": ";
      if (entry.is_structured()) {
        out += '\n';
        writeIndented(entry, depth + 1, out);
      } else {
        out += scalarText(entry) + '\n';
      }
    }
  } else if (value.is_array()) {
    for (const Json& element : value) {
      out += indent + "-\n";
      writeIndented(element, depth + 1, out);
    }
  } else {
    out += indent + scalarText(value) + '\n';
  }
}

}  // namespace

QString chatRoleName(ChatRole role) {
  return role == ChatRole::assistant ? QStringLiteral("assistant") : QStringLiteral("user");
}

Json chatPartToJson(const ChatPart& part) {
  if (const auto* text = std::get_if<TextPart>(&part)) return Json{{"type", "text"}, {"text", text->text.toStdString()}};
  if (const auto* call = std::get_if<ToolCallPart>(&part)) {
    return Json{{"type", "tool_use"}, {"id", call->id.toStdString()}, {"name", call->name.toStdString()},
                {"input", call->input}};
  }
  // The last kind left, so std::get succeeds. A further alternative in ChatPart needs its own
  // branch above, or it would throw here.
  const auto& result = std::get<ToolResultPart>(part);
  return Json{{"type", "tool_result"},
              {"tool_use_id", result.toolUseId.toStdString()},
              {"name", result.name.toStdString()},
              {"result", result.result},
              {"is_error", result.isError}};
}

ChatPart chatPartFromJson(const Json& json) {
  requireObject(json, "A part");
  const QString type = textAt(json, "type");
  if (type == QLatin1String("tool_use")) {
    return ToolCallPart{.id = requiredText(json, "id"), .name = requiredText(json, "name"),
                        .input = objectAt(json, "input")};
  }
  if (type == QLatin1String("tool_result")) {
    // Only the boolean true marks a failed call; 1 or "true" reads as false.
    const auto flag = json.find("is_error");
    return ToolResultPart{.toolUseId = requiredText(json, "tool_use_id"),
                          .name = textAt(json, "name"),
                          .result = objectAt(json, "result"),
                          .isError = flag != json.end() && flag->is_boolean() && flag->get<bool>()};
  }
  // An unknown or missing type is read as text, blank when there is none, so it does not fail the
  // chat.
  return TextPart{textAt(json, "text")};
}

QString ChatMessage::text() const {
  QStringList texts;
  for (const ChatPart& part : parts)
    if (const auto* text = std::get_if<TextPart>(&part)) texts << text->text;
  return texts.join(QLatin1Char('\n')).trimmed();
}

QList<ToolResultPart> ChatMessage::toolResults() const {
  QList<ToolResultPart> results;
  for (const ChatPart& part : parts)
    if (const auto* result = std::get_if<ToolResultPart>(&part)) results << *result;
  return results;
}

QList<ToolCallPart> ChatMessage::toolCalls() const {
  QList<ToolCallPart> calls;
  for (const ChatPart& part : parts)
    if (const auto* call = std::get_if<ToolCallPart>(&part)) calls << *call;
  return calls;
}

Json ChatMessage::toJson() const {
  Json stored{{"role", chatRoleName(role).toStdString()}, {"parts", Json::array()}};
  for (const ChatPart& part : parts) stored["parts"].push_back(chatPartToJson(part));
  // Written only when present, so that reading can tell a message without raw content from one
  // whose content is an empty list.
  if (raw) stored["raw"] = *raw;
  return stored;
}

ChatMessage ChatMessage::fromJson(const Json& json) {
  requireObject(json, "A message");
  ChatMessage message;
  // Any role other than "assistant", or none, is read as the user's.
  message.role = textAt(json, "role") == QLatin1String("assistant") ? ChatRole::assistant : ChatRole::user;
  const auto parts = json.find("parts");
  if (parts != json.end() && parts->is_array())
    for (const Json& part : *parts) message.parts << chatPartFromJson(part);
  const auto raw = json.find("raw");
  if (raw != json.end() && raw->is_array()) message.raw = *raw;
  return message;
}

// Raw content wins over the parts, because the parts may lack blocks that readAssistantAnswer
// skipped. Changing the parts of a message that has raw content therefore does not change what is
// sent.
Json ChatMessage::toApi() const {
  Json content = Json::array();
  if (raw) {
    content = *raw;
  } else {
    for (const ChatPart& part : parts) {
      // A result's stored form differs from its sent one: the service gets the text of
      // encodeToolResult under "content" and no tool name. Texts and calls look the same in both.
      if (const auto* result = std::get_if<ToolResultPart>(&part)) {
        content.push_back(Json{{"type", "tool_result"},
                               {"tool_use_id", result->toolUseId.toStdString()},
                               {"content", encodeToolResult(result->result).toStdString()},
                               {"is_error", result->isError}});
      } else {
        content.push_back(chatPartToJson(part));
      }
    }
  }
  return Json{{"role", chatRoleName(role).toStdString()}, {"content", std::move(content)}};
}

Chat Chat::copyWith(QList<ChatMessage> next) const {
  return Chat{.id = id, .title = title, .messages = std::move(next), .updatedAt = QDateTime::currentDateTime()};
}

Json Chat::toJson() const {
  Json messagesJson = Json::array();
  for (const ChatMessage& message : messages) messagesJson.push_back(message.toJson());
  return Json{{"id", id.toStdString()},
              {"title", title.toStdString()},
              {"messages", std::move(messagesJson)},
              {"updated_at", localIso(updatedAt).toStdString()}};
}

Chat Chat::fromJson(const Json& json) {
  requireObject(json, "A chat");
  Chat chat{.id = requiredText(json, "id"), .title = textAt(json, "title")};
  const auto messages = json.find("messages");
  if (messages != json.end() && messages->is_array())
    for (const Json& message : *messages) chat.messages << ChatMessage::fromJson(message);
  // Uses readMoment rather than requiredText, so a chat without a time still loads.
  chat.updatedAt = readMoment(json);
  return chat;
}

QString encodeToolResult(const Json& result) {
  std::string out;
  writeIndented(result, 0, out);
  return QString::fromStdString(out);
}

QString chatTitleOf(const QString& text) {
  constexpr qsizetype kLength = 44;
  if (text.size() <= kLength) return text;
  qsizetype cut = kLength;
  // The text has at least 45 units here, so index 43 exists. If that 44th unit opens a surrogate
  // pair, the cut falls to 43 and the title has 44 units with the ellipsis.
  if (text.at(cut - 1).isHighSurrogate()) --cut;
  return text.left(cut) + QChar(0x2026);
}

}  // namespace vt
