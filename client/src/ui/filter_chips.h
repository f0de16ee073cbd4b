#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <utility>

class QPushButton;

namespace vt {

// A row of choice chips that wraps onto further lines; the chip at the
// selected position shows selected, and a tap reports its position. The
// selection changes only through setSelectedIndex.
class ChoiceChipRow : public QWidget {
  Q_OBJECT

 public:
  ChoiceChipRow(const QStringList& labels, int selected, std::function<void(int)> onTap, QWidget* parent = nullptr);

  void setSelectedIndex(int selected);
  int selectedIndex() const { return selected_; }
  QList<QPushButton*> chips() const { return chips_; }

 private:
  QList<QPushButton*> chips_;
  int selected_;
  std::function<void(int)> onTap_;
};

// Choice chips over values of any type: one chip per (value, label) option
// in option order; the chip whose value equals the selected one is shown
// selected, and tapping a chip gives its value.
template <class T>
class FilterChips : public ChoiceChipRow {
 public:
  using Option = std::pair<T, QString>;

  FilterChips(QList<Option> options, const T& selected, std::function<void(const T&)> onSelected,
              QWidget* parent = nullptr)
      : ChoiceChipRow(labelsOf(options), indexIn(options, selected),
                      [options, onSelected = std::move(onSelected)](int i) { onSelected(options[i].first); }, parent),
        options_(options) {}

  void setSelected(const T& value) { setSelectedIndex(indexIn(options_, value)); }

 private:
  static QStringList labelsOf(const QList<Option>& options) {
    QStringList labels;
    for (const Option& option : options) labels.append(option.second);
    return labels;
  }
  static int indexIn(const QList<Option>& options, const T& value) {
    for (int i = 0; i < options.size(); ++i)
      if (options[i].first == value) return i;
    return -1;
  }

  QList<Option> options_;
};

}  // namespace vt
