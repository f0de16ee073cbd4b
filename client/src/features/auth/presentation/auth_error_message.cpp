/*
 * Turns a stored exception into the text for the user by rethrowing it and sorting it by type: an
 * AuthException goes on to a switch over its failure, and everything else ends in the generic
 * text.
 */
#include "features/auth/presentation/auth_error_message.h"

#include "features/auth/auth_texts.h"
#include "features/auth/domain/auth_failure.h"
#include "platform/l10n/inline_text.h"

namespace vt {
namespace {

QString genericText(const AppL10n& l10n) {
  return auth_texts::somethingWentWrong.in(l10n);
}

QString textOf(const AppL10n& l10n, const AuthException& error) {
  switch (error.failure()) {
    case AuthFailure::invalidCredentials:
      return auth_texts::wrongEmailOrPassword.in(l10n);
    case AuthFailure::emailNotConfirmed:
      return auth_texts::confirmEmailFirst.in(l10n);
    case AuthFailure::emailAlreadyUsed:
      return auth_texts::emailRegistered.in(l10n);
    case AuthFailure::weakPassword:
      return auth_texts::chooseALongerPassword.in(l10n);
    case AuthFailure::invalidCode:
      return auth_texts::wrongCode.in(l10n);
    case AuthFailure::expiredCode:
      return auth_texts::codeExpired.in(l10n);
    case AuthFailure::network:
      return auth_texts::noConnectionTryAgain.in(l10n);
    case AuthFailure::unknown:
      break;
  }
  // Reached by the unknown failure, which breaks out of the switch. An absent message and an empty
  // one both give the generic text.
  return error.message() && !error.message()->isEmpty() ? *error.message() : genericText(l10n);
}

}  // namespace

QString authErrorMessage(const AppL10n& l10n, const std::exception_ptr& error) {
  try {
    // Rethrowing a null exception_ptr is undefined, so a null error skips this and ends at the
    // generic text below.
    if (error) std::rethrow_exception(error);
  } catch (const AuthException& failure) {
    return textOf(l10n, failure);
  } catch (...) {
  }
  return genericText(l10n);
}

}  // namespace vt
