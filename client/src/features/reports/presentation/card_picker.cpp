/*
 * A combo box that filters its entries by the typed text and keeps the selected value apart from
 * the index. setEntries refills the list and then selects the old value again through setValue.
 */
#include "features/reports/presentation/card_picker.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>

namespace vt {

CardPicker::CardPicker(std::function<void(std::optional<QString>)> onChosen, QWidget* parent)
    : QComboBox(parent), onChosen_(std::move(onChosen)) {
  setEditable(true);
  // Without this, pressing Enter on unknown text would add it as an entry.
  setInsertPolicy(QComboBox::NoInsert);
  setFixedWidth(340);
  setMaxVisibleItems(12);  // about 360 pixels of list
  setFocusPolicy(Qt::StrongFocus);
  completer()->setCompletionMode(QCompleter::PopupCompletion);
  completer()->setFilterMode(Qt::MatchContains);
  completer()->setCaseSensitivity(Qt::CaseInsensitive);
  connect(this, &QComboBox::activated, this, [this](int index) {
    // The "All" entry carries null data, which is reported as no value.
    const QVariant data = itemData(index);
    onChosen_(data.isNull() ? std::nullopt : std::optional<QString>(data.toString()));
  });
}

void CardPicker::setEntries(const QString& label, const QList<Entry>& entries,
                            const std::optional<QString>& allLabel) {
  lineEdit()->setPlaceholderText(label);
  setToolTip(label);
  if (entries == entries_ && allLabel == allLabel_) return;
  entries_ = entries;
  allLabel_ = allLabel;
  // Blocks the index changes that clearing and refilling cause.
  const QSignalBlocker quiet(this);
  clear();
  if (allLabel) addItem(*allLabel, QVariant());
  for (const Entry& entry : entries) addItem(entry.second, entry.first);
  // A copy is needed because setValue takes a reference and value_ is reset before the call.
  const std::optional<QString> value = value_;
  value_.reset();
  setValue(value);
}

void CardPicker::setValue(const std::optional<QString>& value) {
  int index = -1;
  for (int i = 0; i < count(); ++i) {
    const QVariant data = itemData(i);
    // No value matches the entry with null data; if there is no such entry the index stays -1.
    if (value ? (!data.isNull() && data.toString() == *value) : data.isNull()) {
      index = i;
      break;
    }
  }
  if (value == value_ && index == currentIndex()) return;
  const QSignalBlocker quiet(this);
  value_ = value;
  setCurrentIndex(index);
  // Emptying the text lets the placeholder show again.
  if (index < 0) setEditText(QString());
}

}  // namespace vt
