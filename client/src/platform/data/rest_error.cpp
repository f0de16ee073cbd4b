/*
 * Turns failed answers into exceptions that carry the status and what the body tells.
 * fromResponse() reads the error object through textField() and supplies a message when the body
 * gives none.
 */
#include "platform/data/rest_error.h"

#include "platform/data/json_text.h"

namespace vt {
namespace {

std::optional<QString> textField(const Json& object, const char* key) {
  auto found = object.find(key);
  // Null counts as absent, while a number or object is kept as its JSON text: a code of 404
  // becomes "404".
  if (found == object.end() || found->is_null()) return std::nullopt;
  if (found->is_string()) return QString::fromStdString(found->get<std::string>());
  return QString::fromStdString(found->dump());
}

}  // namespace

// The base class is initialised first, so it reads `message` before the member takes it by move.
RestError::RestError(int status, QString code, QString message, std::optional<QString> details,
                     std::optional<QString> hint)
    : std::runtime_error(message.toStdString()),
      status_(status),
      code_(std::move(code)),
      message_(std::move(message)),
      details_(std::move(details)),
      hint_(std::move(hint)) {}

RestError RestError::fromResponse(int status, const QByteArray& body) {
  const Json parsed = JsonText(body).toJson();
  QString code;
  QString message;
  std::optional<QString> details;
  std::optional<QString> hint;
  if (parsed.is_object()) {
    code = textField(parsed, "code").value_or(QString());
    message = textField(parsed, "message").value_or(QString());
    details = textField(parsed, "details");
    hint = textField(parsed, "hint");
  }
  // A body that is not an object, or has no message, still gives a readable text, such as "HTTP
  // 502".
  if (message.isEmpty()) message = QStringLiteral("HTTP %1").arg(status);
  return RestError(status, std::move(code), std::move(message), std::move(details), std::move(hint));
}

FunctionError::FunctionError(int status, const QString& message, Json body)
    : std::runtime_error(message.toStdString()), status_(status), body_(std::move(body)) {}

}  // namespace vt
