/*
 * Drives the statement form editor through its own widgets, found by object name, and checks the
 * rows it hands back and what reaches the forms store. A click or typed text goes in, settle()
 * lets queued work finish, and the outcome is read from rows(), the labels or a watch on the
 * store. The tests about saving build a container for another user or language but put the
 * fixture's store in it, so the fixture's pointer sees what a save wrote.
 */
#include <gtest/gtest.h>

#include "features/reports/presentation/reports_screen_fixture.h"

namespace vt::test {
namespace {

using FormEditorTest = ReportsScreenTest;

TEST_F(FormEditorTest, ItsButtonsMoveAndDeleteRowsKeepingTheSubtotalsRows) {
  FormEditor editor(*container, "is", StatementForm{.id = "x", .base = "is", .name = "Mine"}, {"isSales", "isCost"});
  // sumOf holds positions in the row list, so {1} names B. The editor has to rewrite it when B
  // changes place.
  editor.setRows({{.type = FormRowType::line, .caption = "A", .source = "isSales"},
                  {.type = FormRowType::line, .caption = "B", .source = "isCost"},
                  {.type = FormRowType::subtotal, .caption = "S", .sumOf = {1}}});
  settle();
  // Cards are looked up afresh for a click, as a move or delete changes which card stands at a
  // row. The editor is not shown here, so the filter asks isVisibleTo(), which disregards the
  // hidden window itself.
  const auto button = [&](int row, const char* name) {
    QList<QWidget*> cards;
    for (QWidget* card : editor.findChildren<QWidget*>("formRow"))
      if (card->isVisibleTo(&editor)) cards << card;
    return cards.at(row)->findChild<QPushButton*>(name);
  };
  const auto captions = [&] {
    QStringList all;
    for (const FormRow& row : editor.rows()) all << row.caption;
    return all;
  };

  QTest::mouseClick(button(0, "formRowUp"), Qt::LeftButton);
  settle();
  EXPECT_EQ(captions(), (QStringList{"A", "B", "S"})) << "the first row goes no higher";
  QTest::mouseClick(button(0, "formRowDown"), Qt::LeftButton);
  settle();
  EXPECT_EQ(captions(), (QStringList{"B", "A", "S"}));
  EXPECT_EQ(editor.rows()[2].sumOf, (QList<int>{0})) << "the subtotal still sums B";
  QTest::mouseClick(button(2, "formRowUp"), Qt::LeftButton);
  settle();
  EXPECT_EQ(captions(), (QStringList{"B", "S", "A"}));
  EXPECT_EQ(editor.rows()[1].sumOf, (QList<int>{0}));
  // Deleting B takes away the row S summed. S itself is then at 0, so a leftover 0 would make it
  // its own source.
  QTest::mouseClick(button(0, "formRowDelete"), Qt::LeftButton);
  settle();
  EXPECT_EQ(captions(), (QStringList{"S", "A"}));
  EXPECT_TRUE(editor.rows()[0].sumOf.isEmpty());
}

// A factor no statement should be multiplied by (1e308, a word) is refused
// under its field in the user's language and holds Save back, keeping its
// text through a move of the rows, until it reads; what is then saved is
// what was typed.
TEST_F(FormEditorTest, AFactorBeyondAThousandIsRefusedUnderItsFieldAndNeverSaved) {
  ProviderContainer albanian(std::vector<Override>{
      appL10nProvider.overrideWithValue(std::make_shared<const AppL10nSq>()),
      currentUserProvider.overrideWithValue(std::optional<AppUser>(AppUser{.id = "u1", .teamId = QStringLiteral("f1")})),
      statementFormsRepositoryProvider.overrideWithValue(std::shared_ptr<StatementFormsRepository>(forms)),
  });
  // Saved, the dialog closes and is deleted later.
  QPointer<FormEditor> editor = showFormEditor(
      nullptr, albanian, "is",
      StatementForm{.id = "x",
                    .base = "is",
                    .name = "Mine",
                    .rows = {{.type = FormRowType::line, .caption = "A", .source = "isSales"},
                             {.type = FormRowType::line, .caption = "B", .source = "isCost"}}},
      {"isSales", "isCost"});
  // Runs before the container above is destroyed, also when an ASSERT leaves the test early. The
  // QPointer is null once the dialog has been deleted, and deleting null does nothing.
  const auto closing = qScopeGuard([&] { delete editor.data(); });
  settle();
  const auto card = [&](int row) {
    QList<QWidget*> cards;
    for (QWidget* each : editor->findChildren<QWidget*>("formRow"))
      if (each->isVisibleTo(editor)) cards << each;
    return cards.at(row);
  };
  const auto factor = [&](int row) { return card(row)->findChild<QLineEdit*>("formRowFactor"); };
  const auto refusal = [&](int row) -> QString {
    auto* label = card(row)->findChild<QLabel*>("formRowFactorError");
    return label && label->isVisibleTo(editor) ? label->text() : QString();
  };
  const auto type = [&](int row, const char* text) {
    factor(row)->selectAll();
    QTest::keyClicks(factor(row), QString::fromUtf8(text));
  };
  auto* save = editor->findChild<QPushButton*>("formEditorSave");
  ASSERT_TRUE(save->isEnabled());
  const QString message = QString::fromUtf8("Shkruaj një numër nga -1000 deri në 1000.");
  // 1e308 fits a double yet lies far out of range, abc is no number, and 1000,01 passes the upper
  // bound by a hundredth.
  for (const char* text : {"1e308", "abc", "1000,01", "-1e308"}) {
    type(1, text);
    EXPECT_EQ(refusal(1), message) << text;
    EXPECT_FALSE(save->isEnabled()) << text;
  }
  EXPECT_EQ(refusal(0), QString());
  // Row 1 still holds the loop's last text, -1e308. Going up, it has to bring the raw text and the
  // refusal along, while A arrives in row 1 with its untouched factor of 1.
  QTest::mouseClick(card(1)->findChild<QPushButton*>("formRowUp"), Qt::LeftButton);
  settle();
  EXPECT_EQ(factor(0)->text(), "-1e308");
  EXPECT_EQ(refusal(0), message);
  EXPECT_EQ(factor(1)->text(), "1");
  save->click();
  settle();
  // Starts with one blank form, so the list is empty below only if the watch really delivered an
  // empty store. The subscription lives to the end of the test and picks up the later save too.
  QList<StatementForm> stored{StatementForm{}};
  Subscription reading = forms->watch().listen([&](const QList<StatementForm>& rows) { stored = rows; });
  settle();
  EXPECT_TRUE(stored.isEmpty()) << "nothing stored";

  type(0, "-1000");
  EXPECT_EQ(refusal(0), QString());
  ASSERT_TRUE(save->isEnabled());
  save->click();
  settle();
  EXPECT_FALSE(editor && editor->isVisible()) << "saved and closed";
  ASSERT_EQ(stored.size(), 1);
  EXPECT_EQ(stored[0].rows[0].caption, "B");
  EXPECT_EQ(stored[0].rows[0].factor, -1000.0);
  EXPECT_EQ(stored[0].rows[1].factor, 1.0);
}

TEST_F(FormEditorTest, SaveStaysOffForAUserOfNoFirm) {
  ProviderContainer noFirm(std::vector<Override>{
      appL10nProvider.overrideWithValue(std::make_shared<const AppL10nEn>()),
      currentUserProvider.overrideWithValue(std::optional<AppUser>(AppUser{.id = "u2"})),
      statementFormsRepositoryProvider.overrideWithValue(std::shared_ptr<StatementFormsRepository>(forms)),
  });
  FormEditor editor(noFirm, "is", StatementForm{.id = "x", .base = "is", .name = "Mine"}, {"isSales"});
  auto* save = editor.findChild<QPushButton*>("formEditorSave");
  // A valid new name rules out a blank or unchanged one as the reason Save is off; what remains is
  // that the user has no teamId.
  editor.findChild<FormField*>("formEditorName")->setText("Mine too");
  EXPECT_FALSE(save->isEnabled());
  save->click();
  settle();
  QList<StatementForm> stored{StatementForm{}};
  Subscription reading = forms->watch().listen([&](const QList<StatementForm>& rows) { stored = rows; });
  settle();
  EXPECT_TRUE(stored.isEmpty()) << "nothing stored";
}

}  // namespace
}  // namespace vt::test
