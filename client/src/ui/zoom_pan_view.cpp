/*
 * Zooms and pans a content widget inside a scroll area. Wheel, pinch and drag input arrives in
 * viewportEvent; zooming goes through setScale, which clamps the factor and resizes the content,
 * while dragging moves the scroll bars. A resize of the viewport fits the content anew at the same
 * scale.
 */
#include "ui/zoom_pan_view.h"

#include <QGestureEvent>
#include <QMouseEvent>
#include <QPinchGesture>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace vt {

ZoomPanView::ZoomPanView(QWidget* content, std::function<QSize(QSize)> fit, qreal minScale, qreal maxScale,
                         QWidget* parent)
    : QScrollArea(parent), fit_(std::move(fit)), minScale_(minScale), maxScale_(maxScale) {
  setObjectName(QStringLiteral("zoomPanView"));
  // The scroll area takes ownership of the content.
  setWidget(content);
  // The content's size is set by refit, so the scroll area must not stretch it to the viewport.
  setWidgetResizable(false);
  setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  setFrameShape(QFrame::NoFrame);
  viewport()->grabGesture(Qt::PinchGesture);
  viewport()->setCursor(Qt::OpenHandCursor);
}

void ZoomPanView::setScale(qreal scale) {
  scale_ = std::clamp(scale, minScale_, maxScale_);
  refit();
}

void ZoomPanView::refit() {
  if (widget() == nullptr || !fit_) return;
  const QSize fitted = fit_(viewport()->size());
  // A fitted size of 800 by 600 at scale 1.5 becomes 1200 by 900.
  widget()->resize(qRound(fitted.width() * scale_), qRound(fitted.height() * scale_));
}

void ZoomPanView::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  refit();
}

bool ZoomPanView::viewportEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::Wheel: {
      auto* wheel = static_cast<QWheelEvent*>(event);
      if (wheel->modifiers() & Qt::ControlModifier) {
        // The power makes zooming multiplicative: a step of 120 scales by about 1.197 and one of
        // -120 undoes it, unless a limit was hit between. Returning true keeps the same wheel turn
        // from scrolling.
        setScale(scale_ * std::pow(1.0015, wheel->angleDelta().y()));
        return true;
      }
      break;
    }
    case QEvent::Gesture: {
      auto* gesture = static_cast<QGestureEvent*>(event);
      if (auto* pinch = static_cast<QPinchGesture*>(gesture->gesture(Qt::PinchGesture))) {
        // The factor is the change since the previous pinch event, so it multiplies the current
        // scale.
        setScale(scale_ * pinch->scaleFactor());
        return true;
      }
      break;
    }
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton) {
        dragging_ = true;
        dragFrom_ = mouse->position().toPoint();
        viewport()->setCursor(Qt::ClosedHandCursor);
        return true;
      }
      break;
    }
    case QEvent::MouseMove: {
      if (!dragging_) break;
      auto* mouse = static_cast<QMouseEvent*>(event);
      const QPoint delta = mouse->position().toPoint() - dragFrom_;
      // Moving the origin along makes each delta cover one move only.
      dragFrom_ = mouse->position().toPoint();
      // Moving the pointer 10 to the right lowers the bar by 10, so the content follows the
      // pointer.
      horizontalScrollBar()->setValue(horizontalScrollBar()->value() - delta.x());
      verticalScrollBar()->setValue(verticalScrollBar()->value() - delta.y());
      return true;
    }
    case QEvent::MouseButtonRelease:
      if (dragging_) {
        dragging_ = false;
        viewport()->setCursor(Qt::OpenHandCursor);
        return true;
      }
      break;
    default:
      break;
  }
  return QScrollArea::viewportEvent(event);
}

}  // namespace vt
