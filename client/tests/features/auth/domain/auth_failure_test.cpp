/*
 * Covers the exception's text and the reading of a service's message as a failure.
 */
#include "features/auth/domain/auth_failure.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

TEST(AuthException, TextNamesTheFailureAndTheServicesMessage) {
  // Without a message the text ends after the failure's name, with no colon.
  EXPECT_STREQ(AuthException(AuthFailure::invalidCode).what(), "AuthException(invalidCode)");
  EXPECT_STREQ(AuthException(AuthFailure::unknown, QStringLiteral("Slow down")).what(),
               "AuthException(unknown: Slow down)");
}

TEST(AuthFailureOf, TheFirstMatchingPhraseWins) {
  struct Case {
    const char* message;
    AuthFailure failure;
  };
  // Case is ignored, so "Email NOT CONFIRMED" still matches. A message with no known phrase, such
  // as "Signups not allowed", comes out as unknown.
  for (const Case& c : {Case{"Email NOT CONFIRMED", AuthFailure::emailNotConfirmed},
                        Case{"Invalid login credentials (password)", AuthFailure::invalidCredentials},
                        Case{"Token has expired", AuthFailure::expiredCode},
                        Case{"socket closed", AuthFailure::network},
                        Case{"Signups not allowed", AuthFailure::unknown}}) {
    EXPECT_EQ(authFailureOf(QString::fromUtf8(c.message)), c.failure) << c.message;
  }
}

}  // namespace
}  // namespace vt
