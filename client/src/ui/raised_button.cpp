/*
 * Paints a large button by hand and derives its enabled state from two facts: whether a press
 * callback is set and whether it is busy. setOnPressed and setBusy store their value and then call
 * updateEnabled, so an enabled state set from outside lasts only until the next such call. The
 * ring is a child widget, which paintEvent moves into the icon's place because that place depends
 * on the width of the label.
 */
#include "ui/raised_button.h"

#include <QFontMetricsF>
#include <QPainter>

#include "platform/theme/app_fonts.h"
#include "ui/progress_ring.h"

namespace vt {
namespace {

constexpr int kHeight = 54;
constexpr int kLead = 20;  // icon side; the ring is 18
constexpr int kGap = 10;

}  // namespace

RaisedButton3D::RaisedButton3D(const QString& label, std::function<void()> onPressed, AppIcon icon, bool busy,
                               bool primary, QWidget* parent)
    : QAbstractButton(parent), icon_(icon), primary_(primary) {
  setText(label);
  setFont(interFont(15, 700, 0.1));
  setFixedHeight(kHeight);
  setAttribute(Qt::WA_Hover);  // repaint on entering and leaving
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  ring_ = new ProgressRing(18, this);
  ring_->setColor(textColour());
  ring_->hide();
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (onPressed_ && !busy_) {
      // The callback may call setOnPressed and so replace onPressed_; the copy keeps the running
      // function alive until it returns.
      auto pressed = onPressed_;
      pressed();
    }
  });
  onPressed_ = std::move(onPressed);
  // ring_ must exist by now, as setBusy shows or hides it.
  setBusy(busy);
  updateEnabled();
}

void RaisedButton3D::setOnPressed(std::function<void()> onPressed) {
  onPressed_ = std::move(onPressed);
  updateEnabled();
}

void RaisedButton3D::setBusy(bool busy) {
  busy_ = busy;
  ring_->setVisible(busy);
  updateEnabled();
  update();
}

void RaisedButton3D::setLabel(const QString& label) {
  setText(label);
  update();
}

void RaisedButton3D::updateEnabled() {
  const bool enabled = onPressed_ && !busy_;
  setEnabled(enabled);
  setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

QColor RaisedButton3D::textColour() const { return primary_ ? QColor(0x24, 0x27, 0x2B) : QColor(0xF2, 0xF2, 0xEE); }

QSize RaisedButton3D::sizeHint() const {
  const bool lead = busy_ || !icon_.isNull();
  // With an icon, a label 100 wide asks for 100 + 30 + 48 = 178 pixels.
  return {fontMetrics().horizontalAdvance(text()) + (lead ? kLead + kGap : 0) + 48, kHeight};
}

QSize RaisedButton3D::minimumSizeHint() const { return {96, kHeight}; }

void RaisedButton3D::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setOpacity(isEnabled() ? 1.0 : 0.55);
  const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  if (primary_) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xE6, 0xB4, 0x22));
  } else {
    painter.setPen(QPen(QColor(255, 255, 255, qRound(255 * 0.14)), 1));
    painter.setBrush(QColor(0x2A, 0x2D, 0x31));
  }
  painter.drawRoundedRect(shape, 12, 12);
  if (isEnabled() && (underMouse() || isDown() || hasFocus())) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, isDown() ? 40 : 22));
    painter.drawRoundedRect(shape, 12, 12);
  }
  // A disabled button fades its shape alone; icon and label are painted in full.
  painter.setOpacity(1.0);

  const bool lead = busy_ || !icon_.isNull();
  // A button 200 wide with an icon leaves 200 - 32 - 30 = 138 pixels for the label.
  const int available = width() - 32 - (lead ? kLead + kGap : 0);
  // A label too long for the button is set a little smaller before it is cut.
  QFont font = this->font();
  const qreal fullSize = font.pointSizeF();
  // The size is tested before each step, so it can end just under 80 percent: from 12 points the
  // last step goes from 9.75 to 9.5. A font set in pixels reports -1 here, which ends the loop at
  // once.
  while (QFontMetricsF(font).horizontalAdvance(text()) > available && font.pointSizeF() > fullSize * 0.8)
    font.setPointSizeF(font.pointSizeF() - 0.25);
  const QFontMetrics metrics(font);
  const QString label = metrics.elidedText(text(), Qt::ElideRight, std::max(0, available));
  const int contentWidth = metrics.horizontalAdvance(label) + (lead ? kLead + kGap : 0);
  int x = (width() - contentWidth) / 2;
  if (lead) {
    const QRect leadArea(x, (height() - kLead) / 2, kLead, kLead);
    if (busy_) {
      // QRect::center() of the 20-pixel area is at offset 9, and 9 - (9 - 1) = 1 leaves one pixel
      // on each side of the 18-pixel ring.
      ring_->move(leadArea.center() - QPoint(ring_->width() / 2 - 1, ring_->height() / 2 - 1));
    } else {
      icon_.paint(painter, leadArea, kLead, textColour());
    }
    x += kLead + kGap;
  }
  painter.setPen(textColour());
  painter.setFont(font);
  painter.drawText(QRect(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, label);
}

}  // namespace vt
