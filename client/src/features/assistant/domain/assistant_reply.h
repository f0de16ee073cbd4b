#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <stdexcept>

#include "features/assistant/domain/chat.h"
#include "platform/data/json.h"

namespace vt {

// The assistant service's next message for a conversation.
struct AssistantReply {
  QList<ChatPart> parts;
  // The reply's "content" list unchanged: the message's raw content.
  std::optional<Json> content;
  QString stopReason = QStringLiteral("end_turn");
  std::optional<int> used;
  std::optional<int> limit;
};

// A request the service refused or failed.
class AssistantException : public std::runtime_error {
 public:
  AssistantException(QString error, bool quota, std::optional<int> used, std::optional<int> limit)
      : std::runtime_error(error.toStdString()), error(std::move(error)), quota(quota), used(used), limit(limit) {}
  QString error;
  bool quota = false;
  std::optional<int> used;
  std::optional<int> limit;
};

// Reads an answer of the service: `body` is its JSON (anything but an object
// counts as {}). A status below 400 without an "error" gives the reply;
// otherwise throws AssistantException, whose text falls back to
// `fallbackError` (or "HTTP <status>" when that is empty).
AssistantReply readAssistantAnswer(int status, const Json& body, const QString& fallbackError = {});

}  // namespace vt
