#include "features/invoices/presentation/editor/editor_fields.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/theme/app_theme.h"
#include "ui/app_icon.h"
#include "ui/text_label.h"

namespace vt {
namespace {

const QDate kFirst(2015, 1, 1);
const QDate kLast(2100, 1, 1);

// An empty field holds the day before kFirst, so its calendar would open in
// December 2014; it opens on the month of `openAt` instead, with nothing
// picked until the user picks.
class PickerDateEdit : public QDateEdit {
 public:
  explicit PickerDateEdit(std::function<QDate()> openAt) : openAt_(std::move(openAt)) {}

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    QDateEdit::mousePressEvent(event);
    QCalendarWidget* calendar = calendarWidget();
    if (date() < kFirst && calendar && calendar->isVisible()) {
      const QDate start = openAt_();
      calendar->setCurrentPage(start.year(), start.month());
    }
  }

 private:
  std::function<QDate()> openAt_;
};

}  // namespace

QLabel* captionLabel(const QString& text) {
  QLabel* caption = makeLabel(text, TextRole::labelMedium);
  setTone(caption, QStringLiteral("muted"));
  return caption;
}

QWidget* captioned(QLabel* caption, QWidget* field, int width) {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  column->addWidget(caption);
  column->addWidget(field);
  if (width > 0) box->setFixedWidth(width);
  return box;
}

QLineEdit* textField(const QString& name, const QString& text, std::function<void(const QString&)> onEdited,
                     bool numeric) {
  auto* edit = new QLineEdit(text);
  edit->setObjectName(name);
  if (numeric) edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  QObject::connect(edit, &QLineEdit::textEdited, edit, [onEdited = std::move(onEdited)](const QString& value) {
    onEdited(value);
  });
  return edit;
}

QDateEdit* dateField(const QString& name, std::optional<QDate> date, std::function<void(const QDate&)> onPicked,
                     int emptyOpensInDays) {
  auto* edit = new PickerDateEdit([emptyOpensInDays] { return QDate::currentDate().addDays(emptyOpensInDays); });
  edit->setObjectName(name);
  edit->setCalendarPopup(true);
  edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  // The day before the first one stands for "no date" and shows empty.
  edit->setDateRange(kFirst.addDays(-1), kLast);
  edit->setSpecialValueText(QStringLiteral(" "));
  edit->setDate(date && date->isValid() ? *date : kFirst.addDays(-1));
  QObject::connect(edit, &QDateEdit::userDateChanged, edit, [onPicked = std::move(onPicked)](const QDate& picked) {
    if (picked >= kFirst) onPicked(picked);
  });
  return edit;
}

QWidget* clearableDateField(const QString& name, std::optional<QDate> date, std::function<void(const QDate&)> onPicked,
                            std::function<void()> onCleared, int emptyOpensInDays) {
  auto* box = new QWidget;
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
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
      emptyOpensInDays);
  clear->setVisible(date && date->isValid());
  QObject::connect(clear, &QToolButton::clicked, edit, [edit, clear, onCleared = std::move(onCleared)] {
    edit->setDate(edit->minimumDate());
    clear->setVisible(false);
    onCleared();
  });
  row->addWidget(edit, 1);
  row->addWidget(clear);
  return box;
}

}  // namespace vt
