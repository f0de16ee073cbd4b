/*
 * Checks the functions that turn card statements, item moves, invoice lines and ledger blocks into
 * report tables, facts and export names, without building a screen. The tests feed small hand-made
 * figures through them and compare cells by column index, so moving a column means changing the
 * indices here. Labels are compared as English text from one shared localization object. The last
 * tests cover the plain helpers for periods, tab names and block heights.
 */
#include "features/reports/presentation/card_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "features/reports/presentation/card_views.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/utils/money_format.h"

namespace vt {
namespace {

const AppL10nEn kEn;

// Fields not passed here keep their defaults; a test that needs an account, reference or method
// sets it afterwards.
CardLine line(QDate date, const char* document, double debit, double credit) {
  CardLine made;
  made.date = date;
  made.document = QString::fromUtf8(document);
  made.debit = debit;
  made.credit = credit;
  return made;
}

// The opening balance is a row of its own at index 0, so the payment is row 1 and carries the
// number 1. An opening of 100 less a credit of 40 leaves 60. Column 7 holds the balance before the
// line and column 10 the one after it.
TEST(CardTables, PartnerPaymentRowCarriesMethodReferenceAccountAndTheBalanceBefore) {
  CardLine receipt = line(QDate(2025, 2, 3), "S-14", 0, 40);
  receipt.account = QStringLiteral("1200");
  receipt.reference = QStringLiteral("R-77");
  receipt.method = QStringLiteral("cash");
  receipt.description = QStringLiteral("Arkëtim · arkë · R-77");
  QList<CardLine> lines{receipt};
  const CardStatement card = CardStatement::run(lines, 100);
  const ReportTable table = financialCardTable(kEn, "T", "S", card);
  ASSERT_EQ(table.columns.size(), 13);
  ASSERT_EQ(table.rows.size(), 2);
  const QVariantList& row = table.rows[1];
  EXPECT_EQ(row[0], QVariant(qlonglong(1)));
  EXPECT_EQ(row[2], "1200");
  EXPECT_EQ(row[3], "S-14");
  EXPECT_EQ(row[5], "R-77");
  EXPECT_EQ(row[7], QVariant(100.0));
  // The unused debit side is a null cell, not 0.
  EXPECT_TRUE(row[8].isNull());
  EXPECT_EQ(row[9], QVariant(40.0));
  EXPECT_EQ(row[10], QVariant(60.0));
  EXPECT_EQ(row[12], "Cash");
  EXPECT_EQ(table.rows[0][4], "Opening balance");
  EXPECT_EQ(table.rows[0][10], QVariant(100.0));
  EXPECT_EQ((*table.totals)[10], QVariant(60.0));
}

// With no lines the statement closes at its opening, so each case sets the closing directly. For a
// partner the label carries the sign: -250 reads "We owe them" with 250 as the amount, and zero
// falls on the "They owe us" side. Other cards have a single label, yet still show the amount
// without its sign.
TEST(CardTables, TheClosingFactDropsItsSignAndNamesTheSide) {
  struct Case {
    double closing;
    bool partner;
    const char* label;
  };
  const std::vector<Case> cases{{-250, true, "We owe them"},
                                {0, true, "They owe us"},
                                {-80, false, "Closing balance"}};
  for (const Case& c : cases) {
    QList<CardLine> lines;
    const CardStatement card = CardStatement::run(lines, c.closing);
    const QList<CardFact> facts = cardFacts(kEn, card, c.partner);
    ASSERT_EQ(facts.size(), 4);
    EXPECT_EQ(facts[3], (CardFact{c.label, formatMoney(std::abs(c.closing)), true})) << c.label;
  }
  // The account table keeps the sign.
  QList<CardLine> lines{line(QDate(2025, 1, 2), "#1", 0, 80)};
  // A credit of 80 from an opening of 0 gives -80 in the totals, so the sign lost in the fact can
  // still be read in the table.
  const ReportTable table = accountCardTable(kEn, "T", "S", CardStatement::run(lines, 0));
  EXPECT_EQ((*table.totals)[5], QVariant(-80.0));
}

// The figures agree with each other: 1 in stock, 5 in and 2 out leave 4. Row 0 is the opening, so
// the moves are rows 1 and 2, with the values 5 × 2.5 = 12.5 and 2 × 4 = 8.
TEST(CardTables, ItemCardTotalsMovesAndAddsTheBatchColumnOnlyWhenTraced) {
  ItemCard card{.opening = 1,
                .moves = {ItemMove{.date = QDate(2025, 1, 2), .number = "B-1", .qtyIn = 5, .unitPrice = 2.5, .balance = 6},
                          ItemMove{.date = QDate(2025, 1, 3), .number = "S-1", .qtyOut = 2, .unitPrice = 4, .balance = 4}},
                .closing = 4};
  ReportTable table = itemCardTable(kEn, "T", "S", card);
  ASSERT_EQ(table.columns.size(), 8);
  EXPECT_EQ(table.rows[1][6], QVariant(12.5));
  EXPECT_EQ(table.rows[2][6], QVariant(8.0));
  EXPECT_TRUE(table.rows[2][3].isNull());
  // Quantities in and out are summed and the last cell is the closing stock; price and value stay
  // null in the totals.
  EXPECT_EQ(*table.totals, (QVariantList{QVariant(), QString(), "Total", 5.0, 2.0, QVariant(), QVariant(), 4.0}));
  EXPECT_EQ(itemCardFacts(kEn, card, "kg").last(), (CardFact{"Stock", "4 kg", true}));

  // A batch on one move is enough to add the ninth column for the whole table. The cell joins
  // batch and expiry date, and the totals gain an empty cell to stay as wide as the rows.
  card.moves[1].expiry = QDate(2026, 5, 1);
  card.moves[1].batch = QStringLiteral("L7");
  table = itemCardTable(kEn, "T", "S", card);
  ASSERT_EQ(table.columns.size(), 9);
  EXPECT_EQ(table.rows[2][8], "L7 · 01.05.2026");
  EXPECT_EQ((*table.totals)[8], QString());
}

TEST(CardTables, DetailListHasTenColumnsAndAnEleventhForATracedLine) {
  Invoice invoice;
  invoice.date = QDate(2025, 3, 1);
  invoice.number = QStringLiteral("S-1");
  invoice.partnerName = QStringLiteral("Blerësi");
  const InvoiceLine plain{.description = "Kafe", .quantity = 2, .unitPrice = 10};
  InvoiceLine traced = plain;
  traced.batch = QStringLiteral("L1");
  // 2 × 10 gives 20 net. The line sets no tax rate, so the 23.6 gross comes from a default that
  // adds 18 %.
  const QList<DetailLine> lines{{invoice, plain}};
  ReportTable table = detailTable(kEn, "T", "S", lines, InvoiceKind::sale);
  ASSERT_EQ(table.columns.size(), 10);
  EXPECT_EQ(table.columns[2].label, "Customer");
  EXPECT_EQ(table.rows[0][7], QVariant(20.0));
  EXPECT_EQ(table.rows[0][9], QVariant(23.6));
  EXPECT_EQ((*table.totals)[9], QVariant(23.6));

  // The kind passed in, not the invoice, decides the heading of the third column: the same invoice
  // reads "Customer" above and "Supplier" here. The line without a batch gets an empty string in
  // the eleventh column.
  table = detailTable(kEn, "T", "S", {{invoice, plain}, {invoice, traced}}, InvoiceKind::purchase);
  ASSERT_EQ(table.columns.size(), 11);
  EXPECT_EQ(table.columns[2].label, "Supplier");
  EXPECT_EQ(table.rows[0][10], QString());
  EXPECT_EQ(table.rows[1][10], "Lot L1");
  EXPECT_EQ((*table.totals)[10], QString());
  EXPECT_EQ(detailFacts(kEn, lines).last(), (CardFact{"Total", formatMoney(23.6), true}));
}

TEST(CardTables, ShortageRowAndMarginsWithoutQuantityOrRevenue) {
  const Item item{.id = "i1", .name = "Sheqer", .code = "12", .unit = "kg", .tracksStock = true, .stock = -2};
  const ReportTable shortages = shortagesTable(kEn, "T", "S", {StockShortage{.item = item, .sold = 3, .bought = 0}});
  // The last two cells are the stock and the shortage: a stock of -2 is 2 missing.
  EXPECT_EQ(shortages.rows[0], (QVariantList{"12", "Sheqer", "kg", 0.0, 3.0, -2.0, 2.0}));
  EXPECT_FALSE(shortages.totals.has_value());

  // The first item has neither quantity nor revenue, so its average price and margin must come out
  // as 0 instead of a division by zero. The second gives 40 / 4 = 10 and (40 - 30) / 40 = 25 %.
  const QList<ItemMargin> margins{ItemMargin{.item = item, .quantity = 0, .revenue = 0, .cost = 5},
                                  ItemMargin{.item = item, .quantity = 4, .revenue = 40, .cost = 30}};
  const ReportTable table = marginTable(kEn, "T", "S", margins);
  EXPECT_EQ(table.rows[0][3], QVariant(0.0));
  EXPECT_EQ(table.rows[0][8], QVariant(0.0));
  EXPECT_EQ(table.rows[1][3], QVariant(10.0));
  EXPECT_EQ(table.rows[1][8], QVariant(25.0));
  // The profits -5 and 10 add up to 5. The overall margin is taken from the sums, 5 / 40 = 12.5 %,
  // not from the average of the two rows, and an empty list gives 0 %.
  EXPECT_EQ((*table.totals)[7], QVariant(5.0));
  const QList<CardFact> facts = marginFacts(kEn, margins);
  EXPECT_EQ(facts[3].value, formatNumber(5.0 / 40 * 100, 1) + " %");
  EXPECT_EQ(marginFacts(kEn, {}).last().value, formatNumber(0, 1) + " %");
}

// Each account starts with a row holding its code, name and opening balance; a debit of 25 on an
// opening of 10 then gives 35.
TEST(CardTables, GeneralLedgerRowsOpenEachAccount) {
  QList<CardLine> lines{line(QDate(2025, 4, 1), "#3", 25, 0)};
  const LedgerBlocks ledger{{Account{.code = "1200", .name = "Blerësit"}, CardStatement::run(lines, 10)}};
  const ReportTable table = generalLedgerTable(kEn, "S", ledger);
  EXPECT_EQ(table.title, "General ledger");
  ASSERT_EQ(table.rows.size(), 2);
  EXPECT_EQ(table.rows[0], (QVariantList{"1200", QVariant(), QString(), "Blerësit · Opening balance", QVariant(),
                                         QVariant(), 10.0}));
  EXPECT_EQ(table.rows[1][6], QVariant(35.0));
  EXPECT_FALSE(table.totals.has_value());
}

TEST(CardTables, ExportNamesAreSafeWhateverTheCompanysName) {
  const Period year = Period::ofYear(2025);
  // The space and the full stop each become an underscore, while the tab name and the dates keep
  // their form.
  EXPECT_EQ(cardExportName("Example Co.", CardTab::generalLedger, year), "Example_Co_-generalLedger-20250101-20251231");
  // The long name shows where the cut falls: the company part is shortened, and the tab and both
  // dates survive at the end.
  const QString hostile = QStringLiteral("../") + QString(300, u'a') + QStringLiteral("/../x");
  const QString name = cardExportName(hostile, CardTab::partner, year);
  EXPECT_FALSE(name.contains(u'/'));
  EXPECT_FALSE(name.contains(QStringLiteral("..")));
  EXPECT_LE(name.size(), 140);
  EXPECT_TRUE(name.endsWith("-partner-20250101-20251231"));
}

TEST(CardTables, PresetsTabsAndBlockHeights) {
  // The quarter is the calendar quarter around the day, so 15 November gives October to December.
  // Custom without a picked range falls back to the whole current year.
  const std::vector<std::tuple<CardPreset, QDate, Period>> cases{
      {CardPreset::quarter, QDate(2025, 11, 15), Period{QDate(2025, 10, 1), QDate(2025, 12, 31)}},
      {CardPreset::month, QDate(2026, 1, 1), Period{QDate(2026, 1, 1), QDate(2026, 1, 31)}},
      {CardPreset::lastYear, QDate(2026, 3, 9), Period{QDate(2025, 1, 1), QDate(2025, 12, 31)}},
      {CardPreset::custom, QDate(2026, 3, 9), Period{QDate(2026, 1, 1), QDate(2026, 12, 31)}},
  };
  for (const auto& [preset, today, expected] : cases) EXPECT_EQ(presetPeriod(preset, today, std::nullopt), expected);
  const Period picked{QDate(2025, 2, 3), QDate(2025, 2, 9)};
  EXPECT_EQ(presetPeriod(CardPreset::custom, QDate(2026, 3, 9), picked), picked);

  // Names are matched with their case, and the loop proves that each listed tab survives the trip
  // to its name and back.
  EXPECT_EQ(cardTabFromName("account"), CardTab::account);
  EXPECT_EQ(cardTabFromName("Account"), std::nullopt);
  for (CardTab tab : allCardTabs()) EXPECT_EQ(cardTabFromName(toName(tab)), tab);

  // One row for the opening plus one for each line, capped at 13: no lines give 1, three give 4
  // and twenty give 13.
  EXPECT_EQ(accountBlockRows(20), 13);
  EXPECT_EQ(accountBlockRows(0), 1);
  EXPECT_EQ(accountBlockRows(3), 4);
}

}  // namespace
}  // namespace vt
