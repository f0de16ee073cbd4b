/*
 * Prints a generic report table, whatever its columns, as PDF bytes. Column weights and alignments
 * are worked out once and then used for the header, the rows and the totals, which is what keeps
 * them in line. Cell values become text by their stored type first and by the column's kind
 * second. The asynchronous entry owns copies of its arguments and runs the synchronous one.
 */
#include "features/reports/presentation/table_pdf.h"

#include <cmath>

#include "features/reports/presentation/pdf_heading.h"
#include "platform/utils/money_format.h"
#include "ui/document/page_flow.h"

namespace vt {
namespace {

using report_pdf::style;

// A4 in points with the long side across.
const QSizeF kLandscape{841.89, 595.28};

}  // namespace

// The results are relative weights, not lengths: a numeric column without a width gives 130 and a
// text column 240, while a set width of 1.25 gives 12.5 and rounds to 13.
QList<int> TablePdf::flexes(const QList<ReportColumn>& columns) {
  QList<int> out;
  for (const ReportColumn& column : columns) {
    const double weight = column.width ? *column.width : (column.isNumeric() ? 13 : 24);
    out << static_cast<int>(std::lround(weight * 10));
  }
  return out;
}

// The column's kind matters only for floating-point values. Integers and strings print as QVariant
// converts them, and an invalid or null value gives an empty cell, which differs from the dash of
// a zero amount.
QString TablePdf::cellText(const QVariant& value, ColumnKind kind) {
  if (!value.isValid() || value.isNull()) return {};
  if (value.typeId() == QMetaType::QDate) return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
  if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
    const double number = value.toDouble();
    if (kind == ColumnKind::money) return number == 0 ? QStringLiteral("–") : formatMoney(number);
    // 3.0 equals its truncated value and prints without decimals; 3.5 does not and gets two.
    return formatNumber(number, number == std::trunc(number) ? 0 : 2);
  }
  return value.toString();
}

QByteArray TablePdf::render(const ReportTable& table, const Company& company, const QString& note) {
  doc::requireDocumentFonts();
  doc::PageFlow flow;
  flow.pageSize = table.columns.size() >= 7 ? kLandscape : doc::kA4;
  flow.margins = QMarginsF(40, 40, 40, 36);
  flow.title = table.title;
  flow.footer = report_pdf::footer(note);

  std::vector<double> widths;
  std::vector<bool> right;
  for (int flex : flexes(table.columns)) widths.push_back(flex);
  for (const ReportColumn& column : table.columns) right.push_back(column.isNumeric());
  const QMarginsF padding(3, 3, 3, 3);
  // Gives exactly one text per column whatever the row's length: with four columns, a row of three
  // values gets an empty fourth cell and a fifth value is ignored.
  const auto cells = [&](const QVariantList& values) {
    QStringList texts;
    for (qsizetype i = 0; i < table.columns.size(); ++i)
      texts << cellText(i < values.size() ? values[i] : QVariant(), table.columns[i].kind);
    return texts;
  };

  std::vector<doc::BlockPtr>& body = flow.body;
  // At most seven blocks join the rows (heading, title, subtitle, two spaces, header and totals),
  // so the vector need not grow.
  body.reserve(static_cast<std::size_t>(table.rows.size()) + 8);
  body.push_back(report_pdf::companyHeading(company, 12, 8));
  body.push_back(doc::space(14));
  doc::TextStyle titleStyle = style(12, report_pdf::kDark, true);
  titleStyle.letterSpacing = 0.4;
  body.push_back(doc::text(table.title.toUpper(), titleStyle));
  if (!table.subtitle.isEmpty()) body.push_back(doc::text(table.subtitle, style(8.5, report_pdf::kGrey)));
  body.push_back(doc::space(8));

  QStringList labels;
  for (const ReportColumn& column : table.columns) labels << column.label;
  body.push_back(report_pdf::shaded(
      doc::tableRow(labels, widths, right,
                    {.text = style(7.5, report_pdf::kGrey, true), .padding = padding, .lineBelow = 0.8,
                     .lineColor = report_pdf::kRule}),
      report_pdf::kHeaderFill));
  const doc::TableRowStyle rowStyle{.text = style(8.5, report_pdf::kDark), .padding = padding, .lineBelow = 0.4,
                                    .lineColor = report_pdf::kRule};
  for (const QVariantList& row : table.rows) body.push_back(doc::tableRow(cells(row), widths, right, rowStyle));
  if (table.totals) {
    body.push_back(doc::column(
        {doc::rule(1, report_pdf::kDark),
         doc::tableRow(cells(*table.totals), widths, right,
                       {.text = style(8.5, report_pdf::kDark, true), .padding = padding})}));
  }
  return doc::writePdf(flow);
}

Future<QByteArray> TablePdf::build(ReportTable table, Company company, QString note) {
  co_return render(table, company, note);
}

}  // namespace vt
