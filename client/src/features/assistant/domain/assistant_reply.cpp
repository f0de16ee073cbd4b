/*
 * Turns one answer of the assistant service into a reply or an exception. Failure is decided
 * first, from the status and the "error" key; only then are the content blocks sorted into text
 * and tool-call parts, with the whole list kept beside them. A malformed block is skipped or read
 * as blank text and does not fail the reply.
 */
#include "features/assistant/domain/assistant_reply.h"

#include <cmath>
#include <limits>

namespace vt {

namespace {

// Reads a count leniently: 12.9 gives 12, while the text "12" or 3e9 gives none. The range is
// checked before the cast because converting a double that does not fit an int is undefined.
std::optional<int> countAt(const Json& body, const char* key) {
  const auto found = body.find(key);
  if (found == body.end() || !found->is_number()) return std::nullopt;
  const double value = found->get<double>();
  if (!std::isfinite(value) || std::abs(value) > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(std::trunc(value));
}

}  // namespace

AssistantReply readAssistantAnswer(int status, const Json& answer, const QString& fallbackError) {
  const Json body = answer.is_object() ? answer : Json::object();
  const auto error = body.find("error");
  // An "error" of null counts as none, whereas any other value fails the answer even with status
  // 200.
  const bool failed = status >= 400 || (error != body.end() && !error->is_null());
  if (failed) {
    QString text;
    if (error != body.end() && !error->is_null())
      text = error->is_string() ? QString::fromStdString(error->get<std::string>())
                                : QString::fromStdString(error->dump());
    else
      text = fallbackError.isEmpty() ? QStringLiteral("HTTP %1").arg(status) : fallbackError;
    // Either sign marks a used-up quota: {"error": "quota"} with status 200 sets the flag just as
    // status 429 does with any text.
    throw AssistantException(text, status == 429 || text == QLatin1String("quota"), countAt(body, "used"),
                             countAt(body, "limit"));
  }
  AssistantReply reply;
  const auto content = body.find("content");
  if (content != body.end() && content->is_array()) {
    // Copied before the loop, so blocks that the loop skips are still in the content.
    reply.content = *content;
    for (const Json& block : *content) {
      if (!block.is_object()) continue;
      const auto type = block.find("type");
      if (type == block.end() || !type->is_string()) continue;
      if (*type == "tool_use") {
        const auto id = block.find("id");
        const auto name = block.find("name");
        // A call without an id is dropped, since its result has to name that id in "tool_use_id".
        if (id == block.end() || !id->is_string() || name == block.end() || !name->is_string()) continue;
        const auto input = block.find("input");
        reply.parts << ToolCallPart{.id = QString::fromStdString(id->get<std::string>()),
                                    .name = QString::fromStdString(name->get<std::string>()),
                                    .input = input != block.end() && input->is_object() ? *input : Json::object()};
      } else if (*type == "text") {
        const auto text = block.find("text");
        reply.parts << TextPart{text != block.end() && text->is_string()
                                    ? QString::fromStdString(text->get<std::string>())
                                    : QString()};
      }
    }
  }
  const auto stop = body.find("stop_reason");
  if (stop != body.end() && stop->is_string()) reply.stopReason = QString::fromStdString(stop->get<std::string>());
  reply.used = countAt(body, "used");
  reply.limit = countAt(body, "limit");
  return reply;
}

}  // namespace vt
