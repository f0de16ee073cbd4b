/*
 * Checks the text that records why a coupon was cancelled: the reason in the chosen language,
 * followed by the note after a dot if there is one.
 */
#include <gtest/gtest.h>

#include "features/fiscal/domain/cancel_decision.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_sq.h"

namespace vt {
namespace {

TEST(CancelDecision, LabelsTheReasonWithTheNote) {
  const AppL10nEn en;
  const AppL10nSq sq;
  EXPECT_EQ((CancelDecision{CancelReason::wrongPrice, {}}.label(en)), u"Wrong price");
  // The note stays as typed; just the reason is translated.
  EXPECT_EQ((CancelDecision{CancelReason::wrongPrice, QStringLiteral("10 në vend të 12")}.label(en)),
            QString::fromUtf8("Wrong price · 10 në vend të 12"));
  EXPECT_EQ((CancelDecision{CancelReason::wrongPrice, {}}.label(sq)), QString::fromUtf8("Çmim i gabuar"));
  EXPECT_EQ((CancelDecision{CancelReason::duplicate, {}}.label(sq)), u"Kupon i dyfishuar");
  // This name doesn't depend on the language.
  EXPECT_EQ(toString(CancelReason::customerLeft), u"CancelReason.customerLeft");
}

}  // namespace
}  // namespace vt
