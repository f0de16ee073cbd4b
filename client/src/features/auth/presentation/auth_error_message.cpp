#include "features/auth/presentation/auth_error_message.h"

#include "features/auth/domain/auth_failure.h"
#include "platform/l10n/inline_text.h"

namespace vt {
namespace {

QString genericText(const AppL10n& l10n) {
  return tr3(l10n, QStringLiteral("Something went wrong. Please try again."), QStringLiteral("Diçka shkoi keq. Provo sërish."),
             QStringLiteral("Nešto nije u redu. Pokušaj ponovo."));
}

QString textOf(const AppL10n& l10n, const AuthException& error) {
  switch (error.failure()) {
    case AuthFailure::invalidCredentials:
      return tr3(l10n, QStringLiteral("Wrong email or password"), QStringLiteral("Email ose fjalëkalim i gabuar"),
                 QStringLiteral("Pogrešan email ili lozinka"));
    case AuthFailure::emailNotConfirmed:
      return tr3(l10n, QStringLiteral("Confirm your email first. We sent you a new code."),
                 QStringLiteral("Konfirmoni fillimisht emailin. Ju dërguam një kod të ri."),
                 QStringLiteral("Prvo potvrdite email. Poslali smo vam novi kod."));
    case AuthFailure::emailAlreadyUsed:
      return tr3(l10n, QStringLiteral("This email is already registered"), QStringLiteral("Ky email është i regjistruar"),
                 QStringLiteral("Ovaj email je već registrovan"));
    case AuthFailure::weakPassword:
      return tr3(l10n, QStringLiteral("Choose a longer password"), QStringLiteral("Zgjidh një fjalëkalim më të gjatë"),
                 QStringLiteral("Izaberi dužu lozinku"));
    case AuthFailure::invalidCode:
      return tr3(l10n, QStringLiteral("That code is not right"), QStringLiteral("Kodi nuk është i saktë"),
                 QStringLiteral("Kod nije tačan"));
    case AuthFailure::expiredCode:
      return tr3(l10n, QStringLiteral("That code has expired. Request a new one."),
                 QStringLiteral("Kodi ka skaduar. Kërko një të ri."), QStringLiteral("Kod je istekao. Zatraži novi."));
    case AuthFailure::network:
      return tr3(l10n, QStringLiteral("No connection. Try again."), QStringLiteral("Nuk ka lidhje. Provo sërish."),
                 QStringLiteral("Nema veze. Pokušaj ponovo."));
    case AuthFailure::unknown:
      break;
  }
  return error.message() && !error.message()->isEmpty() ? *error.message() : genericText(l10n);
}

}  // namespace

QString authErrorMessage(const AppL10n& l10n, const std::exception_ptr& error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const AuthException& failure) {
    return textOf(l10n, failure);
  } catch (...) {
  }
  return genericText(l10n);
}

}  // namespace vt
