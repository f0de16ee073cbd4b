/*
 * Writes the sheets of the statements workbook into a sink, one after another. The four statements
 * share one helper that differs only in lines, titles and column labels; the trial balance is
 * written row by row from the balances, and the tax summary is handed over as a finished sheet. A
 * row names no sheet, so a sheet must be begun before its rows are added and all of them must
 * follow before the next one begins. The variant that returns a list runs the same writer into a
 * collecting sink, so both give the same content.
 */
#include "features/reports/presentation/statements_workbook.h"

#include "features/reports/domain/statement_caption.h"
#include "features/reports/presentation/statement_views.h"
#include "features/reports/statements_texts.h"
#include "platform/l10n/inline_text.h"
#include "platform/utils/date_format.h"

namespace vt {
namespace texts = statements_texts;
namespace {

QString rangeText(const Period& period) { return formatDate(period.from) + QStringLiteral(" – ") + formatDate(period.to); }

// Writes a title row that doubles as the column header, the lines, and the standard note as the
// last row. The amounts go in as numbers, not as formatted text.
void statementSheet(XlsxSheetSink& out, const AppL10n& l10n, const QString& name, const QList<StatementLine>& lines,
                    const QString& title, const QString& current, const QString& previous) {
  out.beginSheet({.name = name, .headerRows = 1, .colWidths = {{1, 52}, {2, 16}, {3, 16}}});
  out.addRow({title, current, previous});
  for (const StatementLine& line : lines) {
    // Leaves out a detail only when both columns are exactly zero: 0 now and 50 before keeps its
    // row. Lines of other levels stay even at zero, so headings and sums are not lost.
    if (line.level == StatementLine::detail && line.current == 0.0 && line.previous == 0.0) continue;
    const QString indent = line.level == StatementLine::detail ? QStringLiteral("    ") : QString();
    out.addRow({indent + statementCaption(l10n, line.key), line.current, line.previous});
  }
  out.addRow({texts::standardNote.in(l10n)});
}

}  // namespace

// The dates are in ISO form, so names of different periods sort by start date and contain no
// characters that a file name forbids.
QString statementsWorkbookName(const Period& period) {
  return QStringLiteral("Pasqyrat-") + isoDate(period.from) + QLatin1Char('-') + isoDate(period.to);
}

QList<XlsxSheet> statementsWorkbook(const AppL10n& l10n, const Balances& balances, const FinancialStatements::All& all,
                                    const QString& companyName, const Period& period) {
  XlsxSheets held;
  writeStatementsWorkbook(held, l10n, balances, all, companyName, period);
  return held.sheets;
}

void writeStatementsWorkbook(XlsxSheetSink& out, const AppL10n& l10n, const Balances& balances,
                             const FinancialStatements::All& all, const QString& companyName, const Period& period) {
  const QString range = rangeText(period);
  const QString before = rangeText(period.previous());
  const QString prefix = companyName + QStringLiteral(" · ");
  statementSheet(out, l10n, QStringLiteral("PASH"), all.income, prefix + texts::incomeStatement.in(l10n), range,
                 before);
  // The position is a state on a day, so its columns carry single dates, the period's last day and
  // the day before the period, where the other three statements carry ranges.
  statementSheet(out, l10n, QStringLiteral("Bilanci"), all.balance, prefix + texts::financialPosition.in(l10n),
                 formatDate(period.to), formatDate(period.dayBefore()));
  statementSheet(out, l10n, QStringLiteral("Rrjedha e parase"), all.cashFlow, prefix + texts::cashFlow.in(l10n),
                 range, before);
  statementSheet(out, l10n, QStringLiteral("Ekuiteti"), all.equity, prefix + texts::equityChanges.in(l10n), range,
                 before);
  // Two header rows: the title with its date, then the column labels.
  out.beginSheet({.name = QStringLiteral("Bilanci vertetues"), .headerRows = 2,
                  .colWidths = {{1, 44}, {2, 16}, {3, 16}}});
  out.addRow({texts::trialBalance.in(l10n), formatDate(period.to), QString()});
  out.addRow({texts::account.in(l10n),
              QStringLiteral("Debi"), QStringLiteral("Kredi")});
  // A side that is not above zero gets an empty cell instead of 0: a debit of 120 with a credit of
  // 0 writes 120 and a blank.
  for (const TrialRow& row : trialBalanceRows(balances, period.to)) {
    out.addRow({row.account(), row.debit > 0 ? QVariant(row.debit) : QVariant(),
                row.credit > 0 ? QVariant(row.credit) : QVariant()});
  }
  const CorporateTaxSummary& tax = all.tax;
  // This sheet gets its rows before it is begun, because beginSheet receives it whole and no
  // addRow follows. The year in its title comes from the tax summary, not from the period.
  XlsxSheet cd{.name = QStringLiteral("CD"), .headerRows = 1, .colWidths = {{1, 60}, {2, 16}}};
  cd.rows = {
      {tr3(l10n, QStringLiteral("Annual corporate income tax declaration (CD) · "),
           QStringLiteral("Deklarata vjetore e tatimit në fitim (CD) · "),
           QString::fromUtf8("Godišnja prijava poreza na dobit (CD) · ")) +
           QString::number(tax.year),
       QVariant()},
      {tr3(l10n, "Gross income", "Të hyrat bruto", "Bruto prihod"), tax.revenue},
      {tr3(l10n, "Deductible expenses", "Shpenzimet e zbritshme", "Priznati rashodi"), tax.expenses},
      {tr3(l10n, "Taxable profit (loss)", "Fitimi (humbja) e tatueshme", "Oporeziva dobit (gubitak)"), tax.profit},
      {tr3(l10n, "Tax at 10 %", "Tatimi 10 %", "Porez 10 %"), tax.tax},
      {tr3(l10n, "Advances paid during the year (QL)", "Paradhëniet e paguara gjatë vitit (QL)",
           QString::fromUtf8("Plaćene akontacije tokom godine (QL)")),
       tax.paid},
      {tr3(l10n, "Balance due with the declaration", "Për pagesë me deklaratën", "Za uplatu uz prijavu"),
       tax.balanceDue()},
      {tr3(l10n, "Quarterly advance for next year (QL, by the 15th after each quarter)",
           "Paradhënia tremujore për vitin e ardhshëm (QL, deri më 15 pas çdo tremujori)",
           "Kvartalna akontacija za sledeću godinu (QL, do 15. posle svakog kvartala)"),
       tax.quarterly},
  };
  out.beginSheet(cd);
}

}  // namespace vt
