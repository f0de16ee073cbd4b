/*
 * Checks how a spreadsheet of employees, already split into headers and rows of text, becomes
 * employee records for one company. The parser finds its columns by header text, then reads each
 * row into either an item or a left-out entry that gives line, reason, column and original text.
 * Amounts, dates and yes/no answers are accepted in several spellings, but a value that could mean
 * two things is refused, not guessed. Without a usable name header the whole table is refused.
 */
#include "features/payroll/domain/employee_import.h"

#include <gtest/gtest.h>

namespace vt {

TEST(EmployeeImport, FindsColumnsByTheirHeadersInAnyOrder) {
  const ImportedTable table{
      {"IBAN", "Paga bruto (€)", "Nr. personal", "Emri dhe mbiemri", "Punëdhënës primar", "Data e fillimit",
       "Pozita"},
      {
          {"XK05 1212 0123 4567 8906", "1.250,50", "12-34/56 7", " Ana Krasniqi ", "JO", "5/3/24", "Shitëse"},
          {"", "1,250.50", "", "Bardh Berisha", "po", "2024-03-05", ""},
          {"", "1250.50 €", "", "Dea", "False", "", ""},
          {"", "-5", "", "Negative", "", "", ""},
          {"", "abc", "", "Letters", "", "", ""},
          {"", "800", "", "", "", "", ""},
          {"", "1.234", "", "Ambiguous", "", "", ""},
          {"", "1.500", "", "Thousands", "", "", ""},
          {"", "900", "", "Impossible day", "", "31.02.2024", ""},
          {"", "", "", "No salary", "", "", ""},
          {"", "700", "", "Month only", "", "mars 2024", ""},
      }};
  const EmployeeImport parsed = EmployeeImport::parse(table, QStringLiteral("c1"));
  // The checks below index the items, so a wrong count has to stop the test here.
  ASSERT_EQ(parsed.items.size(), 3);
  // Gross salaries are amounts under the rule every import follows; a start
  // date that is no day keeps the row out as a bad amount does. Each row
  // left out is named by its line and column.
  using R = LeftOutRow::Reason;
  // A single dot followed by three digits, as in "1.234", may be a thousands mark or a decimal
  // point, so it is reported as ambiguous. In "1.250,50" the second separator settles the
  // question. The original cell text is kept, so a user can find it in the sheet.
  EXPECT_EQ(parsed.leftOut, (QList<LeftOutRow>{{5, R::negative, "Paga bruto (€)", "-5"},
                                               {6, R::notANumber, "Paga bruto (€)", "abc"},
                                               {7, R::missing, "Emri dhe mbiemri", ""},
                                               {8, R::ambiguousNumber, "Paga bruto (€)", "1.234"},
                                               {9, R::ambiguousNumber, "Paga bruto (€)", "1.500"},
                                               {10, R::notADate, "Data e fillimit", "31.02.2024"},
                                               {11, R::missing, "Paga bruto (€)", ""},
                                               {12, R::notADate, "Data e fillimit", "mars 2024"}}));
  const Employee& ana = parsed.items[0];
  EXPECT_EQ(ana.name, QStringLiteral("Ana Krasniqi"));
  EXPECT_EQ(ana.companyId, QStringLiteral("c1"));
  // Spaces are dropped from the IBAN, and the personal number keeps just its digits: "12-34/56 7"
  // becomes 1234567.
  EXPECT_EQ(ana.iban, QStringLiteral("XK051212012345678906"));
  EXPECT_EQ(ana.personalNumber, QStringLiteral("1234567"));
  EXPECT_EQ(ana.position, QStringLiteral("Shitëse"));
  // "5/3/24" is read day first with a two-digit year, giving 5 March 2024; the next row reaches
  // the same day from ISO order.
  EXPECT_EQ(ana.startDate, QDate(2024, 3, 5));
  EXPECT_FALSE(ana.isPrimaryEmployer);
  // The sheet has no identifier column, so each employee gets a generated one. 36 characters is
  // the length of a UUID with hyphens and no braces.
  EXPECT_EQ(ana.id.size(), 36);
  EXPECT_TRUE(parsed.items[1].isPrimaryEmployer);
  EXPECT_EQ(parsed.items[1].startDate, QDate(2024, 3, 5));
  EXPECT_FALSE(parsed.items[2].isPrimaryEmployer);
  // An empty start date is allowed and stays unset, whereas one with unreadable text keeps its row
  // out.
  EXPECT_FALSE(parsed.items[2].startDate);
  for (const Employee& e : parsed.items) EXPECT_DOUBLE_EQ(e.grossSalary, 1250.5);
  EXPECT_NE(parsed.items[0].id, parsed.items[1].id);
}

TEST(EmployeeImport, TheFirstMatchingHeaderWinsAndShortBeginningsDoNot) {
  // "Bruto" and "Paga bruto" both match the salary. The column further left is taken, so the
  // result is 100 and not 200.
  const ImportedTable gross{{"Name", "x", "Bruto", "y", "z", "Paga bruto"}, {{"Ana", "", "100", "", "", "200"}}};
  EXPECT_DOUBLE_EQ(EmployeeImport::parse(gross, "c1").items.at(0).grossSalary, 100);
  const ImportedTable paga{{"Punetori", "Paga"}, {{"Ana", "300"}}};
  EXPECT_DOUBLE_EQ(EmployeeImport::parse(paga, "c1").items.at(0).grossSalary, 300);
  // "Pag" is too short to stand for "Paga", so no salary column is found and the row is left out.
  const ImportedTable pag{{"Punetori", "Pag"}, {{"Ana", "300"}}};
  EXPECT_EQ(EmployeeImport::parse(pag, "c1").leftOut.size(), 1);
}

// Without a name header nothing is read by position: the file is refused.
// A title line of two cells above the header is left out.
TEST(EmployeeImport, TheHeaderMustNameTheColumnsWhateverStandsAbove) {
  const ImportedTable unnamed{{"A", "B", "C", "D", "E", "F"},
                              {{"Ana", "123", "Shitëse", "600", "XK05", "01.02.2024"}}};
  const EmployeeImport refused = EmployeeImport::parse(unnamed, "c1");
  EXPECT_TRUE(refused.items.isEmpty());
  EXPECT_EQ(refused.leftOut, (QList<LeftOutRow>{{1, LeftOutRow::Reason::noColumns, "Emri", ""}}));
  // The title cells sit where headers normally do, and the real header is the first row. The
  // parser must look further down for it, and it doesn't report the title as a left-out row.
  const ImportedTable titled{{"Demo Trade SH.P.K.", "Data: 17.12.2026"},
                             {{"Emri", "Paga bruto", "Data e fillimit"}, {"Ana", "600", "01.02.2024"}}};
  const EmployeeImport parsed = EmployeeImport::parse(titled, "c1");
  ASSERT_EQ(parsed.items.size(), 1);
  EXPECT_EQ(parsed.items[0].name, QStringLiteral("Ana"));
  EXPECT_DOUBLE_EQ(parsed.items[0].grossSalary, 600);
  EXPECT_EQ(parsed.items[0].startDate, QDate(2024, 2, 1));
  EXPECT_TRUE(parsed.leftOut.isEmpty());
}

}  // namespace vt
