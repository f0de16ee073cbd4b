/*
 * Converts the (key, level) list of a built-in statement into a form in one pass, with one row
 * appended for each pair. Totals refer to other rows by index, so the loop records where each key
 * landed, and a total finds its parts only among the rows before it. The heading level is tested
 * first, then the key tables, then the detail level; a key that none of them settles becomes a
 * total of its section.
 */
#include "features/reports/domain/form_from_built_in.h"

#include <QHash>
#include <QSet>
#include <algorithm>

#include "features/reports/domain/statement_caption.h"
#include "features/reports/domain/statement_line.h"
#include "platform/utils/id.h"

namespace vt {
namespace {

// What each total of the built-in statements adds up, as the statements
// compute it.
const QHash<QString, QStringList>& compositions() {
  // A part may itself be a total: isProfitBeforeTax points at the isOperatingProfit row and does
  // not repeat its details. No signs are kept here, since a subtracted row carries its own flag.
  // isOpexTotal is listed although its row becomes a line, because isOperatingProfit needs its
  // parts.
  static const QHash<QString, QStringList> table{
      {"isRevenueTotal", {"isSales", "isOtherIncome"}},
      {"isGrossProfit", {"isRevenueTotal", "isCostOfSales"}},
      {"isOpexTotal",
       {"isStaff", "isMaterials", "isRent", "isUtilities", "isTransport", "isProfessional", "isDepreciation",
        "isOtherExpenses"}},
      {"isOperatingProfit", {"isGrossProfit", "isOpexTotal"}},
      {"isProfitBeforeTax", {"isOperatingProfit", "isFinanceCosts"}},
      {"isProfitForPeriod", {"isProfitBeforeTax", "isIncomeTax"}},
      {"bsPpeNet", {"bsPpe", "bsAccumulatedDepreciation"}},
      {"bsNonCurrentTotal", {"bsPpeNet", "bsIntangibles"}},
      {"bsCurrentTotal", {"bsInventory", "bsReceivables", "bsPrepayments", "bsCash", "bsOtherCurrent"}},
      {"bsAssetsTotal", {"bsNonCurrentTotal", "bsCurrentTotal"}},
      {"bsEquityTotal", {"bsShareCapital", "bsRetainedEarnings", "bsResult"}},
      {"bsNonCurrentLiabTotal", {"bsLoans"}},
      {"bsCurrentLiabTotal",
       {"bsPayables", "bsVatPayable", "bsStaffPayable", "bsTaxesPayable", "bsOtherLiabilities"}},
      {"bsEquityLiabTotal", {"bsEquityTotal", "bsNonCurrentLiabTotal", "bsCurrentLiabTotal"}},
      {"cfOperating",
       {"cfProfitBeforeTax", "cfDepreciation", "cfReceivables", "cfInventory", "cfPrepayments", "cfPayables",
        "cfTaxesPayable"}},
      {"cfInvesting", {"cfCapex"}},
      {"cfFinancing", {"cfLoans", "cfCapital"}},
      {"cfNetChange", {"cfOperating", "cfInvesting", "cfFinancing"}},
      {"eqClosing", {"eqOpening", "eqContributions", "eqResult", "eqDividends"}},
  };
  return table;
}

// The lines the income statement shows as amounts and takes away.
const QSet<QString>& subtractedLines() {
  static const QSet<QString> keys{"isCostOfSales", "isStaff",          "isMaterials",     "isRent",
                                  "isUtilities",   "isTransport",      "isProfessional",  "isDepreciation",
                                  "isOtherExpenses", "isFinanceCosts", "isIncomeTax"};
  return keys;
}

// Totals made only of lines the statement takes away. The form's total of
// such lines would be their sum taken away, the statement's sign turned, so
// the form shows the statement's own figure (a line of its key), and a total
// that takes it away adds the subtracted lines themselves.
const QSet<QString>& takenAwayTotals() {
  static const QSet<QString> keys{"isOpexTotal"};
  return keys;
}

// Leaves sumOf and subtract at their defaults for the caller to set. Only line rows are given a
// source key.
FormRow rowOf(FormRowType type, const QString& caption, const QString& source = {}) {
  return FormRow{.type = type, .caption = caption, .source = source};
}

}  // namespace

const QStringList& balanceSheetHeadingKeys() {
  static const QStringList keys{"bsNonCurrentAssets", "bsCurrentAssets", "bsEquity", "bsNonCurrentLiabilities",
                                "bsCurrentLiabilities"};
  return keys;
}

StatementForm formFromBuiltIn(const AppL10n& l10n, const QString& base, const QList<QPair<QString, int>>& lines,
                              const QString& name) {
  QList<FormRow> rows;
  QHash<QString, int> positionOf;  // the row each statement key became
  int sectionStart = 0;
  for (const auto& [key, level] : lines) {
    // The row gets the text in the language of l10n at this moment, not the key, so the language
    // is settled when the form is made.
    const QString caption = statementCaption(l10n, key);
    if (level == kFormHeadingLevel) {
      rows.append(rowOf(FormRowType::section, caption));
      // Index of the first row below the heading, where a total without a composition starts
      // collecting.
      sectionStart = int(rows.size());
    } else if (takenAwayTotals().contains(key)) {
      // Tested before compositions(), which also holds isOpexTotal and would turn it into a
      // subtotal.
      rows.append(rowOf(FormRowType::line, caption, key));
    } else if (const auto parts = compositions().constFind(key); parts != compositions().constEnd()) {
      FormRow total = rowOf(FormRowType::subtotal, caption);
      for (const QString& part : *parts) {
        // Swaps a taken-away total for its parts. In a full income statement isGrossProfit is row
        // 4, the expenses rows 5 to 12 and isOpexTotal row 13, so isOperatingProfit sums rows 4 to
        // 12 and skips 13.
        const QStringList taken =
            takenAwayTotals().contains(part) ? compositions().value(part) : QStringList{part};
        for (const QString& each : taken)
          if (positionOf.contains(each)) total.sumOf.append(positionOf.value(each));
      }
      // Puts the indexes in row order, whatever order the composition names its parts in.
      std::sort(total.sumOf.begin(), total.sumOf.end());
      rows.append(total);
    } else if (level == StatementLine::detail || key == QStringLiteral("eqOpening") ||
               key == QStringLiteral("cfClosingCash") || key == QStringLiteral("cfOpeningCash")) {
      // The three named keys become lines whatever their level, as no rows of the form add up to
      // them.
      FormRow line = rowOf(FormRowType::line, caption, key);
      line.subtract = subtractedLines().contains(key);
      rows.append(line);
    } else {
      FormRow total = rowOf(FormRowType::subtotal, caption);
      // Takes line rows only, so that a subtotal in the same section is not counted on top of its
      // own lines.
      for (int position = sectionStart; position < rows.size(); ++position)
        if (rows[position].type == FormRowType::line) total.sumOf.append(position);
      rows.append(total);
    }
    // Each branch appended exactly one row, so the last index belongs to this key. A repeated key
    // would point at its latest row.
    positionOf.insert(key, int(rows.size()) - 1);
  }
  return StatementForm{.id = newId(), .base = base, .name = name, .rows = rows};
}

}  // namespace vt
