#include <gtest/gtest.h>

#include "features/items/domain/item_import.h"
#include "support/stored_workbook.h"

namespace vt {
namespace {

ImportedTable table(QStringList headers, QList<QStringList> rows) { return ImportedTable{headers, rows}; }

// A rate is a percentage, or without "%" a fraction between 0 and 1 as a
// spreadsheet holds one; a blank cell or a value no band names takes 18 %
// and is told as a guess.
TEST(ItemImport, VatCellsGiveRates) {
  struct Case {
    const char* cell;
    VatRate rate;
    bool guessed;
  };
  const Case cases[] = {
      {"18", VatRate::standard, false},   {"18%", VatRate::standard, false},  {"18,0", VatRate::standard, false},
      {"8", VatRate::reduced, false},     {"10", VatRate::reduced, false},    {"0", VatRate::exempt, false},
      {"0%", VatRate::exempt, false},     {"0,08", VatRate::reduced, false},  {"0.08", VatRate::reduced, false},
      {"0,18", VatRate::standard, false}, {"0.18", VatRate::standard, false}, {"0,0", VatRate::exempt, false},
      {"", VatRate::standard, true},      {"3", VatRate::standard, true},     {"1", VatRate::standard, true},
      {"0,08%", VatRate::standard, true}, {"-8", VatRate::standard, true},
  };
  for (const Case& c : cases) {
    QSet<QString> guessed;
    const auto [items, leftOut] =
        ItemImport::parse(table({"Artikulli", "TVSH %"}, {{"A", QString::fromUtf8(c.cell)}}), "c1", &guessed);
    ASSERT_EQ(items.size(), 1) << c.cell;
    EXPECT_EQ(items[0].vatRate, c.rate) << c.cell;
    EXPECT_EQ(guessed.contains(items[0].id), c.guessed) << c.cell;
    EXPECT_EQ(ItemImport::countAmong(items, guessed), c.guessed ? 1 : 0) << c.cell;
  }
  // A rate that cannot be read is never taken for 18 %: the row is named.
  for (const char* cell : {"abc", "tet\xC3\xAB", "1.800"}) {
    const auto [items, leftOut] =
        ItemImport::parse(table({"Artikulli", "TVSH %"}, {{"A", QString::fromUtf8(cell)}}), "c1");
    EXPECT_TRUE(items.isEmpty()) << cell;
    EXPECT_EQ(leftOut, (QList<LeftOutRow>{LeftOutRow::unreadableNumber(2, "TVSH %", QString::fromUtf8(cell))}))
        << cell;
  }
}

// Title lines above the header (the firm and the date in two cells, a
// list's name) are left out, the price is read under its name in every
// language, and a file whose header names no name column is refused
// instead of being read from its first column.
TEST(ItemImport, TheHeaderIsTheRowThatNamesTheColumnsWhateverStandsAbove) {
  struct Case {
    const char* name;
    QByteArray file;
    QStringList names;
    QList<double> prices;
  };
  const Case cases[] = {
      {"a firm and a date over the header",
       "Lista e artikujve\nDemo Trade SH.P.K.;Data: 17.12.2026\nEmri;Kodi;Nj\xC3\xABsia;\xC3\x87mimi;TVSH\n"
       "Kafe;K1;cop\xC3\xAB;1,20;18\nUj\xC3\xAB;K2;shishe;0,50;8\n",
       {"Kafe", "Ujë"},
       {1.2, 0.5}},
      {"Serbian price", "Naziv;Cena;PDV\nKafa;2,50;18\n", {"Kafa"}, {2.5}},
      {"English unit price", "Name,Unit price,VAT\nTea,3.40,18\n", {"Tea"}, {3.4}},
      {"Serbian sale and purchase price", "Naziv;Nabavna cena;Prodajna cena\nKafa;1,00;2,00\n", {"Kafa"}, {2.0}},
  };
  for (const Case& c : cases) {
    const auto [items, leftOut] = ItemImport::parse(readTable(c.file, "artikujt.csv"), "c1");
    EXPECT_TRUE(leftOut.isEmpty()) << c.name;
    QStringList names;
    QList<double> prices;
    for (const Item& item : items) {
      names << item.name;
      prices << item.salePrice;
    }
    EXPECT_EQ(names, c.names) << c.name;
    EXPECT_EQ(prices, c.prices) << c.name;
  }
  const auto [items, leftOut] =
      ItemImport::parse(readTable("Demo Trade SH.P.K.;Data: 17.12.2026\nKafe;1,20\nUj\xC3\xAB;0,50\n", "a.csv"), "c1");
  EXPECT_TRUE(items.isEmpty());
  EXPECT_EQ(leftOut, (QList<LeftOutRow>{{1, LeftOutRow::Reason::noColumns, "Emri", ""}}));
}

TEST(ItemImport, ReadsColumnsServicesAndNumbers) {
  const ImportedTable t = table({"Artikulli", "Njësia", "Çmimi", "Stoku", "Kodi"},
                                {{"Kafe", "copë", "1.250,50", "1,250.5", "K1"},
                                 {"", "x"},
                                 {"Konsulencë", "orë", "12,5", "4"},
                                 {"Ujë", "shishe", "12.5"},
                                 {"Bukë"}});
  const auto [items, leftOut] = ItemImport::parse(t, "c1");
  EXPECT_EQ(leftOut, (QList<LeftOutRow>{{3, LeftOutRow::Reason::missing, "Artikulli", ""}}));
  ASSERT_EQ(items.size(), 4);
  EXPECT_DOUBLE_EQ(items[0].salePrice, 1250.5);
  EXPECT_TRUE(items[0].tracksStock);
  EXPECT_DOUBLE_EQ(items[0].stock, 1250.5);
  EXPECT_EQ(items[0].code, "K1");
  EXPECT_EQ(items[0].revenueAccount, "7000");
  EXPECT_TRUE(items[1].isService);
  EXPECT_FALSE(items[1].tracksStock);
  EXPECT_DOUBLE_EQ(items[1].stock, 0);
  EXPECT_EQ(items[1].revenueAccount, "7100");
  EXPECT_EQ(items[1].expenseAccount, "5700");
  EXPECT_DOUBLE_EQ(items[1].salePrice, 12.5);
  EXPECT_FALSE(items[2].isService) << "a bottle is no service";
  EXPECT_DOUBLE_EQ(items[2].salePrice, 12.5);
  EXPECT_EQ(items[3].unit, "copë");
  EXPECT_EQ(items[3].vatRate, VatRate::standard);
  EXPECT_FALSE(items[3].tracksStock);
}

TEST(ItemImport, EachPriceHeaderFillsItsOwnField) {
  const auto [items, leftOut] =
      ItemImport::parse(table({"Emri", "Çmimi i blerjes", "Çmimi i shitjes"}, {{"A", "2", "3"}}), "c1");
  ASSERT_EQ(items.size(), 1);
  EXPECT_DOUBLE_EQ(items[0].salePrice, 3);
  EXPECT_DOUBLE_EQ(items[0].purchasePrice, 2);
}

// Rows are named by their line in the file, a blank line counted, as a
// spreadsheet shows them.
TEST(ItemImport, ReadsAWindowsFileWithAnInchMarkAndReportsEveryUnreadablePrice) {
  const ImportedTable t = readTable(
      "Artikulli;\xC7mimi;Stoku\n"
      "Ekran 12\" HD;120,50;3\n"
      "Kabllo;abc;1\n"
      "Maus;1e400;2\n"
      "\n"
      "Tastier\xEB;=1+2;4\n"
      "Karikues;9,90;x\n"
      "Bateri;1.234;6\n"
      "Kafe;12.500;1\n"
      "Llamb\xEB;0,80;\n",
      "artikujt.csv");
  const auto [items, leftOut] = ItemImport::parse(t, "c1");
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[0].name, "Ekran 12\" HD");
  EXPECT_DOUBLE_EQ(items[0].salePrice, 120.5);
  EXPECT_EQ(items[1].name, "Llambë");
  EXPECT_DOUBLE_EQ(items[1].salePrice, 0.8);
  // A lone "Çmimi" is the sale price only.
  for (const Item& item : items) EXPECT_DOUBLE_EQ(item.purchasePrice, 0);
  using R = LeftOutRow::Reason;
  EXPECT_EQ(leftOut, (QList<LeftOutRow>{{3, R::notANumber, "Çmimi", "abc"},
                                        {4, R::notANumber, "Çmimi", "1e400"},
                                        {6, R::notANumber, "Çmimi", "=1+2"},
                                        {7, R::notANumber, "Stoku", "x"},
                                        {8, R::ambiguousNumber, "Çmimi", "1.234"},
                                        {9, R::ambiguousNumber, "Çmimi", "12.500"}}));
}

// A workbook is read as a spreadsheet shows it: a VAT cell formatted as a
// percentage by its rate, a number cell by its value (never ambiguous), a
// text by the text rule, and a row named by its number in the sheet.
TEST(ItemImport, ReadsAWorkbookAsItsCellsShowAndNamesRowsByTheirNumber) {
  const ImportedTable t = readTable(test::storedWorkbook({
                                        {1, {{"Artikulli"}, {"Njësia"}, {"Çmimi"}, {"TVSH"}, {"Stoku"}}},
                                        {3, {{"Ujë"}, {"shishe"}, {0.5}, {0.08, "9"}, {2.125}}},
                                        {5, {{"Kafe"}, {"copë"}, {1.1017}, {0.18, "0.00%"}, {12}}},
                                        {6, {{"Miell"}, {"kg"}, {0.65}, {0.08, "10"}, {1500, "#,##0"}}},
                                        {7, {{"Çaj"}, {"copë"}, {1.5}, {0.08}, {3}}},
                                        {8, {{"Sheqer"}, {"kg"}, {0.9}, {0.08, "10"}, {"1.500"}}},
                                    }),
                                    "artikujt.xlsx");
  const auto [items, leftOut] = ItemImport::parse(t, "c1");
  ASSERT_EQ(items.size(), 4);
  EXPECT_EQ(items[0].vatRate, VatRate::reduced);
  EXPECT_DOUBLE_EQ(items[0].stock, 2.125);
  EXPECT_EQ(items[1].vatRate, VatRate::standard);
  EXPECT_DOUBLE_EQ(items[1].salePrice, 1.1017);
  EXPECT_EQ(items[2].vatRate, VatRate::reduced);
  EXPECT_DOUBLE_EQ(items[2].stock, 1500);
  EXPECT_EQ(items[3].vatRate, VatRate::reduced) << "a General cell holding 0.08";
  EXPECT_EQ(leftOut, (QList<LeftOutRow>{{8, LeftOutRow::Reason::ambiguousNumber, "Stoku", "1.500"}}));
}

// Prices keep the four decimals a price may have; a service is named by a
// whole word of its unit.
TEST(ItemImport, ReadsPricesToFourDecimalsAndServicesByWholeWords) {
  const ImportedTable t = readTable(
      "Artikulli;\xC3\x87mimi;\xC3\x87mimi i blerjes;TVSH;Nj\xC3\xABsia\n"
      "Rrym\xC3\xAB;0,0675;0,0512;8;kWh\n"
      "Kafe;1,1017;;18;cop\xC3\xAB\n"
      "Uj\xC3\xAB;0,50;;8;shishe\n"
      "Konsulenc\xC3\xAB;25;;18;or\xC3\xAB pune\n"
      "Pastrim;10;;18;Sh\xC3\xABrbim\n"
      "Prevod;12;;18;usluga\n"
      "Shport\xC3\xAB;3;;18;shport\xC3\xAB\n"
      "Llamb\xC3\xAB;0,06755;;18;cop\xC3\xAB\n",
      "artikujt.csv");
  const auto [items, leftOut] = ItemImport::parse(t, "c1");
  QStringList names;
  QList<double> prices;
  QList<bool> services;
  for (const Item& item : items) {
    names << item.name;
    prices << item.salePrice;
    services << item.isService;
  }
  EXPECT_EQ(names, (QStringList{"Rrymë", "Kafe", "Ujë", "Konsulencë", "Pastrim", "Prevod", "Shportë"}));
  EXPECT_EQ(prices, (QList<double>{0.0675, 1.1017, 0.5, 25, 10, 12, 3}));
  EXPECT_EQ(services, (QList<bool>{false, false, false, true, true, true, false}));
  ASSERT_FALSE(items.isEmpty());
  EXPECT_EQ(items[0].purchasePrice, 0.0512);
  EXPECT_EQ(items[2].revenueAccount, "7000");
  EXPECT_EQ(items[2].expenseAccount, "5000");
  EXPECT_EQ(leftOut, (QList<LeftOutRow>{{9, LeftOutRow::Reason::tooManyDecimals, "Çmimi", "0,06755"}}));
}

TEST(ItemImport, LooksLikeAndNothingNewOnASecondImport) {
  EXPECT_TRUE(ItemImport::looksLike(table({"Artikulli", "Çmimi"}, {})));
  EXPECT_FALSE(ItemImport::looksLike(table({"Artikulli", "Adresa"}, {})));
  EXPECT_FALSE(ItemImport::looksLike(table({"Firma", "Çmimi"}, {})));
  const ImportedTable t = table({"Emri", "Kodi"}, {{"Kafe", "K1"}, {"Çaj", ""}, {"caj", ""}});
  const QList<Item> first = ItemImport::newOnly(ItemImport::parse(t, "c1").first, {});
  EXPECT_EQ(first.size(), 2);
  EXPECT_TRUE(ItemImport::newOnly(ItemImport::parse(t, "c1").first, first).isEmpty());
}

}  // namespace
}  // namespace vt
