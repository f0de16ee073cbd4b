/*
 * Turns four invoice drafts into one worksheet and compares its rows cell by cell. A draft with
 * lines gives a row per line, one with only totals gives a single row made from them, and one with
 * neither gives none. `row` builds the 13 cells expected, in the order of the sheet's columns.
 */
#include <gtest/gtest.h>

#include "features/tools/domain/photo_workbook.h"

namespace vt {

namespace {

QVariantList row(const QString& file, const QString& partner, const QString& number, const QString& description,
                 double quantity, const QString& unit, double price, double net, const QString& rate, double vat,
                 double gross) {
  // The tax number and the date are filled only beside a partner, since the drafts without one
  // here have no date either.
  return {file, partner, partner.isEmpty() ? QString() : QStringLiteral("811111111"),
          partner.isEmpty() ? QString() : QStringLiteral("03.02.2025"), number, description, quantity, unit, price,
          net, rate, vat, gross};
}

}  // namespace

TEST(PhotoWorkbook, OneRowPerLineOrFromTheTotals) {
  const DraftPartner supplier{.name = "Furnitori SH.P.K.", .nui = "811111111"};
  // The first line is 2 × 10 = 20 net, and 18 % of it is 3.60, so 23.60 gross.
  const InvoiceDraft twoLines{.partner = supplier,
                              .number = "F-7",
                              .date = QDate(2025, 2, 3),
                              .lines = {{.description = "Kafe", .quantity = 2, .unit = "kg", .unitPrice = 10},
                                        {.description = "Sheqer",
                                         .quantity = 0,
                                         .unit = "",
                                         .unitPrice = 3,
                                         .discountPercent = 150,
                                         .vatRate = VatRate::reduced}}};
  // 18 of VAT on 100 net gives the rate of 18 %.
  const InvoiceDraft netAndVat{.number = "12", .netTotal = 100, .vatTotal = 18};
  // With a gross total alone nothing tells the VAT, so all 118 counts as net.
  const InvoiceDraft grossOnly{.number = "13", .grossTotal = 118};
  const InvoiceDraft noTotals{.partner = DraftPartner{.name = "Vetëm emri"}, .number = "14"};

  const XlsxSheet sheet = photoWorkbookSheet({{"a.jpg", twoLines}, {"b.pdf", netAndVat}, {"c.png", grossOnly},
                                              {"d.png", noTotals}});
  EXPECT_EQ(sheet.name, "Artikujt");
  EXPECT_EQ(sheet.headerRows, 1);
  EXPECT_TRUE(sheet.merges.isEmpty());
  // The heading, two lines of the first draft and one row each for the next two; the last draft
  // adds none.
  ASSERT_EQ(sheet.rows.size(), 5);
  EXPECT_EQ(sheet.rows[0].size(), 13);
  EXPECT_EQ(sheet.rows[0][9], "Pa TVSH");
  EXPECT_EQ(sheet.colWidths.value(6), 36);
  EXPECT_EQ(sheet.rows[1], row("a.jpg", "Furnitori SH.P.K.", "F-7", "Kafe", 2, "kg", 10, 20, "18 %", 3.6, 23.6));
  // A quantity of 0 counts 1, an empty unit is "copë", the discount stops at 100.
  EXPECT_EQ(sheet.rows[2], row("a.jpg", "Furnitori SH.P.K.", "F-7", "Sheqer", 1, "copë", 3, 0, "8 %", 0, 0));
  EXPECT_EQ(sheet.rows[3], row("b.pdf", "", "12", "Sipas faturës 12", 1, "copë", 100, 100, "18 %", 18, 118));
  EXPECT_EQ(sheet.rows[4], row("c.png", "", "13", "Sipas faturës 13", 1, "copë", 118, 118, "Pa TVSH", 0, 118));

  EXPECT_EQ(photoWorkbookFileName(QDate(2026, 12, 16)), "artikuj_2026");
}

}  // namespace vt
