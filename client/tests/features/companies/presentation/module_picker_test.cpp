/*
 * Pins the rules for choosing a company's modules, first on the plain functions of module_picking
 * and then on a ModulePicker clicked like a user would. The picker starts from the set given to
 * setSelected and reports each accepted tap through its callback.
 */
#include "features/companies/module_picker.h"

#include <QTest>

#include "support/screen_fixture.h"
#include "ui/app_card.h"

namespace vt {
namespace {

using M = CompanyModule;

// toggled gives nullopt, not an empty set, when the tap would take away the last module.
TEST(ModulePicking, TheLastModuleStaysAndANewOneGoesLast) {
  struct Case {
    const char* what;
    CompanyModuleSet selected;
    M tapped;
    std::optional<CompanyModuleSet> result;
  };
  const Case cases[] = {
      {"the only module", {M::accounting}, M::accounting, std::nullopt},
      {"adding", {M::accounting}, M::pos, CompanyModuleSet{M::accounting, M::pos}},
      {"removing", {M::accounting, M::pos}, M::accounting, CompanyModuleSet{M::pos}},
      {"adding back goes last", {M::pos}, M::accounting, CompanyModuleSet{M::pos, M::accounting}},
  };
  for (const Case& each : cases) EXPECT_EQ(module_picking::toggled(each.selected, each.tapped), each.result) << each.what;
}

TEST(ModulePicking, ColumnsFollowTheWidth) {
  // 720 and 440 are the first widths with three and two columns; one less drops a column, and even
  // width 0 keeps one.
  const std::pair<int, int> cases[] = {{720, 3}, {719, 2}, {440, 2}, {439, 1}, {0, 1}};
  for (const auto& [width, columns] : cases) EXPECT_EQ(module_picking::columnsFor(width), columns) << width;
}

class ModulePickerTest : public test::ScreenTest {};

TEST_F(ModulePickerTest, ATapReportsTheNewSetButNeverAnEmptyOne) {
  start({});
  ModulePicker picker(*container);
  picker.setSelected({M::accounting});
  picker.resize(719, 400);
  picker.show();
  settle();
  EXPECT_EQ(picker.columns(), 2);
  int calls = 0;
  CompanyModuleSet reported;
  picker.setOnChanged([&](const CompanyModuleSet& set) {
    ++calls;
    reported = set;
  });
  QTest::mouseClick(picker.findChild<AppCard*>("module:accounting"), Qt::LeftButton);
  // Accounting is the only module chosen, so the tap is ignored without a report.
  EXPECT_EQ(calls, 0);
  QTest::mouseClick(picker.findChild<AppCard*>("module:pos"), Qt::LeftButton);
  EXPECT_EQ(reported, CompanyModuleSet({M::accounting, M::pos}));
  // The card is marked without another setSelected: the picker takes over the new set itself.
  EXPECT_TRUE(picker.findChild<AppCard*>("module:pos")->property("selected").toBool());
}

}  // namespace
}  // namespace vt
