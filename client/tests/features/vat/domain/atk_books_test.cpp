/*
 * Pins the VAT books that AtkBooks builds from invoices: the sheet layout, the column each amount
 * lands in, and the CSV and workbook forms. Small builders make the lines, invoices and partners,
 * and the tables of cases pair them with the cells expected in the first data row, which
 * expectRow() compares by column. The sheet is the reference for the other forms: the CSV written
 * directly must equal the sheet's CSV byte for byte, and the workbook must read back with the same
 * values.
 */
#include "features/vat/domain/atk_books.h"

#include <gtest/gtest.h>

#include <QMap>

#include "platform/tables/imported_table.h"

namespace vt {
namespace {

// With a quantity of 1 the price is the net amount of the line, and VAT comes on top: 100 at the
// standard rate adds 18.
InvoiceLine line(double price, VatRate rate, const QString& account = {}, std::optional<QString> itemId = {}) {
  InvoiceLine result;
  result.description = "x";
  result.quantity = 1;
  result.unitPrice = price;
  result.vatRate = rate;
  result.account = account;
  result.itemId = std::move(itemId);
  return result;
}

// Both numbers are filled so that a test can tell which one a book prints: purchases show the
// supplier's F-15, sales show B-7.
Invoice invoice(const QString& partnerId, std::vector<InvoiceLine> lines, InvoiceKind kind = InvoiceKind::purchase) {
  Invoice result;
  result.kind = kind;
  result.number = "B-7";
  result.supplierNumber = "F-15";
  result.partnerId = partnerId;
  result.partnerName = "Furnitori";
  result.date = QDate(2025, 3, 5);
  result.status = InvoiceStatus::issued;
  result.lines = std::move(lines);
  return result;
}

// The VAT number is derived from nui, so "810" gives "330810". An empty nui leaves both empty, and
// the book then shows a short code or a blank as the identity.
Partner partner(const QString& id, const QString& country, const QString& nui = {}, bool individual = false) {
  Partner result;
  result.id = id;
  result.name = id;
  result.country = country;
  result.nui = nui;
  result.vatNumber = nui.isEmpty() ? QString() : "330" + nui;
  result.isIndividual = individual;
  return result;
}

// The origins the books must tell apart. " Kosova" with its leading blank and "Kosovë" both count
// as domestic, and so does the person with no country, while "Albania" and "Italia" count as
// abroad. Invoices with an empty partner id find no entry here.
const AtkBooks::Partners kPartners{
    {"home", partner("home", " Kosova")},       {"albania", partner("albania", "Albania")},
    {"numbered", partner("numbered", "Kosovë", "810")}, {"person", partner("person", "", {}, true)},
    {"person-abroad", partner("person-abroad", "Italia", {}, true)},
};

// For zero-rated sales abroad the item decides between goods and service. A line without an item
// is counted with the services.
const AtkBooks::Items kItems{{"goods", Item{.id = "goods", .isService = false}},
                             {"service", Item{.id = "service", .isService = true}}};

// The filled cells of a row by column, so that a case lists only those and
// every other cell must be blank.
QMap<int, QVariant> filled(const QVariantList& row) {
  QMap<int, QVariant> cells;
  for (qsizetype i = 0; i < row.size(); ++i) {
    // In Qt 6 a variant holding an empty string is not null, so it counts as filled. That is why
    // the expected rows of the full books list {F, QString()} when there is no VAT number.
    if (!row[i].isNull()) cells.insert(static_cast<int>(i), row[i]);
  }
  return cells;
}

// Row number 1, date, invoice number, partner name, then `rest`.
QMap<int, QVariant> expectedRow(const QString& number, const QString& identity, QMap<int, QVariant> rest,
                                const QString& name = "Furnitori") {
  // insert() replaces an existing entry, so values given in `rest` for columns 0 to 4 would be
  // overwritten. The date is the fixed one that invoice() sets.
  rest.insert(0, 1);
  rest.insert(1, QString("05.03.2025"));
  rest.insert(2, number);
  rest.insert(3, name);
  rest.insert(4, identity);
  return rest;
}

void expectRow(const QVariantList& row, const QMap<int, QVariant>& expected) {
  const QMap<int, QVariant> actual = filled(row);
  // Comparing the keys catches surplus cells, which the loop over the expected ones would never
  // visit.
  EXPECT_EQ(actual.keys(), expected.keys());
  for (auto it = expected.begin(); it != expected.end(); ++it) {
    const QVariant& cell = actual.value(it.key());
    // Variants of different number types can compare equal, such as 1 and 1.0, so the type is
    // checked on its own. It matters for the CSV, where a double 7.0 is written as 7,00 but an int
    // 3 as 3.
    EXPECT_EQ(cell.typeId(), it.value().typeId()) << "column " << it.key();
    EXPECT_EQ(cell, it.value()) << "column " << it.key() << ": " << cell.toString().toStdString();
  }
}

// Zero-based, to index a row directly: A is 0 and AC is 28, the last of the 29 columns in the full
// purchase book. The keys of colWidths count from 1 instead.
enum Col : int {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, AA, AB, AC
};

// Books without invoices still have four rows: three of headings and one placeholder.
TEST(AtkBooksLayout, EveryBookHasItsSheetHeadersMergesWidthsAndPlaceholder) {
  struct Case {
    const char* name;
    XlsxSheet sheet;
    int width;
    QStringList merges;
    QMap<int, double> widths;
    // Compared as a whole, length included. In the two full books it has just six cells and is not
    // padded to the sheet's width.
    QVariantList placeholder;
  };
  const QVariant blank;
  // This zero is text, whereas the closing 0 in the placeholders of the simple books is a number.
  const QString zero = "0";
  const Case cases[] = {
      {"purchases", AtkBooks::purchaseBook({}, {}), 29,
       {"A1:A2", "B1:C1", "D1:F1", "G1:J1", "K1:S1", "T1:AB1", "AC1:AC2", "A3:F3"},
       {{1, 4.3}, {2, 10.0}, {3, 17.7}, {4, 27.7}, {5, 13.6}, {6, 11.4}},
       {1, blank, blank, blank, zero, blank}},
      {"sales", AtkBooks::salesBook({}, {}, {}, {}), 24,
       {"A1:A2", "B1:C1", "D1:F1", "G1:L1", "M1:R1", "S1:W1", "X1:X2", "A3:F3"},
       {{1, 5.3}, {2, 11.4}, {3, 14.0}, {4, 31.7}, {5, 11.3}, {6, 11.6}},
       {1, blank, blank, blank, zero, blank}},
      {"simple purchases", AtkBooks::purchaseBookSimple({}, {}, {}), 12,
       {"A1:A3", "B1:C1", "D1:E1", "B2:B3", "C2:C3", "D2:D3", "E2:E3", "F1:H1", "I1:K1", "L1:L2"},
       {{1, 5.0}, {2, 11.0}, {3, 16.0}, {4, 30.0}, {5, 20.0}, {6, 16.0}, {7, 16.0}, {8, 14.0}, {9, 14.0},
        {10, 14.0}, {11, 18.0}, {12, 16.0}},
       {1, blank, blank, blank, zero, blank, blank, blank, blank, blank, blank, 0}},
      {"simple sales", AtkBooks::salesBookSimple({}, {}, {}), 9,
       {"A1:A3", "B1:C1", "D1:E1", "B2:B3", "C2:C3", "D2:D3", "E2:E3", "F1:F2", "G1:G2", "H1:H2", "I1:I2"},
       {{1, 5.0}, {2, 11.0}, {3, 16.0}, {4, 30.0}, {5, 18.0}, {6, 18.0}, {7, 18.0}, {8, 14.0}, {9, 14.0}},
       {1, blank, blank, blank, zero, blank, blank, blank, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.sheet.name, "Sheet1");
    EXPECT_EQ(c.sheet.headerRows, 3);
    EXPECT_EQ(c.sheet.merges, c.merges);
    EXPECT_EQ(c.sheet.colWidths, c.widths);
    ASSERT_EQ(c.sheet.rows.size(), 4);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(c.sheet.rows[r].size(), c.width);
    EXPECT_EQ(c.sheet.rows[0][0], QVariant("Nr."));
    EXPECT_EQ(c.sheet.rows[3], c.placeholder);
    EXPECT_EQ(c.sheet.rows[3][0].typeId(), QMetaType::Int);
  }
  // The portal's own headings spell the taxable groups differently in the
  // two full books.
  const XlsxSheet purchases = AtkBooks::purchaseBook({}, {});
  const XlsxSheet sales = AtkBooks::salesBook({}, {}, {}, {});
  EXPECT_EQ(purchases.rows[0][K], QVariant("Blerjet dhe Importet e tatushme me 18%, si dhe rregullimet e zbritjeve"));
  EXPECT_EQ(purchases.rows[0][T], QVariant("Blerjet dhe Importet e tatushme me 8%, si dhe rregullimet e zbritjeve"));
  EXPECT_EQ(sales.rows[0][M], QVariant("Shitjet e tatueshme me normën 18%"));
  EXPECT_EQ(sales.rows[0][S], QVariant("Shitjet e tatueshme me normën 8%"));
  EXPECT_EQ(purchases.rows[2][A], QVariant("Numri i kutisë në Deklaratën e TVSH-së"));
  EXPECT_EQ(purchases.rows[2][AC], QVariant("[67]"));
  // The third heading row holds the box numbers, and a total names its parts. Column K accordingly
  // repeats the amounts of H and J in the sales cases below.
  EXPECT_EQ(sales.rows[2][K], QVariant("[10] = [10a]+[10b]+[10c]"));
  EXPECT_EQ(sales.rows[2][X], QVariant("[30]"));
}

TEST(AtkBooksPurchaseBook, SpreadsEachPurchaseOverItsBoxes) {
  // Under reverse charge both lines go to one box and the reduced rate is not applied: 60 + 50 =
  // 110, and 18 % of that is 19.8. Taxing each line at its own rate would give 14.8.
  Invoice reverse = invoice("", {line(60, VatRate::standard), line(50, VatRate::reduced)});
  reverse.reverseCharge = true;
  // With the deduction switched off, the standard line appears with its VAT as 118 in I, and
  // neither S nor AC is filled. The zero-rated 20 still goes to G.
  Invoice blocked = invoice("home", {line(100, VatRate::standard), line(20, VatRate::zero)});
  blocked.extra = Json::object({{"vat_deductible", false}});
  Invoice ownNumber = invoice("numbered", {line(100, VatRate::standard, "0200")});
  ownNumber.supplierNumber.clear();
  struct Case {
    const char* name;
    Invoice purchase;
    QMap<int, QVariant> expected;
  };
  // The account picks the column within the 18 % group. For the foreign partner, 100 without an
  // account goes to K and 50 on "0100" to L, with VAT of 27 on the 150 together. At 8 %, 10 + 0.05
  // = 10.05 gives 0.804, which is rounded to 0.8.
  const Case cases[] = {
      {"reverse charge without numbers", reverse,
       expectedRow("F-15", "11", {{F, QString()}, {R, 110.0}, {S, 19.8}, {AC, 19.8}})},
      {"domestic despite blanks and capitals", invoice("home", {line(100, VatRate::standard)}),
       expectedRow("F-15", "", {{F, QString()}, {M, 100.0}, {S, 18.0}, {AC, 18.0}})},
      {"foreign without numbers", invoice("albania", {line(100, VatRate::standard), line(50, VatRate::standard, "0100")}),
       expectedRow("F-15", "8", {{F, QString()}, {K, 100.0}, {L, 50.0}, {S, 27.0}, {AC, 27.0}})},
      {"not deductible", blocked, expectedRow("F-15", "", {{F, QString()}, {G, 20.0}, {I, 118.0}})},
      {"investment, own number when the supplier's is empty", ownNumber,
       expectedRow("B-7", "810", {{F, QString("330810")}, {N, 100.0}, {S, 18.0}, {AC, 18.0}})},
      {"8 % lines summed before the VAT", invoice("home", {line(10, VatRate::reduced), line(0.05, VatRate::reduced)}),
       expectedRow("F-15", "", {{F, QString()}, {V, 10.05}, {AB, 0.8}, {AC, 0.8}})},
      {"amounts of zero stay blank", invoice("", {line(0, VatRate::standard)}),
       expectedRow("F-15", "", {{F, QString()}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const XlsxSheet sheet = AtkBooks::purchaseBook(kPartners, {c.purchase});
    ASSERT_EQ(sheet.rows.size(), 4);
    // Unlike the placeholder, a row for a real invoice spans the full width.
    EXPECT_EQ(sheet.rows[3].size(), 29);
    expectRow(sheet.rows[3], c.expected);
  }
  // Rows keep the given order and count on from 1.
  const XlsxSheet two = AtkBooks::purchaseBook(kPartners, {cases[1].purchase, cases[0].purchase});
  EXPECT_EQ(two.rows[4][A], QVariant(2));
  EXPECT_EQ(two.rows[4][E], QVariant("11"));
}

TEST(AtkBooksSalesBook, SpreadsSalesAndAddsReverseChargePurchases) {
  // As a purchase under reverse charge this also belongs in the sales book: 200 + 50 = 250 in Q
  // with 18 % of it, 45, in R and X.
  Invoice reverse = invoice("albania", {line(200, VatRate::standard), line(50, VatRate::reduced)});
  reverse.reverseCharge = true;
  struct Case {
    const char* name;
    QList<Invoice> sales;
    QList<Invoice> purchases;
    QMap<int, QVariant> expected;
  };
  auto sale = [](const QString& partnerId, std::vector<InvoiceLine> lines) {
    Invoice result = invoice(partnerId, std::move(lines), InvoiceKind::sale);
    result.partnerName = "Blerësi";
    return result;
  };
  // For a partner without numbers the identity is a code: "3" for goods abroad, "2" for a service
  // abroad, "1" for a domestic person. Origin comes before the person flag, as "person-abroad"
  // gets "3" and not "1". X adds the VAT of both rates: 180 + 8 = 188.
  const Case cases[] = {
      {"both rates", {sale("numbered", {line(1000, VatRate::standard), line(100, VatRate::reduced)})}, {},
       expectedRow("B-7", "810",
                   {{F, QString("330810")}, {M, 1000.0}, {R, 180.0}, {S, 100.0}, {W, 8.0}, {X, 188.0}}, "Blerësi")},
      {"reverse-charge purchase", {}, {invoice("albania", {line(90, VatRate::standard)}), reverse},
       expectedRow("F-15", "6", {{F, QString()}, {Q, 250.0}, {R, 45.0}, {X, 45.0}})},
      {"export of goods", {sale("person-abroad", {line(300, VatRate::zero, {}, "goods")})}, {},
       expectedRow("B-7", "3", {{F, QString()}, {L, 300.0}}, "Blerësi")},
      {"service abroad", {sale("albania", {line(70, VatRate::zero, {}, "service"), line(30, VatRate::zero)})}, {},
       expectedRow("B-7", "2", {{F, QString()}, {H, 100.0}, {K, 100.0}}, "Blerësi")},
      {"domestic zero-rated to a person", {sale("person", {line(40, VatRate::zero, {}, "goods")})}, {},
       expectedRow("B-7", "1", {{F, QString()}, {J, 40.0}, {K, 40.0}}, "Blerësi")},
      {"exempt only", {sale("home", {line(25, VatRate::exempt)})}, {},
       expectedRow("B-7", "", {{F, QString()}, {G, 25.0}}, "Blerësi")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Purchases come before sales and both lists have the same type, so swapping them would still
    // compile.
    const XlsxSheet sheet = AtkBooks::salesBook(kItems, kPartners, c.purchases, c.sales);
    // One row after the headings also proves that the ordinary purchase of 90 in the
    // reverse-charge case adds none.
    ASSERT_EQ(sheet.rows.size(), 4);
    EXPECT_EQ(sheet.rows[3].size(), 24);
    expectRow(sheet.rows[3], c.expected);
  }
  // Reverse-charge rows are numbered on from the sales.
  const XlsxSheet both = AtkBooks::salesBook(kItems, kPartners, {reverse}, cases[0].sales);
  ASSERT_EQ(both.rows.size(), 5);
  EXPECT_EQ(both.rows[4][A], QVariant(2));
}

TEST(AtkBooksSimpleBooks, SplitGrossAmountsByOrigin) {
  Invoice reverse = invoice("albania", {line(200, VatRate::standard)});
  reverse.reverseCharge = true;
  auto sale = [](const QString& partnerId, std::vector<InvoiceLine> lines) {
    return invoice(partnerId, std::move(lines), InvoiceKind::sale);
  };
  struct Case {
    const char* name;
    XlsxSheet sheet;
    QMap<int, QVariant> expected;
  };
  // Domestic amounts include VAT: 100 becomes 118 at the standard rate and 108 at the reduced one.
  // The reverse charge stays at its net 200. The last column is the row's total, so the imports
  // give 30 + 20 + 10 = 60, where the line with neither account nor item lands in K.
  const Case cases[] = {
      {"goods for resale", AtkBooks::purchaseBookSimple(kItems, kPartners, {invoice("home", {line(100, VatRate::standard, "1300")})}),
       expectedRow("F-15", "", {{F, 118.0}, {L, 118.0}})},
      {"expenses and investment",
       AtkBooks::purchaseBookSimple(kItems, kPartners,
                                    {invoice("home", {line(10, VatRate::exempt, "6100"), line(100, VatRate::reduced, "0200")})}),
       expectedRow("F-15", "", {{G, 10.0}, {H, 108.0}, {L, 118.0}})},
      {"reverse charge at its net", AtkBooks::purchaseBookSimple(kItems, kPartners, {reverse}),
       expectedRow("F-15", "8", {{K, 200.0}, {L, 200.0}})},
      {"imports",
       AtkBooks::purchaseBookSimple(kItems, kPartners,
                                    {invoice("albania", {line(10, VatRate::zero), line(20, VatRate::zero, "0200", "goods"),
                                                         line(30, VatRate::zero, "1300", "goods")})}),
       expectedRow("F-15", "8", {{I, 30.0}, {J, 20.0}, {K, 10.0}, {L, 60.0}})},
      {"domestic sale", AtkBooks::salesBookSimple(kItems, kPartners, {sale("home", {line(50, VatRate::standard)})}),
       expectedRow("B-7", "", {{F, 59.0}, {I, 59.0}})},
      {"service abroad", AtkBooks::salesBookSimple(kItems, kPartners, {sale("albania", {line(200, VatRate::zero, {}, "service")})}),
       expectedRow("B-7", "2", {{G, 200.0}, {I, 200.0}})},
      {"export", AtkBooks::salesBookSimple(kItems, kPartners, {sale("albania", {line(200, VatRate::zero, {}, "goods")})}),
       expectedRow("B-7", "3", {{H, 200.0}, {I, 200.0}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.sheet.rows.size(), 4);
    expectRow(c.sheet.rows[3], c.expected);
  }
}

TEST(AtkBooksCsv, WritesCellsAsThePortalReadsThem) {
  const QString emptyPurchases = AtkBooks::toCsv(AtkBooks::purchaseBook({}, {}));
  const QStringList lines = emptyPurchases.split('\n');
  // Three heading rows and the placeholder, plus the empty piece that split() leaves after the
  // final line feed.
  ASSERT_EQ(lines.size(), 5);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(lines[i].count(';'), 28) << i;
  // Six placeholder cells give five separators, as short rows are not filled up to the 28 of the
  // headings.
  EXPECT_EQ(lines[3], "1;;;;0;");
  EXPECT_EQ(lines[4], "");
  EXPECT_TRUE(AtkBooks::toCsv(AtkBooks::salesBookSimple({}, {}, {})).endsWith("\n1;;;;0;;;;0\n"));

  // Texts go to the portal as they are: quoted, never defused.
  XlsxSheet sheet{
      "Sheet1", {{12.5, -0.5, 7.0, 3, QVariant(), "Nova; Trade", "Tha \"po\"", "a\nb", "c\rd", "=x", "plain"}}, 0, {}, {}};
  // Doubles get two decimals and a comma, the int stays bare and a null cell is empty. Quotes go
  // around a text that holds a semicolon, a quote, a line feed or a carriage return, and inner
  // quotes are doubled.
  EXPECT_EQ(AtkBooks::toCsv(sheet),
            "12,50;-0,50;7,00;3;;\"Nova; Trade\";\"Tha \"\"po\"\"\";\"a\nb\";\"c\rd\";=x;plain\n");
  const QByteArray file = AtkBooks::csvFileBytes(sheet);
  // The file starts with the UTF-8 byte order mark. The literal is split after it because a hex
  // escape takes in all following hex digits and would swallow the "12".
  EXPECT_TRUE(file.startsWith("\xEF\xBB\xBF" "12,50;"));
  // The single carriage return is the one inside "c\rd".
  EXPECT_EQ(file.count('\r'), 1) << "the rows end with a line feed alone";
}

TEST(AtkBooksCsv, APartnerNameWithLineBreaksStaysInItsRow) {
  Invoice broken = invoice("home", {line(100, VatRate::standard)});
  for (const QString& name : {QStringLiteral("Nova\rTrade"), QStringLiteral("Nova\r\nTrade"), QStringLiteral("Nova\nTrade")}) {
    broken.partnerName = name;
    const XlsxSheet sheet = AtkBooks::purchaseBook(kPartners, {broken});
    const QList<QStringList> read = readCsvRows(AtkBooks::purchaseBookCsv(kPartners, {broken}));
    ASSERT_EQ(read.size(), sheet.rows.size()) << name.toStdString();
    EXPECT_EQ(read[3][D], name);
    // The cell after the name shows that the line break did not shift the columns.
    EXPECT_EQ(read[3][E], sheet.rows[3][E].toString());
  }
}

// The direct writers and the route through a sheet are separate calls that must give the same
// bytes, so a change to the cells or the formatting of one has to be matched in the other.
TEST(AtkBooksCsv, BooksWrittenStraightAsCsvMatchTheirSheets) {
  Invoice reverse = invoice("albania", {line(200, VatRate::standard), line(50, VatRate::reduced)});
  reverse.reverseCharge = true;
  Invoice blocked = invoice("home", {line(100, VatRate::standard), line(20, VatRate::zero)});
  blocked.extra = Json::object({{"vat_deductible", false}});
  // Awkward amounts: 8 % of 0.05 is 0.004, less than a cent, and the second line is negative. The
  // name and number below add the characters that need quoting.
  Invoice quoted = invoice("numbered", {line(0.05, VatRate::reduced), line(-12.5, VatRate::standard, "0200")});
  quoted.partnerName = "Nova; \"Trade\"\nSH.P.K.";
  quoted.supplierNumber = "F;15";
  Invoice zero = invoice("", {line(0, VatRate::standard)});
  Invoice sale = invoice("person-abroad",
                         {line(300, VatRate::zero, {}, "goods"), line(70, VatRate::zero, {}, "service"),
                          line(25, VatRate::exempt), line(1000, VatRate::standard), line(100, VatRate::reduced)},
                         InvoiceKind::sale);
  Invoice numberedSale = quoted;
  numberedSale.kind = InvoiceKind::sale;
  // The last set has a purchase without reverse charge, so it fills the purchase book yet gives
  // the sales book nothing to add. Together with the empty sales list it covers a sales book that
  // has input but no rows.
  const QList<QList<Invoice>> purchaseSets{{}, {reverse, blocked, quoted, zero}, {blocked}};
  const QList<QList<Invoice>> saleSets{{}, {sale, numberedSale}};
  for (int p = 0; p < purchaseSets.size(); ++p) {
    const QList<Invoice>& purchases = purchaseSets[p];
    EXPECT_EQ(AtkBooks::purchaseBookCsv(kPartners, purchases),
              AtkBooks::csvFileBytes(AtkBooks::purchaseBook(kPartners, purchases)))
        << p;
    for (int s = 0; s < saleSets.size(); ++s) {
      EXPECT_EQ(AtkBooks::salesBookCsv(kItems, kPartners, purchases, saleSets[s]),
                AtkBooks::csvFileBytes(AtkBooks::salesBook(kItems, kPartners, purchases, saleSets[s])))
          << p << " " << s;
    }
  }
}

TEST(AtkBooksXlsx, WorkbookReadsBackAsWritten) {
  // 18 % of 12.5 is 2.25, an amount with no rounding to blur the comparison.
  const XlsxSheet sheet = AtkBooks::purchaseBook(kPartners, {invoice("home", {line(12.5, VatRate::standard)})});
  const QList<XlsxRows> read = readXlsxSheets(buildXlsx({sheet}));
  ASSERT_EQ(read.size(), 1);
  ASSERT_EQ(read[0].size(), 4);
  EXPECT_EQ(read[0][0].value(K), "Blerjet dhe Importet e tatushme me 18%, si dhe rregullimet e zbritjeve");
  // Every value is read back as text. An empty cell becomes an empty string, and numbers keep a
  // decimal point, where the CSV has a comma.
  EXPECT_EQ(read[0][3].mid(0, 5), QStringList({"1", "05.03.2025", "F-15", "Furnitori", ""}));
  EXPECT_EQ(read[0][3].value(M), "12.5");
  EXPECT_EQ(read[0][3].value(S), "2.25");
}

}  // namespace
}  // namespace vt
