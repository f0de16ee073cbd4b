#include "ui/weighted_table.h"

#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "platform/async/wait_for.h"
#include "platform/preferences/preferences_service.h"
#include "support/temporary_preferences.h"

namespace vt {
namespace {

void settle() {
  for (int i = 0; i < 5; ++i) drainEvents();
}

// Every row added to a shown table, at once or later, is shown whole in
// height: the table grows with its rows, also when it scrolls sideways.
TEST(WeightedTableTest, RowsAddedToAShownTableAreShownWholeInHeight) {
  test::TemporaryPreferences preferences;
  ProviderContainer container{{sharedPreferencesProvider.overrideWithValue(preferences.store())}};
  struct Case {
    int leastWidth;
    int windowWidth;
  };
  for (const Case& c : {Case{0, 1000}, Case{760, 1000}, Case{760, 420}}) {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* table = new WeightedTable(container, QStringLiteral("things"), {2, 1}, AppIcon{0xe873}, nullptr,
                                    c.leastWidth);
    column->addWidget(table);
    column->addStretch(1);
    window.resize(c.windowWidth, 900);
    window.show();
    table->setHeadings({QStringLiteral("Name"), QStringLiteral("Total")});
    table->showCard();
    table->setListed(true);
    settle();

    auto addRows = [table](int count) {
      for (int i = 0; i < count; ++i) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("thingRow"));
        table->addRow(row, {textCell(QStringLiteral("Row %1").arg(i), TextRole::bodyMedium),
                            textCell(QStringLiteral("1,00"), TextRole::bodyMedium)});
      }
    };
    for (const int count : {3, 2}) {
      addRows(count);
      settle();
      const auto rows = table->findChildren<QWidget*>(QStringLiteral("thingRow"));
      for (QWidget* row : rows) {
        ASSERT_GT(row->height(), 0) << c.leastWidth << " " << c.windowWidth;
        EXPECT_EQ(row->visibleRegion().boundingRect().height(), row->height())
            << "least width " << c.leastWidth << ", window " << c.windowWidth << ", row at " << row->y()
            << ", table " << table->table()->height();
      }
    }
  }
}

}  // namespace
}  // namespace vt
