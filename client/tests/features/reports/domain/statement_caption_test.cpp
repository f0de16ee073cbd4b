/*
 * Looks up the captions of statement rows by key in three languages, with the key itself as the
 * answer when it is unknown.
 */
#include "features/reports/domain/statement_caption.h"

#include <gtest/gtest.h>

#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_sq.h"
#include "platform/l10n/app_l10n_sr.h"

namespace vt {
namespace {

TEST(StatementCaptionTest, PicksTheLanguageAndReturnsUnknownKeys) {
  const AppL10nEn en;
  const AppL10nSq sq;
  const AppL10nSr sr;
  EXPECT_EQ(statementCaption(sr, "bsPrepayments"), QString::fromUtf8("Avansi i PDV potraživanja"));
  EXPECT_EQ(statementCaption(sq, "bsPrepayments"), QString::fromUtf8("Parapagimet dhe TVSH e zbritshme"));
  EXPECT_EQ(statementCaption(sr, "cfCapital"), statementCaption(sr, "eqContributions"));
  EXPECT_NE(statementCaption(sq, "cfCapital"), statementCaption(sq, "eqContributions"));
  EXPECT_NE(statementCaption(en, "cfCapital"), statementCaption(en, "eqContributions"));
  EXPECT_EQ(statementCaption(en, "isSales"), "Revenue from sales and services");
  // Keys are case-sensitive, and a row with its own wording keeps it, since it comes back
  // unchanged.
  for (const char* key : {"IsSales", "", "custom-row"}) EXPECT_EQ(statementCaption(en, key), key);
  EXPECT_EQ(statementKeys().size(), 70);
  // Because an unknown key returns itself, a caption equal to its key would mean that the key has
  // no text.
  for (const QString& key : statementKeys()) EXPECT_NE(statementCaption(sq, key), key);
}

}  // namespace
}  // namespace vt
