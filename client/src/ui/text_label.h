#pragma once

#include <QLabel>

#include "platform/theme/text_theme.h"

namespace vt {

// Gives a label a named text style: its font, and the "textRole" property
// by which the style sheet colours it (so it follows a theme switch).
void setTextStyle(QLabel* label, TextRole role);

// Colours a label other than its role's colour: "muted" (secondary text) or
// "error"; an empty tone restores the role's colour.
void setTone(QLabel* label, const QString& tone);

// A label of one text style that cuts its text with an ellipsis when it is
// too narrow, instead of growing the layout.
class ElidedLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ElidedLabel(const QString& text = {}, QWidget* parent = nullptr);

  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A new label with a text style.
QLabel* makeLabel(const QString& text, TextRole role, QWidget* parent = nullptr);

}  // namespace vt
