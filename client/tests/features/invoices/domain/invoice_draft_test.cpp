/*
 * Tests the draft read from a JSON description of an invoice document. Reading skips or defaults
 * malformed members, toLines() turns the draft into usable invoice lines, and the last test
 * compares the document's own dates and total with what the lines yield. The usage counters are
 * passed in beside the JSON.
 */
#include "features/invoices/domain/invoice_draft.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

TEST(InvoiceDraftTest, ReadsMalformedMembersWithoutFailing) {
  const Json notInvoice = Json::parse(R"({"is_invoice": false})");
  const InvoiceDraft none = InvoiceDraft::fromJson(notInvoice, 4, 20);
  EXPECT_FALSE(none.isInvoice);
  EXPECT_FALSE(none.partner);
  EXPECT_FALSE(none.hasContent());
  EXPECT_EQ(none.used, 4);
  EXPECT_EQ(none.limit, 20);

  // Of five entries three survive: the one with neither text nor price and the bare 7 are dropped,
  // while a price alone is enough to keep a line. A decimal comma is accepted, but "1.234,50" with
  // a thousands separator reads as 0. A null quantity becomes 1, and the due date in 1999 is
  // rejected.
  const InvoiceDraft draft = InvoiceDraft::fromJson(Json::parse(R"({
    "date": "2024-03-05T10:30:00Z", "due_date": "1999-12-31",
    "lines": [{"description": "", "unit_price": 0}, {"description": "", "unit_price": 5},
              {"description": "a", "quantity": "2,5", "unit_price": "1.234,50"},
              {"description": "b", "quantity": null, "vat_rate": "reduced"}, 7],
    "gross_total": "12,30", "partner": {"name": " Furnitori "}})"),
                                                    std::nullopt, std::nullopt);
  EXPECT_EQ(draft.date, QDate(2024, 3, 5));
  EXPECT_FALSE(draft.dueDate);
  ASSERT_EQ(draft.lines.size(), 3u);
  EXPECT_EQ(draft.lines[0].unitPrice, 5);
  EXPECT_EQ(draft.lines[1].quantity, 2.5);
  EXPECT_EQ(draft.lines[1].unitPrice, 0);
  EXPECT_EQ(draft.lines[2].quantity, 1);
  EXPECT_EQ(draft.lines[2].vatRate, VatRate::reduced);
  EXPECT_EQ(draft.grossTotal, 12.3);
  EXPECT_EQ(draft.partner->name, "Furnitori");
  EXPECT_TRUE(draft.hasContent());
  EXPECT_FALSE(InvoiceDraft::fromJson(Json::parse(R"({"date": ""})"), {}, {}).date);
}

TEST(InvoiceDraftTest, LinesFromTheTotalsWhenTheDocumentListsNone) {
  struct Case {
    std::optional<double> net, vat;
    bool chargesVat;
    VatRate rate;
  };
  // The rate is inferred from VAT over net: 18 of 100 is standard, 8.5 of 100 is taken as reduced.
  // Without a VAT total, or when VAT is not charged, the line is exempt.
  for (const Case& c : std::vector<Case>{{100, 18, true, VatRate::standard},
                                         {100, 8.5, true, VatRate::reduced},
                                         {100, std::nullopt, true, VatRate::exempt},
                                         {100, 18, false, VatRate::exempt}}) {
    InvoiceDraft draft;
    draft.netTotal = c.net;
    draft.vatTotal = c.vat;
    const std::vector<InvoiceLine> lines = draft.toLines("5900", "As per invoice 7", c.chargesVat);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].quantity, 1);
    EXPECT_EQ(lines[0].unitPrice, 100);
    EXPECT_EQ(lines[0].description, "As per invoice 7");
    EXPECT_EQ(lines[0].vatRate, c.rate);
  }
  EXPECT_TRUE(InvoiceDraft{}.toLines("5900", "x", true).empty());

  InvoiceDraft listed;
  // Out-of-range input is corrected: quantity -3 becomes 1 and a 120 % discount is capped at 100.
  // The missing unit and account are filled in.
  listed.lines = {DraftLine{.description = "d", .quantity = -3, .discountPercent = 120}};
  const InvoiceLine made = listed.toLines("5900", "x", true).front();
  EXPECT_EQ(made.quantity, 1);
  EXPECT_EQ(made.discountPercent, 100);
  EXPECT_EQ(made.unit, "copë");
  EXPECT_EQ(made.account, "5900");
}

TEST(InvoiceDraftTest, TermInCalendarDaysAndTheTotalMismatch) {
  InvoiceDraft draft;
  draft.date = QDate(2026, 3, 1);
  draft.dueDate = QDate(2026, 3, 31);
  EXPECT_EQ(draft.termDays(), 30);
  // A due date before the date gives a term of 0, not -30. The twenty years below are capped at
  // 3650 days.
  std::swap(draft.date, draft.dueDate);
  EXPECT_EQ(draft.termDays(), 0);
  draft.date = QDate(2020, 1, 1);
  draft.dueDate = QDate(2040, 1, 1);
  EXPECT_EQ(draft.termDays(), 3650);

  // 96,10 net at 8 % in two lines: 103,79 with VAT.
  const std::vector<InvoiceLine> lines{
      InvoiceLine{.description = "a", .quantity = 1240, .unitPrice = 0.0675, .vatRate = VatRate::reduced},
      InvoiceLine{.description = "b", .quantity = 1, .unitPrice = 12.40, .vatRate = VatRate::reduced}};
  // Off by 0.03, which passes as rounding; 103.90 is off by 0.11 and is reported. The result is
  // the document's total, not the difference, and without a total there is nothing to compare.
  draft.grossTotal = 103.82;
  EXPECT_FALSE(draft.totalMismatch(lines));
  draft.grossTotal = 103.90;
  EXPECT_EQ(draft.totalMismatch(lines), 103.90);
  draft.grossTotal.reset();
  EXPECT_FALSE(draft.totalMismatch(lines));
}

}  // namespace
}  // namespace vt
