#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <variant>

#include "platform/data/json.h"

namespace vt {

// Who wrote a message of a conversation; stored and sent by name.
enum class ChatRole { user, assistant };

QString chatRoleName(ChatRole role);

// Plain text of a message.
struct TextPart {
  QString text;
  bool operator==(const TextPart&) const = default;
};

// A tool that the model asked to run, with its arguments (an object).
struct ToolCallPart {
  QString id;
  QString name;
  Json input = Json::object();
  bool operator==(const ToolCallPart&) const = default;
};

// What the application answered to one tool call. `result` is an object; a
// failed call holds the key "error".
struct ToolResultPart {
  QString toolUseId;
  QString name;
  Json result = Json::object();
  bool isError = false;
  bool operator==(const ToolResultPart&) const = default;
};

using ChatPart = std::variant<TextPart, ToolCallPart, ToolResultPart>;

// Stored form of a part: {"type": "text" | "tool_use" | "tool_result", ...}.
Json chatPartToJson(const ChatPart& part);
// Reads any part kind; throws JsonShapeError when an identifier is not a text.
ChatPart chatPartFromJson(const Json& json);

struct ChatMessage {
  ChatRole role = ChatRole::user;
  QList<ChatPart> parts;
  // An assistant message's "content" exactly as the service returned it; it
  // goes back unchanged on every later request.
  std::optional<Json> raw;

  // The text parts joined with line feeds, trimmed.
  QString text() const;
  QList<ToolResultPart> toolResults() const;
  QList<ToolCallPart> toolCalls() const;

  Json toJson() const;
  static ChatMessage fromJson(const Json& json);
  // The message as the assistant service receives it: {"role", "content"}.
  Json toApi() const;

  bool operator==(const ChatMessage&) const = default;
};

// A titled conversation, stored in the chat store under `id`.
struct Chat {
  QString id;
  QString title;
  QList<ChatMessage> messages;
  QDateTime updatedAt;

  // The same chat with `next` as its messages, changed now.
  Chat copyWith(QList<ChatMessage> next) const;

  Json toJson() const;
  // Lenient where a writer may have left something out, strict on "id".
  static Chat fromJson(const Json& json);

  bool operator==(const Chat&) const = default;
};

// A tool result as indented text: the form the model reads.
QString encodeToolResult(const Json& result);

// The title of a conversation started with `text`: the text itself up to 44
// UTF-16 units, else its first 44 units and "…" (a pair of surrogates is not
// cut in two: the title then stops before it).
QString chatTitleOf(const QString& text);

// A stored document of the wrong shape.
class JsonShapeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace vt
