/*
 * Checks which employees the table shows for a search text and an employment type, and how the
 * editor reads whole numbers from its text fields. The search cases share one list of three
 * employees and compare names in order, so a changed order fails as well as a wrong match.
 */
#include "features/payroll/presentation/employees_table.h"

#include <gtest/gtest.h>

#include "features/payroll/presentation/employee_editor.h"

namespace vt {

namespace {

QStringList names(const QList<Employee>& employees) {
  QStringList result;
  for (const Employee& e : employees) result << e.name;
  return result;
}

}  // namespace

TEST(EmployeesTable, SearchesNamePositionAndPersonalNumberWithinAKind) {
  const QList<Employee> all{
      {.id = "1", .name = "Drita Krasniqi", .personalNumber = "1234AB", .position = "Shitëse"},
      {.id = "2", .name = "Arben Gashi", .personalNumber = "5678", .position = "Menaxher",
       .employmentType = EmploymentType::partTime},
      {.id = "3", .name = "Besa", .position = "Praktikante shitjesh", .employmentType = EmploymentType::intern},
  };
  struct Case {
    QString query;
    std::optional<EmploymentType> kind;
    QStringList shown;
  };
  // Spaces around the query and its case do not matter for names and positions: "  KRAS " finds
  // the first employee. A match may start anywhere, as "67" does in 5678, and an empty query
  // leaves the filtering to the kind.
  const Case cases[] = {
      {"", std::nullopt, {"Drita Krasniqi", "Arben Gashi", "Besa"}},
      {"  KRAS ", std::nullopt, {"Drita Krasniqi"}},
      {"shit", std::nullopt, {"Drita Krasniqi", "Besa"}},
      {"67", std::nullopt, {"Arben Gashi"}},
      // The query is lower-cased, the personal number is not.
      {"ab", std::nullopt, {}},
      {"shit", EmploymentType::intern, {"Besa"}},
      {"", EmploymentType::fullTime, {"Drita Krasniqi"}},
      {"nobody", std::nullopt, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(names(employeesShown(all, c.query, c.kind)), c.shown) << c.query.toStdString();
}

TEST(EmployeesTable, WholeNumberFieldsFallBackWhenTheyHoldNone) {
  EXPECT_EQ(intOf(" 37 ", 40), 37);
  // A fraction is not cut to 7: text that is not a whole number gives the fallback.
  EXPECT_EQ(intOf("7.5", 40), 40);
  EXPECT_EQ(intOf("", 30), 30);
  EXPECT_EQ(intOf("njëzet", 20), 20);
}

}  // namespace vt
