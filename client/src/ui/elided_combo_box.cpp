/*
 * Draws the combo box in the same steps as the style would, but cuts the label to the edit field
 * first. shownText and paintEvent measure with the same field and inset, so a change to one must
 * be made in the other.
 */
#include "ui/elided_combo_box.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace vt {

namespace {

// The style's label leaves a pixel on each side of the field.
constexpr int kLabelInset = 2;

}  // namespace

QString ElidedComboBox::shownText() const {
  QStyleOptionComboBox option;
  initStyleOption(&option);
  const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  return fontMetrics().elidedText(option.currentText, Qt::ElideRight, std::max(0, field.width() - kLabelInset));
}

void ElidedComboBox::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  painter.setPen(palette().color(QPalette::Text));
  QStyleOptionComboBox option;
  initStyleOption(&option);
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  // The placeholder is put in before the eliding below, so it is cut like an entry.
  if (currentIndex() < 0 && !placeholderText().isEmpty()) {
    option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
    option.currentText = placeholderText();
  }
  const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  // A field narrower than the inset counts as zero wide, never negative.
  option.currentText =
      fontMetrics().elidedText(option.currentText, Qt::ElideRight, std::max(0, field.width() - kLabelInset));
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

}  // namespace vt
