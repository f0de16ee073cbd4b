#include "features/invoices/presentation/editor/editor_fields.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/text_label.h"

namespace vt {
namespace {

const QDate kFirst(2015, 1, 1);
const QDate kLast(2100, 1, 1);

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

QDateEdit* dateField(const QString& name, std::optional<QDate> date, std::function<void(const QDate&)> onPicked) {
  auto* edit = new QDateEdit;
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

}  // namespace vt
