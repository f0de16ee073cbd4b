#pragma once

#include <QColor>
#include <QWidget>
#include <optional>

#include "ui/app_icon.h"

namespace vt {

// An icon as a widget, `size` pixels square, in the muted colour of the look
// unless given a colour.
class IconView : public QWidget {
  Q_OBJECT

 public:
  explicit IconView(AppIcon icon, int size, QWidget* parent = nullptr);

  void setIcon(AppIcon icon);
  void setColor(std::optional<QColor> colour);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  AppIcon icon_;
  int size_;
  std::optional<QColor> colour_;
};

}  // namespace vt
