/*
 * Turns the reason an import gave for leaving out a row into one translated sentence, filling in
 * the row number and, where the reason needs them, the column header and the cell's text.
 */
#include "ui/left_out_rows.h"

#include "ui/table_texts.h"

namespace vt {

QString leftOutText(const LeftOutRow& row, const AppL10n& l10n) {
  namespace texts = table_texts;
  // Header and text are filled in by one call: in two, a header containing "%3" would have that
  // part replaced by the cell's text.
  const auto cell = [&](const InlineText& text) { return text.in(l10n).arg(row.row).arg(row.header, row.text); };
  switch (row.reason) {
    case LeftOutRow::Reason::missing:
      return texts::leftOutMissing.in(l10n).arg(row.row).arg(row.header);
    case LeftOutRow::Reason::notANumber:
      return cell(texts::unreadableCell);
    case LeftOutRow::Reason::ambiguousNumber:
      return cell(texts::ambiguousCell);
    case LeftOutRow::Reason::tooManyDecimals:
      return cell(texts::tooManyDecimals);
    case LeftOutRow::Reason::notADate:
      return cell(texts::notADate);
    case LeftOutRow::Reason::negative:
      return cell(texts::belowZero);
    case LeftOutRow::Reason::notPositive:
      return cell(texts::notAboveZero);
    case LeftOutRow::Reason::repeated:
      return texts::repeatedRow.in(l10n).arg(row.row).arg(row.text);
    case LeftOutRow::Reason::noAmount:
      return texts::noAmountRow.in(l10n).arg(row.row);
    case LeftOutRow::Reason::noColumns:
      return texts::noColumnsRow.in(l10n).arg(row.row).arg(row.header);
    // Leaves the switch for the sentence below it, which names only the row and also serves as the
    // function's final return.
    case LeftOutRow::Reason::misaligned:
      break;
  }
  return texts::misalignedRow.in(l10n).arg(row.row);
}

QStringList leftOutTexts(const QList<LeftOutRow>& rows, const AppL10n& l10n) {
  QStringList out;
  out.reserve(rows.size());
  for (const LeftOutRow& row : rows) out.append(leftOutText(row, l10n));
  return out;
}

}  // namespace vt
