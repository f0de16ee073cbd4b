#pragma once

#include <QComboBox>

namespace vt {

// A combo box that ends the chosen entry with an ellipsis when its field is
// too narrow for it, instead of cutting it off mid-letter.
class ElidedComboBox : public QComboBox {
  Q_OBJECT

 public:
  using QComboBox::QComboBox;

  // The chosen entry as the field shows it.
  QString shownText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace vt
