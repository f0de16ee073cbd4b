/*
 * Checks the text and layout helpers behind the PDF reports as pure functions, without rendering a
 * page: how a cell value becomes text, how column weights become integers and how a company's
 * identity line is put together.
 */
#include "features/reports/presentation/table_pdf.h"

#include <gtest/gtest.h>

#include "features/reports/presentation/pdf_heading.h"
#include "features/reports/presentation/statements_pdf.h"
#include "platform/utils/money_format.h"

namespace vt {
namespace {

TEST(TablePdf, CellTextsByColumnKind) {
  struct Case {
    QVariant value;
    ColumnKind kind;
    QString text;
  };
  // Negative zero has its own case because it compares equal to 0.0 yet can be formatted with a
  // minus sign. An invalid value gives empty text, whereas a zero amount gives a dash.
  const std::vector<Case> cases{
      {QVariant(), ColumnKind::money, ""},
      {QDate(2025, 3, 5), ColumnKind::date, "05.03.2025"},
      {0.0, ColumnKind::money, "–"},
      {-0.0, ColumnKind::money, "–"},
      {12.5, ColumnKind::money, formatMoney(12.5)},
      {3.0, ColumnKind::number, "3"},
      {3.25, ColumnKind::number, formatNumber(3.25, 2)},
      {qlonglong(7), ColumnKind::number, "7"},
      {QStringLiteral("Faturë"), ColumnKind::text, "Faturë"},
  };
  for (const Case& c : cases) EXPECT_EQ(TablePdf::cellText(c.value, c.kind), c.text) << c.value.toString().toStdString();
  EXPECT_EQ(StatementsPdf::amountText(-0.0), "–");
  EXPECT_EQ(StatementsPdf::amountText(-80), formatMoney(-80));
}

TEST(TablePdf, ColumnsShareTheWidthByTheirWeights) {
  // Given weights are multiplied by ten and rounded, so 18 becomes 180 and 8.25 becomes 82.5, then
  // 83. Columns without a weight take a default for their kind.
  EXPECT_EQ(TablePdf::flexes({{"A", ColumnKind::text, 18}, {"B", ColumnKind::money, {}}, {"C", ColumnKind::date, {}},
                              {"D", ColumnKind::number, 8.25}}),
            (QList<int>{180, 130, 240, 83}));
}

TEST(TablePdf, IdentityLineTakesWhatIsThere) {
  struct Case {
    Company company;
    QString line;
  };
  // Absent parts take their separator with them: a lone city has no leading dot or comma.
  const std::vector<Case> cases{
      {Company{}, ""},
      {Company{.city = "Prizren"}, "Prizren"},
      {Company{.nui = "810000001", .vatNumber = "330000001", .address = "Rr. Dardania 4", .city = "Prizren"},
       "NUI 810000001 · TVSH 330000001 · Rr. Dardania 4, Prizren"},
      {Company{.fiscalNumber = "600000001", .address = "Rr. Dardania 4"}, "NF 600000001 · Rr. Dardania 4"},
  };
  for (const Case& c : cases) EXPECT_EQ(report_pdf::identityLine(c.company), c.line);
}

}  // namespace
}  // namespace vt
