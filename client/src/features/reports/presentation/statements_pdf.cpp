/*
 * Turns one financial statement into the bytes of a PDF. The drawing code fills the body of a page
 * flow from top to bottom: company heading, title, column labels, then a block for each row, whose
 * level picks its look. Amount rows and the label row go through one helper, which keeps the two
 * amount columns aligned down the page. The asynchronous entry takes its arguments by value, so
 * they stay alive in the coroutine while the synchronous one works on references to them.
 */
#include "features/reports/presentation/statements_pdf.h"

#include "features/reports/presentation/pdf_heading.h"
#include "platform/utils/money_format.h"
#include "ui/document/page_flow.h"

namespace vt {
namespace {

using report_pdf::kDark;
using report_pdf::kGrey;
using report_pdf::style;

// Both amount cells have this fixed width and the caption takes what remains, so long captions do
// not shift the amounts.
constexpr qreal kAmountBox = 96;
constexpr qreal kGap = 12;

doc::BlockPtr amount(double value, bool strong = false) {
  return doc::text(StatementsPdf::amountText(value), style(9.5, kDark, strong, Qt::AlignRight));
}

doc::BlockPtr amountRow(doc::BlockPtr caption, doc::BlockPtr current, doc::BlockPtr previous) {
  return doc::row({{.block = std::move(caption), .flex = 1},
                   {.block = std::move(current), .fixed = kAmountBox},
                   {.block = std::move(previous), .fixed = kAmountBox}},
                  kGap);
}

}  // namespace

// The comparison with zero is exact: 0.004 goes to formatMoney and is not printed as a dash.
QString StatementsPdf::amountText(double value) { return value == 0 ? QStringLiteral("–") : formatMoney(value); }

QByteArray StatementsPdf::render(const Company& company, const QString& currentLabel, const QString& note,
                                 const QString& previousLabel, const QList<StatementPrintRow>& rows,
                                 const QString& title) {
  doc::requireDocumentFonts();
  doc::PageFlow flow;
  flow.pageSize = doc::kA4;
  flow.margins = QMarginsF(48, 44, 48, 40);
  flow.title = title;
  flow.footer = report_pdf::footer(note);
  std::vector<doc::BlockPtr>& body = flow.body;
  body.push_back(report_pdf::companyHeading(company, 13, 8.5));
  body.push_back(doc::space(18));
  doc::TextStyle titleStyle = style(12.5, kDark, true);
  titleStyle.letterSpacing = 0.4;
  body.push_back(doc::text(title.toUpper(), titleStyle));
  body.push_back(doc::space(10));
  // An empty block stands in for the caption, which puts the labels over the amounts they name.
  body.push_back(amountRow(doc::space(0), doc::text(currentLabel, style(8, kGrey, false, Qt::AlignRight)),
                           doc::text(previousLabel, style(8, kGrey, false, Qt::AlignRight))));
  body.push_back(doc::space(4));
  for (const StatementPrintRow& row : rows) {
    switch (row.level) {
      case 3: {
        doc::TextStyle heading = style(7.5, kGrey, true);
        heading.letterSpacing = 0.6;
        body.push_back(doc::inset(doc::text(row.caption.toUpper(), heading), QMarginsF(0, 10, 0, 3)));
        break;
      }
      case 4:
        body.push_back(doc::space(8));
        break;
      case 0:
      case 1:
        body.push_back(doc::column(
            {doc::rule(row.level == 0 ? 1.2 : 0.6, kDark),
             doc::inset(amountRow(doc::text(row.caption, style(9.5, kDark, true)), amount(row.current, true),
                                  amount(row.previous, true)),
                        QMarginsF(0, 5, 0, 5))}));
        break;
      default:
        // Level 2 and any number without a case of its own land here. The inset of 10 is on the
        // left side only, so details are indented while their amounts stay in the same columns as
        // the totals.
        body.push_back(doc::inset(
            amountRow(doc::text(row.caption, style(9.5, kDark)), amount(row.current), amount(row.previous)),
            QMarginsF(10, 3, 0, 3)));
        break;
    }
  }
  return doc::writePdf(flow);
}

Future<QByteArray> StatementsPdf::build(Company company, QString currentLabel, QString note, QString previousLabel,
                                        QList<StatementPrintRow> rows, QString title) {
  co_return render(company, currentLabel, note, previousLabel, rows, title);
}

}  // namespace vt
