/*
 * Posts a few journal entries, builds the report sheets, the printable table and the open items
 * widget from them, and compares the results with amounts worked out by hand. Entries go into
 * Balances, FinancialStatements turns those into lines, and statementsWorkbook lays the lines out
 * as sheets of plain cell values. The trial balance is checked on two paths, as a sheet and as a
 * printed table, so that the two cannot drift apart. The view tests feed lines and invoices in
 * directly and need no ledger.
 */
#include "features/reports/presentation/statements_workbook.h"

#include <gtest/gtest.h>

#include "features/reports/presentation/statement_views.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_sq.h"
#include "platform/utils/money_format.h"

#include <QLabel>
#include <memory>

namespace vt {
namespace {

// Posts one amount to both sides, debit account first, so each entry balances by itself and the
// column totals of a trial balance have to agree.
JournalEntry move(QDate date, const char* debit, const char* credit, double amount) {
  return JournalEntry{.companyId = "c",
                      .date = date,
                      .lines = {JournalLine{debit, amount, 0, {}, {}}, JournalLine{credit, 0, amount, {}, {}}}};
}

TEST(StatementsWorkbook, SixSheetsWithBothColumnsIndentedDetailsAndTheTrialBalanceByColumn) {
  const AppL10nEn l10n;
  const Period year = Period::ofYear(2024);
  // The 2023 entry lies outside the reported year on purpose: its 25 on account 5300 can only
  // appear in the comparison column, while the 150 belongs to 2024 alone.
  const Balances balances({move({2023, 6, 1}, "5300", "1000", 25), move({2024, 2, 1}, "1000", "2000", 150)});
  const QList<XlsxSheet> sheets =
      statementsWorkbook(l10n, balances, FinancialStatements::all(balances, year), "Example", year);
  QStringList names;
  QList<int> headers;
  for (const XlsxSheet& sheet : sheets) {
    names << sheet.name;
    headers << sheet.headerRows;
  }
  EXPECT_EQ(names, (QStringList{"PASH", "Bilanci", "Rrjedha e parase", "Ekuiteti", "Bilanci vertetues", "CD"}));
  // The fifth sheet, the trial balance, has a second header row for its debit and credit captions.
  // That is why its data starts at row index 2.
  EXPECT_EQ(headers, (QList<int>{1, 1, 1, 1, 2, 1}));
  EXPECT_EQ(statementsWorkbookName(year), "Pasqyrat-2024-01-01-2024-12-31");
  // The width keys count columns from 1, whereas the row and cell indexes used below count from 0.
  EXPECT_EQ(sheets[0].colWidths, (QMap<int, double>{{1, 52}, {2, 16}, {3, 16}}));

  const XlsxSheet& income = sheets[0];
  EXPECT_EQ(income.rows[0], (QVariantList{"Example · Income statement", QString::fromUtf8("01.01.2024 – 31.12.2024"),
                                          QString::fromUtf8("01.01.2023 – 31.12.2023")}));
  // A detail of 0 now and 25 before is written, indented; the empty ones are not.
  EXPECT_TRUE(income.rows.contains(QVariantList{"    Rent", 0.0, 25.0}));
  EXPECT_FALSE(income.rows.contains(QVariantList{"    Revenue from sales and services", 0.0, 0.0}));
  // The closing row holds a single cell and no amounts, so code that walks the rows must not
  // assume three cells in each.
  EXPECT_EQ(income.rows.last().size(), 1);
  // A balance sheet states a position on a day, so its columns are headed by the closing dates and
  // not by ranges as on the income sheet.
  EXPECT_EQ(sheets[1].rows[0].mid(1), (QVariantList{"31.12.2024", "31.12.2023"}));

  // The liability's credit of 150 stands in the third column alone.
  const XlsxSheet& trial = sheets[4];
  EXPECT_EQ(trial.rows[1], (QVariantList{"Account", "Debi", "Kredi"}));
  bool found = false;
  for (const QVariantList& row : trial.rows)
    if (row[0].toString().startsWith("2000 ")) {
      found = true;
      // The debit cell has to be an invalid QVariant, not 0.0, so that the side without a balance
      // stays empty.
      EXPECT_FALSE(row[1].isValid());
      EXPECT_EQ(row[2], QVariant(150.0));
    }
  EXPECT_TRUE(found);

  // An empty period: totals, subtotals and headings alone; a bare trial balance.
  const QList<XlsxSheet> empty = statementsWorkbook(l10n, Balances(), FinancialStatements::all(Balances(), year), "", year);
  EXPECT_EQ(empty[0].rows[0][0], QString::fromUtf8(" · Income statement"));
  // Only the two header rows remain when no account has a balance.
  EXPECT_EQ(empty[4].rows.size(), 2);
  // Taking size - 2 rows from index 1 skips the header and the closing row. The four leading
  // spaces mark a detail, and none may be left when every amount is zero.
  for (const QVariantList& row : empty[1].rows.mid(1, empty[1].rows.size() - 2))
    EXPECT_FALSE(row[0].toString().startsWith("    ")) << row[0].toString().toStdString();
}

// Lines posted to a code the chart lacks (5110) and to a heading's code (5):
// each has its row, in code order, named from the chart where it is there;
// the sheet's and the printed table's columns add up to the same.
TEST(StatementsWorkbook, TheTrialBalanceListsEveryCodeWithABalanceAndBalances) {
  const AppL10nSq l10n;
  const Period year = Period::ofYear(2025);
  // Account 1000 nets to 100.5 - 40 - 2.25 = 58.25 on the debit side. The debit column is then
  // 58.25 + 2.25 + 40 = 100.5, equal to the single credit.
  const Balances balances({move({2025, 3, 1}, "1000", "7000", 100.5), move({2025, 3, 2}, "5110", "1000", 40),
                           move({2025, 3, 3}, "5", "1000", 2.25)});
  const QVariant none;
  // Codes sort as text, not as numbers: "5" comes after "1000" and before "5110".
  const QList<QVariantList> expected{
      {"1000 Arka", 58.25, none},
      {QString::fromUtf8("5 Shpenzimet"), 2.25, none},
      {"5110", 40.0, none},
      {QString::fromUtf8("7000 Të hyrat nga shitja e mallit"), none, 100.5},
  };
  const XlsxSheet trial = statementsWorkbook(l10n, balances, FinancialStatements::all(balances, year), "", year)[4];
  EXPECT_EQ(trial.rows.mid(2), expected);

  const ReportTable printed = trialBalanceTable(l10n, trialBalanceRows(balances, year.to), year.to);
  EXPECT_EQ(printed.title, QString::fromUtf8("Bilanci vërtetues"));
  EXPECT_EQ(printed.subtitle, "31.12.2025");
  EXPECT_EQ(printed.rows, expected);
  EXPECT_EQ(printed.totals, (QVariantList{"Gjithsej", 100.5, 100.5}));
}

TEST(StatementViews, PrintRowsAndTheCompletenessHint) {
  const AppL10nSq l10n;
  const QList<StatementLine> lines{{"bsNonCurrentAssets", 0, 0, StatementLine::subtotal},
                                   {"bsPpe", 0, 0, StatementLine::detail},
                                   {"bsCash", 5, 0, StatementLine::detail},
                                   {"bsAssetsTotal", 5, 0, StatementLine::total}};
  // Four lines give three rows: the zero detail bsPpe is dropped, while the zero subtotal stays.
  // The same subtotal gets level 3 with "bs" and level 1 with "is", so the level depends on the
  // statement as well as on the line.
  const QList<StatementPrintRow> rows = builtInRows(l10n, lines, "bs");
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0].level, 3);
  EXPECT_EQ(builtInRows(l10n, lines, "is")[0].level, 1);

  // The form is filled from no lines at all, so "nowhere" cannot be found. Such a row is still
  // printed, with zero amounts, instead of being left out.
  const StatementForm form{.rows = {{.type = FormRowType::space}, {.type = FormRowType::line, .source = "nowhere"}}};
  const QList<StatementPrintRow> printed = formRows(form, {});
  EXPECT_EQ(printed[0].level, 4);
  EXPECT_EQ(printed[1], (StatementPrintRow{"", 0, 0, 2}));

  // 10 empty details of 19 lines are not complete; 9 are.
  QList<StatementLine> nineteen;
  // With 19 lines the two cases fall on either side of half, 9.5: ten empty details raise the
  // hint, and filling in one of them clears it.
  for (int i = 0; i < 19; ++i) nineteen.append({QString::number(i), i < 10 ? 0.0 : 1.0, 0, StatementLine::detail});
  EXPECT_TRUE(statementIncomplete(nineteen));
  nineteen[0].current = 1;
  EXPECT_FALSE(statementIncomplete(nineteen));
}

// One exempt line of quantity 1 makes the gross amount equal to the price, so expected totals can
// be read straight from the calls. A negative price makes a credit note while the kind stays sale.
Invoice invoice(const char* id, InvoiceStatus status, QDate due, double price) {
  Invoice made;
  made.id = id;
  made.number = id;
  made.partnerName = "Drita";
  made.kind = InvoiceKind::sale;
  made.status = status;
  made.dueDate = due;
  made.lines.push_back(InvoiceLine{.itemId = "i", .quantity = 1, .unitPrice = price, .vatRate = VatRate::exempt});
  return made;
}

// Pays the full gross amount, which leaves nothing open. The invoice is taken by value, so the
// caller's own is not changed.
Invoice paid(Invoice made) {
  made.payments = {Payment{.amount = made.gross()}};
  return made;
}

TEST(StatementViews, OpenItemsListWhatIsOwedAndTheirTotalTakesInCreditNotes) {
  const AppL10nEn l10n;
  const QDate today(2025, 5, 15);
  std::unique_ptr<QWidget> view(openItemsView(l10n,
                                              {invoice("F1", InvoiceStatus::issued, today.addDays(-1), 100),
                                               invoice("F2", InvoiceStatus::issued, today, 40),
                                               paid(invoice("F3", InvoiceStatus::paid, today, 70)),
                                               invoice("F4", InvoiceStatus::draft, today, 70),
                                               invoice("CN", InvoiceStatus::issued, today, -30)},
                                              today));
  QWidget* receivables = view->findChild<QWidget*>("openReceivables");
  QList<bool> overdue;
  for (QLabel* due : receivables->findChildren<QLabel*>("openItemDue")) overdue << due->property("overdue").toBool();
  // Two entries for five invoices: F1 was due yesterday and is overdue, F2 is due today and is not
  // yet. The paid F3, the draft F4 and the credit note get no due label.
  EXPECT_EQ(overdue, (QList<bool>{true, false}));
  QStringList totals;
  for (QLabel* label : receivables->findChild<QWidget*>("openItemsTotal")->findChildren<QLabel*>()) totals << label->text();
  // 100 + 40 - 30 = 110. The credit note lowers the total although it is not listed, and counting
  // either invoice of 70 would give 180.
  EXPECT_TRUE(totals.contains(formatMoney(110))) << totals.join(" | ").toStdString();
}

}  // namespace
}  // namespace vt
