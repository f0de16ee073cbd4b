/*
 * Checks the wording shown for compliance findings in English, Albanian and Serbian. Each test
 * looks up a language's texts and compares the result with the full sentence, so a changed
 * translation or plural form fails here. Amounts are expected through formatMoney, which keeps the
 * money format out of these strings.
 */
#include "features/compliance/presentation/issue_text.h"

#include <gtest/gtest.h>

#include "platform/utils/money_format.h"

namespace vt::test {
namespace {

TEST(IssueTextTest, TitleCountsEveryFindingInTheLanguagesPluralForm) {
  const auto en = lookupAppL10n("en");
  const auto sq = lookupAppL10n("sq");
  const auto sr = lookupAppL10n("sr");
  EXPECT_EQ(checksTitle(*en, 0), "Checks");
  EXPECT_EQ(checksTitle(*en, 1), "Checks · 1 warning");
  EXPECT_EQ(checksTitle(*en, 3), "Checks · 3 warnings");
  EXPECT_EQ(checksTitle(*sq, 1), "Kontrollet · 1 vërejtje");
  EXPECT_EQ(checksTitle(*sq, 10), "Kontrollet · 10 vërejtje");
  EXPECT_EQ(checksTitle(*sr, 1), "Provere · 1 upozorenje");
  // Serbian picks the form by the last digits: 21 goes with 1, while 11 does not, although both
  // end in 1.
  EXPECT_EQ(checksTitle(*sr, 21), "Provere · 21 upozorenje");
  EXPECT_EQ(checksTitle(*sr, 22), "Provere · 22 upozorenja");
  EXPECT_EQ(checksTitle(*sr, 11), "Provere · 11 upozorenja");
}

TEST(IssueTextTest, MessagesFillTheFindingsValues) {
  const auto en = lookupAppL10n("en");
  const auto sr = lookupAppL10n("sr");
  const ComplianceIssue pending{IssueKind::depreciationPending, IssueSeverity::info, {}, std::nullopt, 21};
  EXPECT_EQ(issueText(*sr, pending), "21 sredstvo ima neproknjižene mesece amortizacije.");
  EXPECT_EQ(issueText(*sr, ComplianceIssue{.kind = IssueKind::depreciationPending, .count = 3}),
            "3 sredstva imaju neproknjižene mesece amortizacije.");
  EXPECT_EQ(issueText(*en, ComplianceIssue{.kind = IssueKind::depreciationPending, .count = 1}),
            "1 asset has months of depreciation not yet posted.");
  // The detail itself holds the text "{amount}". It must come out untouched, so the filled-in
  // detail may not be searched again for placeholders. The negative amount keeps its sign.
  EXPECT_EQ(issueText(*en, ComplianceIssue{.kind = IssueKind::unbalancedEntry, .detail = "Salary {amount}",
                                           .amount = -1234.5}),
            "Journal entry \"Salary {amount}\" is off by " + formatMoney(-1234.5) + ".");
  // With no amount set, the sentence shows zero formatted as money.
  EXPECT_EQ(issueText(*en, ComplianceIssue{.kind = IssueKind::vatOnUnregistered, .detail = "F-1"}),
            "Invoice F-1 charges " + formatMoney(0) + " VAT, but the company is not VAT-registered.");
  EXPECT_EQ(legalBasis(*lookupAppL10n("sq"), IssueKind::unbalancedEntry),
            "Ligji 06/L-032 për llogaritari: çdo regjistrim balancohet");
  EXPECT_EQ(routeFor(IssueKind::cashOver500).nameText(), "purchases");
  EXPECT_EQ(routeFor(IssueKind::presumptiveCorporation).pathText(), "/klienti");
}

}  // namespace
}  // namespace vt::test
