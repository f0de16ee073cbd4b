/*
 * Checks that the terms and privacy addresses end in the English page names for "en" and in the
 * Albanian ones for "sq" and "sr" alike, below the site's address.
 */
#include <gtest/gtest.h>

#include "platform/config/app_config.h"

namespace vt {

TEST(AppConfig, TermsAndPrivacyPagesAreEnglishOnlyForEnglish) {
  struct Case {
    const char* language;
    const char* terms;
    const char* privacy;
  };
  for (const Case& c : {Case{"en", "terms/", "privacy/"}, Case{"sq", "kushtet/", "privatesia/"},
                        Case{"sr", "kushtet/", "privatesia/"}}) {
    EXPECT_EQ(AppConfig::termsUrl(c.language), AppConfig::siteUrl() + c.terms) << c.language;
    EXPECT_EQ(AppConfig::privacyUrl(c.language), AppConfig::siteUrl() + c.privacy) << c.language;
  }
}

}  // namespace vt
