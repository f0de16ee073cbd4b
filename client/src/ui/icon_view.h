#pragma once

#include <QColor>
#include <QWidget>
#include <optional>

#include "ui/app_icon.h"

namespace vt {

// An icon as a widget, `size` pixels square, in the muted colour of the look
// unless given a colour. Drawn in the look applied at the time, so it follows
// a switch of the theme.
class IconView : public QWidget {
  Q_OBJECT

 public:
  explicit IconView(AppIcon icon, int size, QWidget* parent = nullptr);

  void setIcon(AppIcon icon);
  void setColor(std::optional<QColor> colour);
  // A colour of the look applied when the icon is drawn.
  void setThemeColour(ThemeColour colour);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  AppIcon icon_;
  int size_;
  std::optional<QColor> colour_;
  ThemeColour themeColour_;
};

}  // namespace vt
