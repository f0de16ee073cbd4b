/*
 * Small builders for the editor's captioned fields, text inputs and date options, so its cards
 * share one look and one way of reporting edits.
 */
#include "features/invoices/presentation/editor/editor_fields.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/theme/app_theme.h"
#include "ui/text_label.h"

namespace vt {

QLabel* captionLabel(const QString& text) {
  QLabel* caption = makeLabel(text, TextRole::labelMedium);
  setTone(caption, QStringLiteral("muted"));
  return caption;
}

// The layout makes the box the parent of both widgets. With a width of 150 and a caption needing
// 180, the box becomes 180 wide.
QWidget* captioned(QLabel* caption, QWidget* field, int width) {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  column->addWidget(caption);
  column->addWidget(field);
  // A caption longer than the field is wide widens the box: it is never cut.
  if (width > 0) box->setFixedWidth(std::max(width, caption->sizeHint().width()));
  return box;
}

QLineEdit* textField(const QString& name, const QString& text, std::function<void(const QString&)> onEdited,
                     bool numeric) {
  auto* edit = new QLineEdit(text);
  edit->setObjectName(name);
  if (numeric) edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  // textEdited fires for the user's edits but not for setText, so filling a field from code does
  // not call back.
  QObject::connect(edit, &QLineEdit::textEdited, edit, [onEdited = std::move(onEdited)](const QString& value) {
    onEdited(value);
  });
  return edit;
}

// Today is read when the function is called, not when the options are made.
DateFieldOptions invoiceDates(int emptyOpensInDays) {
  return {.first = QDate(2015, 1, 1),
          .emptyOpensOn = [emptyOpensInDays] { return QDate::currentDate().addDays(emptyOpensInDays); }};
}

}  // namespace vt
