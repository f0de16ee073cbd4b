/*
 * Sorts the authentication service's free text into a fixed set of failures and builds the
 * exception that carries one. The text is matched by phrases, so the order of the table decides
 * when several fit.
 */
#include "features/auth/domain/auth_failure.h"

#include <array>
#include <utility>

namespace vt {
namespace {

std::string describe(AuthFailure failure, const std::optional<QString>& message) {
  QString text = QStringLiteral("AuthException(") + toName(failure);
  if (message) text += QStringLiteral(": ") + *message;
  return (text + QStringLiteral(")")).toStdString();
}

}  // namespace

QString toName(AuthFailure failure) {
  switch (failure) {
    case AuthFailure::invalidCredentials:
      return QStringLiteral("invalidCredentials");
    case AuthFailure::emailNotConfirmed:
      return QStringLiteral("emailNotConfirmed");
    case AuthFailure::emailAlreadyUsed:
      return QStringLiteral("emailAlreadyUsed");
    case AuthFailure::weakPassword:
      return QStringLiteral("weakPassword");
    case AuthFailure::invalidCode:
      return QStringLiteral("invalidCode");
    case AuthFailure::expiredCode:
      return QStringLiteral("expiredCode");
    case AuthFailure::network:
      return QStringLiteral("network");
    // Shares the last return with values outside the enumeration; as there is no default label, a
    // compiler can warn of an enumerator left out.
    case AuthFailure::unknown:
      break;
  }
  return QStringLiteral("unknown");
}

// describe() reads the message while the base class is built, before the member takes it over by
// move.
AuthException::AuthException(AuthFailure failure, std::optional<QString> message)
    : std::runtime_error(describe(failure, message)), failure_(failure), message_(std::move(message)) {}

AuthFailure authFailureOf(const QString& serviceMessage) {
  // Order matters: "Token has expired" is an expired code, "Invalid login
  // credentials: wrong password" is not a weak password.
  static const std::array<std::pair<const char*, AuthFailure>, 9> phrases{{
      {"not confirmed", AuthFailure::emailNotConfirmed},
      {"invalid login", AuthFailure::invalidCredentials},
      {"already registered", AuthFailure::emailAlreadyUsed},
      {"expired", AuthFailure::expiredCode},
      {"token", AuthFailure::invalidCode},
      {"otp", AuthFailure::invalidCode},
      {"password", AuthFailure::weakPassword},
      {"network", AuthFailure::network},
      {"socket", AuthFailure::network},
  }};
  // Phrases in the table must be lower-case to match. "Password should be longer" is lowered,
  // passes the first six phrases and meets "password", which gives weakPassword.
  const QString lower = serviceMessage.toLower();
  for (const auto& [phrase, failure] : phrases)
    if (lower.contains(QLatin1String(phrase))) return failure;
  return AuthFailure::unknown;
}

}  // namespace vt
