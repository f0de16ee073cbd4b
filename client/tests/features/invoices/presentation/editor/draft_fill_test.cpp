/*
 * Checks how a document that was read into a draft fills an invoice form, and the texts shown
 * around it. matchPartner() looks for a stored partner, apply() writes the draft and that
 * partner's terms into the form, and newPartnerOf() makes a partner where there is none yet.
 */
#include "features/invoices/presentation/editor/draft_fill.h"

#include <gtest/gtest.h>

#include "platform/l10n/app_l10n.h"

namespace vt {
namespace {

TEST(DraftFillTest, CountsAndMessagesInEachLanguage) {
  const auto sr = lookupAppL10n("sr");
  const auto en = lookupAppL10n("en");
  const auto sq = lookupAppL10n("sq");
  // Serbian chooses the word by the last digit, so 21 goes with 1 and 22 has its own form, but 11
  // and 12 are exceptions and take the same form as 25.
  for (const auto& [count, text] : std::vector<std::pair<int, QString>>{
           {1, "1 stavka"}, {11, "11 stavki"}, {21, "21 stavka"}, {22, "22 stavke"}, {12, "12 stavki"}, {25, "25 stavki"}})
    EXPECT_EQ(draft_fill::linesCountText(*sr, count), text);
  EXPECT_EQ(draft_fill::linesCountText(*en, 1), "1 line");
  EXPECT_EQ(draft_fill::linesCountText(*sq, 3), "3 rreshta");
  EXPECT_EQ(draft_fill::quotaText(*en, 20),
            "This month's 20 document reads are used up. The quota renews on the 1st.");
}

TEST(DraftFillTest, MatchesByVatNumberOrNuiThenByNameNeverArchived) {
  const Partner a{.id = "a", .name = "Alfa", .nui = "810 111"};
  const Partner b{.id = "b", .name = "Beta", .vatNumber = "330111"};
  const Partner archived{.id = "z", .name = "Zeta", .vatNumber = "339", .isArchived = true};
  // The NUI fits Alfa and the VAT number fits Beta, and Alfa is chosen. Spaces inside the numbers
  // are ignored on both sides.
  const DraftPartner both{.name = "Tjetër", .nui = "810111", .vatNumber = "330 111"};
  EXPECT_EQ(draft_fill::matchPartner(both, {a, b})->id, "a");
  EXPECT_EQ(draft_fill::matchPartner(DraftPartner{.vatNumber = " 330 111 "}, {b})->id, "b");
  EXPECT_EQ(draft_fill::matchPartner(DraftPartner{.name = "beta "}, {a, b})->id, "b");
  // Both the name and the VAT number fit, yet an archived partner is not matched.
  EXPECT_FALSE(draft_fill::matchPartner(DraftPartner{.name = "Zeta", .vatNumber = "339"}, {archived}));
  EXPECT_FALSE(draft_fill::matchPartner(std::nullopt, {a}));
}

TEST(DraftFillTest, FillingAPurchaseSetsTheSupplierNumberAndTheTerm) {
  InvoiceForm form;
  form.kind = InvoiceKind::purchase;
  form.number = "B-1";
  form.supplierNumber = "old";
  InvoiceDraft draft;
  draft.date = QDate(2026, 3, 1);
  draft.dueDate = QDate(2026, 4, 1);
  // The draft has no number, so the old supplier number is emptied, while the form's own number
  // stays. The term is the days between the two dates, 1 March to 1 April, 31.
  draft_fill::apply(form, draft, {}, std::nullopt);
  EXPECT_EQ(form.number, "B-1");
  EXPECT_EQ(form.supplierNumber, "");
  EXPECT_EQ(form.termDays, 31);

  InvoiceForm sale;
  sale.number = "F-1";
  InvoiceDraft undated;
  undated.reverseCharge = true;
  // Without dates in the draft the partner's 45 days apply. Reverse charge is not taken over into
  // a sale.
  draft_fill::apply(sale, undated, {}, Partner{.paymentTermDays = 45});
  EXPECT_EQ(sale.number, "F-1");
  EXPECT_EQ(sale.termDays, 45);
  EXPECT_FALSE(sale.reverseCharge);
  EXPECT_EQ(draft_fill::newPartnerOf(DraftPartner{.name = "N"}, "c1", InvoiceKind::purchase, std::nullopt).paymentTermDays,
            30);
}

}  // namespace
}  // namespace vt
