#pragma once

#include <QPushButton>

namespace vt {

// A button that is a whole card of words: give it a layout of labels. Its
// size is the layout's, and its height follows the words, which wrap when it
// is narrow.
class CardButton : public QPushButton {
  Q_OBJECT

 public:
  explicit CardButton(QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;
};

}  // namespace vt
