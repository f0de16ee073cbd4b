#pragma once

#include <QWidget>

#include "ui/app_icon.h"

namespace vt {

enum class PillTone { neutral, accent, success, warning, danger };

// A compact status label: an optional icon and a short text on a tinted
// background with corners rounded at 8; the text is cut with an ellipsis.
class AppPill : public QWidget {
  Q_OBJECT

 public:
  explicit AppPill(const QString& text = {}, PillTone tone = PillTone::neutral, AppIcon icon = {},
                   QWidget* parent = nullptr);

  void setText(const QString& text);
  const QString& text() const { return text_; }
  void setTone(PillTone tone);
  PillTone tone() const { return tone_; }
  void setIcon(AppIcon icon);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  struct Colours {
    QColor background;
    QColor foreground;
  };
  // The background and the text colour of a tone in the look `theme`.
  static Colours coloursOf(PillTone tone, const class AppTheme& theme);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  PillTone tone_;
  AppIcon icon_;
};

}  // namespace vt
