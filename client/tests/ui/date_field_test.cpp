/*
 * Checks the date fields through real widgets: the calendar is opened by a mouse press where the
 * style draws the arrow, and the month and limits it shows are read back. An empty field is not
 * blank inside: it holds a fixed date that is also its calendar's minimum, 31 December 1999 by
 * default and 31 December 2014 with invoiceDates, so emptiness is tested by comparing with that
 * date. Picking and clearing report through separate callbacks, and neither opening a calendar nor
 * clearing may count as a pick.
 */
#include "ui/date_field.h"

#include "features/invoices/presentation/editor/editor_fields.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QDateEdit>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace vt {
namespace {

// Presses the field's calendar button, as a user opens its calendar.
QCalendarWidget* openCalendar(QDateEdit* field) {
  QStyleOptionComboBox option;
  option.initFrom(field);
  option.editable = true;
  option.subControls = QStyle::SC_All;
  // The arrow's place depends on the style, so it is asked for; if the style gives no valid
  // rectangle, the press lands four pixels from the right edge.
  const QRect arrow =
      field->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, field);
  QTest::mousePress(field, Qt::LeftButton, {}, arrow.isValid() ? arrow.center() : QPoint(field->width() - 4, 6));
  QCalendarWidget* calendar = field->calendarWidget();
  return calendar && calendar->isVisible() ? calendar : nullptr;
}

TEST(DateFieldTest, AnEmptyFieldsCalendarOpensOnItsStartMonthWithoutPickingIt) {
  const QDate today = QDate::currentDate();
  const struct {
    std::optional<QDate> date;
    DateFieldOptions options;
    QDate shownMonth;
    QDate empty;
  } cases[] = {
      {std::nullopt, {}, today, QDate(1999, 12, 31)},
      {std::nullopt, {.emptyOpensOn = [] { return QDate(2031, 5, 1); }}, QDate(2031, 5, 1), QDate(1999, 12, 31)},
      {std::nullopt, invoiceDates(), today, QDate(2014, 12, 31)},
      {std::nullopt, invoiceDates(365), today.addDays(365), QDate(2014, 12, 31)},
      {QDate(2019, 7, 4), invoiceDates(365), QDate(2019, 7, 4), QDate(2014, 12, 31)},
  };
  for (const auto& c : cases) {
    int picked = 0;
    std::unique_ptr<QDateEdit> field(dateField("date", c.date, [&picked](const QDate&) { ++picked; }, c.options));
    field->resize(150, 32);
    field->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(field.get()));
    QCalendarWidget* calendar = openCalendar(field.get());
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->yearShown(), c.shownMonth.year()) << c.shownMonth.toString().toStdString();
    EXPECT_EQ(calendar->monthShown(), c.shownMonth.month()) << c.shownMonth.toString().toStdString();
    EXPECT_EQ(calendar->minimumDate(), c.empty);
    EXPECT_EQ(calendar->maximumDate(), QDate(2100, 1, 1));
    // Closes the calendar without a choice; the field must then still hold its old date, set or
    // empty.
    calendar->window()->close();
    EXPECT_EQ(picked, 0);
    EXPECT_EQ(field->date(), c.date.value_or(c.empty));
  }
}

TEST(DateFieldTest, TheClearButtonShowsWhileADateIsSetAndEmptiesTheField) {
  QDate lastPicked;
  int cleared = 0;
  std::unique_ptr<QWidget> box(clearableDateField(
      "expiry", QDate(2027, 3, 1), [&lastPicked](const QDate& day) { lastPicked = day; }, [&cleared] { ++cleared; }));
  box->show();
  auto* field = box->findChild<QDateEdit*>("expiry");
  auto* clear = box->findChild<QToolButton*>("expiryClear");
  ASSERT_TRUE(field && clear);
  EXPECT_TRUE(clear->isVisible());

  clear->click();
  EXPECT_EQ(cleared, 1);
  EXPECT_FALSE(clear->isVisible());
  EXPECT_EQ(field->date(), QDate(1999, 12, 31)) << "shown empty";
  EXPECT_FALSE(lastPicked.isValid()) << "clearing is no pick";

  // A pick is played from code: the date is set, then userDateChanged is emitted for it.
  field->setDate(QDate(2028, 1, 15));
  emit field->userDateChanged(field->date());
  EXPECT_EQ(lastPicked, QDate(2028, 1, 15));
  EXPECT_TRUE(clear->isVisible());
}

}  // namespace
}  // namespace vt
