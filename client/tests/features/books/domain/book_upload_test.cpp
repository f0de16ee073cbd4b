#include "features/books/domain/book_upload.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vt {
namespace {

TEST(BookUpload, KeepsTheRowsOfThePeriodAndCountsTheRest) {
  // A running "Nr." column before the invoice number, exempt amounts under
  // "Të liruara".
  const ImportedTable list{
      {"Nr.", "Data", "Numri i faturës", "Partneri", "NUI", "Baza 18%", "Të liruara"},
      {{"1", "10.03.2025", "F-101", "Alfa", "810000111", "100", ""},
       {"2", "15.04.2025", "F-102", "Beta", "", "", "40,50"},
       {"3", "31.05.2025", "F-103", "Gama", "", "", ""},
       {"4", "01.06.2025", "F-104", "Delta", "", "10", ""},
       {"5", "31.02.2025", "F-105", "Epsilon", "", "10", ""}}};
  struct Case {
    QDate first;
    QDate last;
    QStringList numbers;
    int outside;
  };
  const Case cases[] = {
      {QDate(2025, 3, 1), QDate(2025, 3, 31), {"F-101"}, 3},
      {QDate(2025, 4, 1), QDate(2025, 4, 30), {"F-102"}, 3},
      {QDate(2025, 5, 1), QDate(2025, 5, 31), {"F-103"}, 3},
      {QDate(2025, 4, 1), QDate(2025, 6, 30), {"F-102", "F-103", "F-104"}, 1},
  };
  for (const Case& c : cases) {
    const UploadedRows rows = readUploadedRows(list, BookKind::purchases, true, c.first, c.last);
    QStringList numbers;
    for (const Invoice& invoice : rows.invoices) numbers.append(invoice.number);
    EXPECT_EQ(numbers, c.numbers) << c.first.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(rows.outside, c.outside);
  }
  const UploadedRows march = readUploadedRows(list, BookKind::purchases, true, QDate(2025, 3, 1), QDate(2025, 3, 31));
  ASSERT_EQ(march.invoices.size(), 1);
  // The row dated on no day of the calendar is named, not lost.
  EXPECT_EQ(march.undated, (QList<LeftOutRow>{{6, LeftOutRow::Reason::notADate, "Data", "31.02.2025"}}));
  EXPECT_EQ(march.invoices[0].kind, InvoiceKind::purchase);
  EXPECT_EQ(march.partners[0].nui, "810000111");
  const UploadedRows april = readUploadedRows(list, BookKind::sales, true, QDate(2025, 4, 1), QDate(2025, 4, 30));
  ASSERT_EQ(april.invoices[0].lines.size(), 1u);
  EXPECT_EQ(april.invoices[0].lines[0].vatRate, VatRate::exempt);
  EXPECT_DOUBLE_EQ(april.invoices[0].lines[0].unitPrice, 40.5);
  EXPECT_EQ(april.invoices[0].kind, InvoiceKind::sale);
}

// A row with one amount that cannot be read is left out whole and named,
// never taken with that amount as 0.
TEST(BookUpload, ARowWithAnUnreadableAmountIsLeftOutAndNamed) {
  const ImportedTable list{{"Data", "Nr", "Emri", "Baza 18%", "Baza 8%"},
                           {{"05.03.2025", "1", "Alfa", "100", "abc"},
                            {"06.03.2025", "2", "Beta", "1.500", ""},
                            {"07.03.2025", "3", "Gama", "1.500,00", ""}},
                           {2, 4, 5}};
  const UploadedRows rows = readUploadedRows(list, BookKind::sales, true, QDate(2025, 3, 1), QDate(2025, 3, 31));
  ASSERT_EQ(rows.invoices.size(), 1);
  EXPECT_EQ(rows.invoices[0].number, "3");
  EXPECT_DOUBLE_EQ(rows.invoices[0].lines[0].unitPrice, 1500.0);
  using R = LeftOutRow::Reason;
  EXPECT_EQ(rows.leftOut,
            (QList<LeftOutRow>{{2, R::notANumber, "Baza 8%", "abc"}, {4, R::ambiguousNumber, "Baza 18%", "1.500"}}));
}

// A negative as banks write it, in brackets or with its minus behind, is
// the amount below zero.
TEST(BookUpload, ReadsNegativesAsBanksWriteThem) {
  const ImportedTable list{{"Data", "Nr", "Emri", "Baza 18%"},
                           {{"05.03.2025", "1", "Alfa", "(1.200,00)"}, {"06.03.2025", "2", "Beta", "1.200,00-"}}};
  const UploadedRows rows = readUploadedRows(list, BookKind::sales, true, QDate(2025, 3, 1), QDate(2025, 3, 31));
  EXPECT_TRUE(rows.leftOut.isEmpty());
  ASSERT_EQ(rows.invoices.size(), 2);
  for (const Invoice& invoice : rows.invoices) {
    ASSERT_EQ(invoice.lines.size(), 1u) << invoice.number.toStdString();
    EXPECT_EQ(invoice.lines[0].unitPrice, -1200.0) << invoice.number.toStdString();
  }
}

// Rows whose date cannot be read are named by line and column, whatever the
// period asked for.
TEST(BookUpload, RowsWithoutAReadableDateAreNamed) {
  const ImportedTable list{{"Nr", "Data", "Emri", "Baza 18%"},
                           {{"1", "05.03.2025", "Alfa", "100"},
                            {"2", "mars", "Beta", "100"},
                            {"3", "", "Gama", "100"},
                            {"4", "2025-02-30", "Delta", "100"}},
                           {4, 5, 7, 9}};
  const UploadedRows rows = readUploadedRows(list, BookKind::sales, true, QDate(2025, 4, 1), QDate(2025, 4, 30));
  using R = LeftOutRow::Reason;
  EXPECT_TRUE(rows.invoices.isEmpty());
  EXPECT_EQ(rows.outside, 1);
  EXPECT_EQ(rows.undated, (QList<LeftOutRow>{{5, R::notADate, "Data", "mars"},
                                             {7, R::missing, "Data", ""},
                                             {9, R::notADate, "Data", "2025-02-30"}}));

  // Titles above the header are left out; a list that names no date is
  // refused, never read from its first column.
  const ImportedTable titled{{"Demo Trade SH.P.K.", "Data: 17.12.2026"},
                             {{"Data", "Nr", "Emri", "Baza 18%"}, {"05.04.2025", "1", "Alfa", "100"}}};
  const UploadedRows april = readUploadedRows(titled, BookKind::sales, true, QDate(2025, 4, 1), QDate(2025, 4, 30));
  ASSERT_EQ(april.invoices.size(), 1);
  EXPECT_EQ(april.invoices[0].partnerName, "Alfa");
  EXPECT_TRUE(april.undated.isEmpty());
  for (const ImportedTable& unnamed :
       {ImportedTable{{"Kolona 1", "Kolona 2"}, {{"05.04.2025", "100"}}},
        ImportedTable{{"Data", "Emri"}, {{"05.04.2025", "Alfa"}}}}) {
    const UploadedRows refused =
        readUploadedRows(unnamed, BookKind::sales, true, QDate(2025, 4, 1), QDate(2025, 4, 30));
    EXPECT_TRUE(refused.invoices.isEmpty());
    ASSERT_EQ(refused.undated.size(), 1);
    EXPECT_EQ(refused.undated[0].reason, R::noColumns);
  }
}

// Every total from 0,01 to 1.000,00 with VAT in it comes back as it was
// written: the invoice's net and VAT add up to it (120,00 is no net at
// 18 % plus its VAT, so a cent goes on a rounding line).
TEST(BookUpload, AVatInclusiveTotalIsKeptToTheCent) {
  ImportedTable list{{"Data", "Nr", "Emri", "Gjithsej"}, {}};
  for (int centsOf = 1; centsOf <= 100000; ++centsOf) {
    const QString total = QStringLiteral("%1,%2").arg(centsOf / 100).arg(centsOf % 100, 2, 10, QChar(u'0'));
    list.rows.append({"05.03.2025", QString::number(centsOf), "Alfa", total});
  }
  const UploadedRows rows = readUploadedRows(list, BookKind::sales, true, QDate(2025, 3, 1), QDate(2025, 3, 31));
  ASSERT_EQ(rows.invoices.size(), 100000);
  int changed = 0;
  for (const Invoice& invoice : rows.invoices)
    if (std::llround(invoice.gross() * 100) != invoice.number.toLongLong()) ++changed;
  EXPECT_EQ(changed, 0);
  const Invoice& twenty = rows.invoices[11999];
  ASSERT_EQ(twenty.number, "12000");
  EXPECT_DOUBLE_EQ(twenty.gross(), 120.0);
  for (const InvoiceLine& line : twenty.lines) EXPECT_EQ(line.vatRate, VatRate::standard);
}

TEST(BookUpload, TotalAloneFollowsTheCompanysVatStatus) {
  const ImportedTable list{{"Data", "Nr", "Emri", "Gjithsej"}, {{"05.03.2025", "7", "Alfa", "118,00"}}};
  const QDate first(2025, 1, 1);
  const QDate last(2025, 3, 31);
  const UploadedRows vat = readUploadedRows(list, BookKind::sales, true, first, last);
  ASSERT_EQ(vat.invoices.size(), 1);
  EXPECT_EQ(vat.invoices[0].number, "7");
  EXPECT_EQ(vat.invoices[0].lines[0].vatRate, VatRate::standard);
  EXPECT_DOUBLE_EQ(vat.invoices[0].lines[0].unitPrice, 100.0);
  const UploadedRows simple = readUploadedRows(list, BookKind::sales, false, first, last);
  EXPECT_EQ(simple.invoices[0].lines[0].vatRate, VatRate::exempt);
  EXPECT_DOUBLE_EQ(simple.invoices[0].lines[0].unitPrice, 118.0);
}

}  // namespace
}  // namespace vt
