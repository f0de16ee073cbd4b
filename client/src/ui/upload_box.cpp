/*
 * Draws a dashed box with an icon and a label, and runs a callback when it is clicked or activated
 * by key. Pointer enter and leave go through setHovered, which animates highlight_ between 0 and
 * 1; each animation step stores the value and asks for a repaint. paintEvent turns that one value,
 * or focus, into the blend for the fill, border, icon and text.
 */
#include "ui/upload_box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include "platform/theme/app_theme.h"

namespace vt {
namespace {

}  // namespace

UploadBox::UploadBox(const QString& label, std::function<void()> onTap, AppIcon icon, int height, QWidget* parent)
    : QWidget(parent), label_(label), onTap_(std::move(onTap)), icon_(icon) {
  setObjectName(QStringLiteral("uploadBox"));
  setFixedHeight(height);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setFont(AppTheme::current().text(TextRole::titleSmall).font);
  setAccessibleName(label);
  fade_ = new QVariantAnimation(this);
  fade_->setDuration(140);
  connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    highlight_ = v.toReal();
    update();
  });
}

void UploadBox::setLabel(const QString& label) {
  label_ = label;
  setAccessibleName(label);
  update();
}

void UploadBox::setHovered(bool hovered) {
  if (hovered == hovered_) return;
  hovered_ = hovered;
  // The fade starts from the value reached so far, so a pointer that leaves at 0.4 fades from 0.4
  // to 0 without a jump in colour.
  fade_->stop();
  fade_->setStartValue(highlight_);
  fade_->setEndValue(hovered ? 1.0 : 0.0);
  fade_->start();
}

void UploadBox::enterEvent(QEnterEvent* event) {
  setHovered(true);
  QWidget::enterEvent(event);
}

void UploadBox::leaveEvent(QEvent* event) {
  setHovered(false);
  QWidget::leaveEvent(event);
}

void UploadBox::mouseReleaseEvent(QMouseEvent* event) {
  // The widget that took the press also gets the release, even outside its bounds, so dragging off
  // the box before letting go cancels the tap.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) {
    // The copy keeps the callable alive while it runs, even if the call destroys this box and
    // onTap_ with it. No member is touched afterwards.
    auto tap = onTap_;
    tap();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

void UploadBox::keyPressEvent(QKeyEvent* event) {
  if (onTap_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
    auto tap = onTap_;
    tap();
    return;
  }
  QWidget::keyPressEvent(event);
}

void UploadBox::paintEvent(QPaintEvent*) {
  const AppTheme& theme = AppTheme::of(this);
  const ColorScheme& c = theme.colors();
  // Focus counts as a full highlight at once, without the fade.
  const qreal t = std::max(highlight_, hasFocus() ? 1.0 : 0.0);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Half the 1.2 stroke lies outside the path, so an inset of 0.6 keeps the border within the
  // widget.
  const QRectF area = QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6);
  painter.setPen(Qt::NoPen);
  painter.setBrush(withOpacity(c.primaryContainer, 0.45 * t));
  painter.drawRoundedRect(area, 12, 12);
  constexpr qreal stroke = 1.2;
  QPen border(mixColours(c.outline, c.primary, t), stroke);
  border.setDashPattern({5 / stroke, 4 / stroke});  // dashes 5 long, gaps 4 (in pixels)
  painter.setPen(border);
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(area, 12, 12);

  const QFontMetrics metrics(font());
  constexpr int iconSize = 18;
  constexpr int gap = 8;
  // At a width of 200 the label gets 200 - 32 - 18 - 8 = 142 pixels before it is elided; the lower
  // bound of 0 covers a box narrower than the fixed parts.
  const QString label = metrics.elidedText(label_, Qt::ElideRight, std::max(0, width() - 32 - iconSize - gap));
  const int contentWidth = iconSize + gap + metrics.horizontalAdvance(label);
  const int left = (width() - contentWidth) / 2;
  icon_.paint(painter, QRectF(left, (height() - iconSize) / 2.0, iconSize, iconSize), iconSize,
              mixColours(theme.muted(), c.secondary, t));
  painter.setPen(mixColours(c.onSurface, c.secondary, t));
  painter.setFont(font());
  painter.drawText(QRect(left + iconSize + gap, 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft, label);
}

}  // namespace vt
