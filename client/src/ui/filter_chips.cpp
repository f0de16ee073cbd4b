/*
 * Builds one checkable button per label and keeps their checked states in step with a single
 * stored index.
 */
#include "ui/filter_chips.h"

#include <QPushButton>

#include "ui/flow_layout.h"

namespace vt {

ChoiceChipRow::ChoiceChipRow(const QStringList& labels, int selected, std::function<void(int)> onTap,
                             QWidget* parent)
    : QWidget(parent), selected_(selected), onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("filterChips"));
  auto* flow = new FlowLayout(this, 8);
  flow->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < labels.size(); ++i) {
    auto* chip = new QPushButton(labels[i], this);
    chip->setObjectName(QStringLiteral("filterChip"));
    chip->setProperty("variant", QStringLiteral("segment"));
    chip->setCheckable(true);
    chip->setCursor(Qt::PointingHandCursor);
    // A checkable button has already toggled itself when clicked arrives. The old selection is
    // restored before the handler runs, so a setSelectedIndex call made by the handler stays in
    // effect.
    connect(chip, &QPushButton::clicked, this, [this, i] {
      // The chip shows the selection it was given, not the tap.
      setSelectedIndex(selected_);
      if (onTap_) onTap_(i);
    });
    flow->addWidget(chip);
    chips_.append(chip);
  }
  setSelectedIndex(selected);
}

void ChoiceChipRow::setSelectedIndex(int selected) {
  selected_ = selected;
  // An index that matches no chip, such as -1, leaves all of them unchecked.
  for (int i = 0; i < chips_.size(); ++i) chips_[i]->setChecked(i == selected);
}

}  // namespace vt
