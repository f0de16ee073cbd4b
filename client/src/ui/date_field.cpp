#include "ui/date_field.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QToolButton>

#include "platform/theme/app_theme.h"
#include "ui/app_icon.h"

namespace vt {
namespace {

const QDate kLast(2100, 1, 1);

// An empty field holds the day before the first one, so its calendar would
// open on that month; it opens on the month of `openAt` instead, with nothing
// picked until the user picks.
class PickerDateEdit : public QDateEdit {
 public:
  PickerDateEdit(QDate first, std::function<QDate()> openAt) : first_(first), openAt_(std::move(openAt)) {}

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    // The base class opens the calendar, so it must run first; a press elsewhere in the field
    // leaves the calendar closed and the page alone.
    QDateEdit::mousePressEvent(event);
    QCalendarWidget* calendar = calendarWidget();
    if (date() < first_ && calendar && calendar->isVisible()) {
      const QDate start = openAt_ ? openAt_() : QDate::currentDate();
      // Turns the page without selecting a day, so the field stays empty.
      calendar->setCurrentPage(start.year(), start.month());
    }
  }

 private:
  QDate first_;
  std::function<QDate()> openAt_;
};

}  // namespace

QDateEdit* dateField(const QString& name, std::optional<QDate> date, std::function<void(const QDate&)> onPicked,
                     DateFieldOptions options) {
  const QDate first = options.first;
  auto* edit = new PickerDateEdit(first, std::move(options.emptyOpensOn));
  edit->setObjectName(name);
  edit->setCalendarPopup(true);
  edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  // The day before the first one stands for "no date" and shows the empty text.
  edit->setDateRange(first.addDays(-1), kLast);
  edit->setSpecialValueText(options.emptyText);
  // Follows the range, as a date outside it would be clamped. With a first day of 1 January 2020,
  // an absent or invalid date becomes 31 December 2019, the minimum, at which Qt shows the special
  // text.
  edit->setDate(date && date->isValid() ? *date : first.addDays(-1));
  // Connected after the first setDate, so the starting value isn't reported as a pick.
  QObject::connect(edit, &QDateEdit::userDateChanged, edit,
                   [first, onPicked = std::move(onPicked)](const QDate& picked) {
                     if (picked >= first) onPicked(picked);
                   });
  return edit;
}

QWidget* clearableDateField(const QString& name, std::optional<QDate> date, std::function<void(const QDate&)> onPicked,
                            std::function<void()> onCleared, DateFieldOptions options) {
  auto* box = new QWidget;
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  // Made before the field because the field's callback shows it on each pick.
  auto* clear = new QToolButton;
  clear->setObjectName(name + QStringLiteral("Clear"));
  clear->setAutoRaise(true);
  clear->setIcon(AppIcon{0xe5cd}.toIcon(16, [](const AppTheme& theme) { return theme.muted(); }));
  QDateEdit* edit = dateField(
      name, date,
      [clear, onPicked = std::move(onPicked)](const QDate& picked) {
        clear->setVisible(true);
        onPicked(picked);
      },
      std::move(options));
  clear->setVisible(date && date->isValid());
  QObject::connect(clear, &QToolButton::clicked, edit, [edit, clear, onCleared = std::move(onCleared)] {
    // This fires userDateChanged with the minimum, which dateField filters out, so clearing calls
    // onCleared and not onPicked.
    edit->setDate(edit->minimumDate());
    clear->setVisible(false);
    onCleared();
  });
  row->addWidget(edit, 1);
  row->addWidget(clear);
  return box;
}

}  // namespace vt
