/*
 * Turns mouse input into strokes, paints them on the pad and exports them as a PNG. A press starts
 * a stroke in the controller and a drag extends it; the controller then emits changed, which makes
 * the pad update its hint and repaint. The same drawing function serves the screen and the export,
 * so both show the same curves. The pad reports its size to the controller on resize, and an
 * export gives nothing before that.
 */
#include "features/settings/presentation/signature_pad.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "features/settings/domain/ink_image.h"
#include "platform/theme/app_theme.h"
#include "ui/text_label.h"

namespace vt {

namespace {

constexpr double kPenWidth = 2.6;
// Half of kPenWidth, so a dot is as wide as a line.
constexpr double kDotRadius = 1.3;
constexpr double kMargin = 12;

}  // namespace

// A stroke begins with one point and points are never taken out of it, so no stored stroke is
// empty; toPng relies on this.
void SignatureController::start(QPointF point) {
  strokes_.append(SignatureStroke{point});
  emit changed();
}

void SignatureController::extend(QPointF point) {
  // Covers a drag that goes on after the strokes were cleared: the next move begins a new stroke.
  if (strokes_.isEmpty()) return start(point);
  strokes_.last().append(point);
  emit changed();
}

void SignatureController::undo() {
  if (strokes_.isEmpty()) return;
  strokes_.removeLast();
  emit changed();
}

void SignatureController::clear() {
  strokes_.clear();
  emit changed();
}

Future<std::optional<QByteArray>> SignatureController::toPng() const {
  if (strokes_.isEmpty() || size_.isEmpty()) return Future<std::optional<QByteArray>>::value(std::nullopt);
  double minX = strokes_.first().first().x(), maxX = minX;
  double minY = strokes_.first().first().y(), maxY = minY;
  // The curves stay within the bounds of their points, so the points alone give the crop.
  for (const SignatureStroke& stroke : strokes_) {
    for (const QPointF& point : stroke) {
      minX = std::min(minX, point.x());
      maxX = std::max(maxX, point.x());
      minY = std::min(minY, point.y());
      maxY = std::max(maxY, point.y());
    }
  }
  // Points spanning 100 by 40 give (100 + 24) * 2 = 248 by (40 + 24) * 2 = 128 pixels.
  QImage image(static_cast<int>(std::ceil((maxX - minX + 2 * kMargin) * 2)),
               static_cast<int>(std::ceil((maxY - minY + 2 * kMargin) * 2)), QImage::Format_ARGB32);
  // A new QImage holds uninitialised pixels.
  image.fill(Qt::transparent);
  {
    // The inner block ends the painter before the image is saved.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(2, 2);
    // Set after the scale, so the offset counts in logical pixels and is doubled too: the leftmost
    // point lands at 12, which is pixel 24.
    painter.translate(kMargin - minX, kMargin - minY);
    SignaturePainter::draw(painter, strokes_, QColor::fromRgba(InkImage::kInk));
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return Future<std::optional<QByteArray>>::value(std::nullopt);
  return Future<std::optional<QByteArray>>::value(bytes);
}

void SignaturePainter::draw(QPainter& painter, const QList<SignatureStroke>& strokes, QColor color) {
  QPen pen(color, kPenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  for (const SignatureStroke& stroke : strokes) {
    if (stroke.isEmpty()) continue;
    // A tap leaves a single point with no length to stroke, so it is filled as a circle.
    if (stroke.size() == 1) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(color);
      painter.drawEllipse(stroke.first(), kDotRadius, kDotRadius);
      continue;
    }
    QPainterPath path(stroke.first());
    for (qsizetype i = 1; i < stroke.size(); ++i) {
      // Each recorded point bends the curve, which ends halfway to the next one. For (0,0),
      // (10,0), (10,10) the curves end at (5,0) and (10,5), and the line below closes the gap to
      // (10,10).
      path.quadTo(stroke[i - 1], (stroke[i - 1] + stroke[i]) / 2);
    }
    path.lineTo(stroke.last());
    painter.setPen(pen);
    // An earlier dot leaves a brush set, which would fill the area under the curve.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
  }
}

SignaturePad::SignaturePad(SignatureController* controller, int height, QWidget* parent)
    : QWidget(parent), controller_(controller) {
  setObjectName(QStringLiteral("signaturePad"));
  setFixedHeight(height);
  setMinimumWidth(120);
  setCursor(Qt::CrossCursor);
  auto* layout = new QVBoxLayout(this);
  hint_ = makeLabel({}, TextRole::bodySmall, this);
  hint_->setAlignment(Qt::AlignCenter);
  hint_->setAttribute(Qt::WA_TransparentForMouseEvents);
  setTone(hint_, QStringLiteral("muted"));
  layout->addWidget(hint_);
  // The pad keeps a plain pointer and does not delete the controller, which has to outlive its use
  // here.
  connect(controller_, &SignatureController::changed, this, &SignaturePad::refresh);
  refresh();
}

void SignaturePad::setHint(const QString& hint) { hint_->setText(hint); }

void SignaturePad::refresh() {
  hint_->setVisible(controller_->isEmpty());
  update();
}

void SignaturePad::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  controller_->setSize(QSizeF(width(), height()));
}

void SignaturePad::mousePressEvent(QMouseEvent* event) { controller_->start(event->position()); }

void SignaturePad::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() != Qt::NoButton) controller_->extend(event->position());
}

void SignaturePad::paintEvent(QPaintEvent*) {
  const ColorScheme& colors = AppTheme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  // The half-pixel inset keeps the one-pixel border inside the widget.
  shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  painter.fillPath(shape, colors.surfaceContainerLowest);
  painter.setPen(QPen(colors.outline, 1));
  painter.drawPath(shape);
  // Set after the border is drawn, so strokes are cut at the rounded corners and the border is
  // not.
  painter.setClipPath(shape);
  // The screen uses the theme's colour, while the export uses a fixed ink.
  SignaturePainter::draw(painter, controller_->strokes(), colors.onSurface);
}

}  // namespace vt
