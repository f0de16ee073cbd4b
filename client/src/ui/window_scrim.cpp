/*
 * Covers a window with the theme's scrim colour and follows its size by filtering its events.
 */
#include "ui/window_scrim.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/theme/app_theme.h"

namespace vt {

WindowScrim::WindowScrim(QWidget* window, std::function<void()> onPress)
    : QWidget(window), onPress_(std::move(onPress)) {
  if (!onPress_) setAttribute(Qt::WA_TransparentForMouseEvents);
  setGeometry(window->rect());
  window->installEventFilter(this);
  raise();
  show();
}

void WindowScrim::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), AppTheme::of(this).colors().scrim);
}

void WindowScrim::mousePressEvent(QMouseEvent* event) {
  // Accepting the press keeps it from travelling on to the window.
  event->accept();
  if (onPress_) onPress_();
}

bool WindowScrim::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  // The base filter returns false, so the window still handles its own resize.
  return QWidget::eventFilter(watched, event);
}

}  // namespace vt
