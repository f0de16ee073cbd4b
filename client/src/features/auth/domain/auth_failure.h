#pragma once

#include <QString>
#include <optional>
#include <stdexcept>

namespace vt {

// Why an authentication command failed, as the screens tell it to the user.
enum class AuthFailure {
  invalidCredentials,
  emailNotConfirmed,
  emailAlreadyUsed,
  weakPassword,
  invalidCode,
  expiredCode,
  network,
  unknown,
};

// The enumerator's name, e.g. "invalidCode".
QString toName(AuthFailure failure);

// The failure of an authentication command. `message` is the authentication
// service's own text when it gave one. what() is
// "AuthException(<failure>)" or "AuthException(<failure>: <message>)".
class AuthException : public std::runtime_error {
 public:
  explicit AuthException(AuthFailure failure, std::optional<QString> message = std::nullopt);

  AuthFailure failure() const { return failure_; }
  const std::optional<QString>& message() const { return message_; }

 private:
  AuthFailure failure_;
  std::optional<QString> message_;
};

// The failure that a message of the authentication service stands for: the
// first of a fixed list of phrases found in it (case-insensitive), else
// unknown.
AuthFailure authFailureOf(const QString& serviceMessage);

}  // namespace vt
