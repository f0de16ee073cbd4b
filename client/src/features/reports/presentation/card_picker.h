#pragma once

#include <QComboBox>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

namespace vt {

// A choice over text values as a drop-down, 340 wide, whose entries filter
// as the user types; an optional leading "All" stands for no value. The
// value changes only through setValue; a choice is reported through the
// callback.
class CardPicker : public QComboBox {
  Q_OBJECT

 public:
  using Entry = std::pair<QString, QString>;  // value, label

  explicit CardPicker(std::function<void(std::optional<QString>)> onChosen, QWidget* parent = nullptr);

  // Keeps the typed text when neither the entries nor the value changed.
  void setEntries(const QString& label, const QList<Entry>& entries, const std::optional<QString>& allLabel);
  void setValue(const std::optional<QString>& value);

 private:
  QList<Entry> entries_;
  std::optional<QString> allLabel_;
  std::optional<QString> value_;
  std::function<void(std::optional<QString>)> onChosen_;
};

}  // namespace vt
