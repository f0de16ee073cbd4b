#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <stdexcept>

#include "platform/data/json.h"

namespace vt {

// The hosted backend answered with a status of 400 or more. The fields come
// from the answer's error object {code, message, details, hint}; an answer
// without one keeps an empty code and "HTTP <status>" as its message.
class RestError : public std::runtime_error {
 public:
  RestError(int status, QString code, QString message, std::optional<QString> details = std::nullopt,
            std::optional<QString> hint = std::nullopt);

  // Reads the error object of a failed answer.
  static RestError fromResponse(int status, const QByteArray& body);

  int status() const { return status_; }
  const QString& code() const { return code_; }
  const QString& message() const { return message_; }
  const std::optional<QString>& details() const { return details_; }
  const std::optional<QString>& hint() const { return hint_; }

 private:
  int status_;
  QString code_;
  QString message_;
  std::optional<QString> details_;
  std::optional<QString> hint_;
};

// A failure of the authentication service (/auth/v1): wrong credentials, a
// spent refresh token. Kept apart so that sign-in screens can tell it from
// other failures.
class AuthError : public RestError {
 public:
  using RestError::RestError;
  explicit AuthError(const RestError& error) : RestError(error) {}
};

// A server function failed: its status was 400 or more, or its body carried a
// non-null "error". The message is that "error" text, or "HTTP <status>".
class FunctionError : public std::runtime_error {
 public:
  FunctionError(int status, const QString& message, Json body);
  int status() const { return status_; }
  QString message() const { return QString::fromUtf8(what()); }
  const Json& body() const { return body_; }

 private:
  int status_;
  Json body_;
};

// The request got no answer from the server: no connection, a timeout, a
// broken transfer, or an answer that is not the JSON the protocol promises.
class TransportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace vt
