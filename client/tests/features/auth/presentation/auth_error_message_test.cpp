/*
 * Turns stored exceptions into the text a user reads, in three languages. A known failure has a
 * translated text; an unknown one shows the service's words, or a generic sentence when there are
 * none.
 */
#include "features/auth/presentation/auth_error_message.h"

#include <gtest/gtest.h>

#include "features/auth/domain/auth_failure.h"

namespace vt {
namespace {

// The looked-up texts are dereferenced at once, so pass a language that has them, such as "sq".
QString messageFor(const char* language, std::exception_ptr error) {
  return authErrorMessage(*lookupAppL10n(QString::fromLatin1(language)), error);
}

TEST(AuthErrorMessage, EachFailureHasItsTextInTheUsersLanguage) {
  // Carries the service's "Invalid OTP" to show that a known failure ignores it in favour of the
  // translation.
  const auto invalidCode = std::make_exception_ptr(AuthException(AuthFailure::invalidCode, QStringLiteral("Invalid OTP")));
  EXPECT_EQ(messageFor("en", invalidCode), "That code is not right");
  EXPECT_EQ(messageFor("sq", invalidCode), "Kodi nuk është i saktë");
  EXPECT_EQ(messageFor("sr", invalidCode), "Kod nije tačan");
  EXPECT_EQ(messageFor("en", std::make_exception_ptr(AuthException(AuthFailure::network))), "No connection. Try again.");

  // An unknown failure shows the service's own words when it has any.
  EXPECT_EQ(messageFor("sq", std::make_exception_ptr(AuthException(AuthFailure::unknown, QStringLiteral("Slow down")))),
            "Slow down");
  const QString generic = QStringLiteral("Diçka shkoi keq. Provo sërish.");
  EXPECT_EQ(messageFor("sq", std::make_exception_ptr(AuthException(AuthFailure::unknown))), generic);
  // A plain exception's text, here "HTTP 500", is not shown; a null pointer also gets the generic
  // sentence.
  EXPECT_EQ(messageFor("sq", std::make_exception_ptr(std::runtime_error("HTTP 500"))), generic);
  EXPECT_EQ(messageFor("sq", nullptr), generic);
}

}  // namespace
}  // namespace vt
