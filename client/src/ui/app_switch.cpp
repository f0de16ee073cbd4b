/*
 * Paints and runs an on/off switch whose state changes only when its owner says so. A click or key
 * press reaches nextCheckState, which hands the opposite value to the callback and leaves the
 * switch as it is; the owner then calls setValue, which sets the checked state at once and lets
 * the knob glide after it. The two are kept apart: isChecked is the value, while position_ is
 * where paintEvent draws the knob, anywhere from 0 to 1. AppToggleRow puts a title and a subtitle
 * beside such a switch and shares its callback, so a click on the words asks for the same change.
 */
#include "ui/app_switch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "platform/theme/app_theme.h"
#include "ui/text_label.h"

namespace vt {
namespace {

// Serves both as the size hint and as the shape painted, so the two can't drift apart.
constexpr QSize kTrack(38, 22);
constexpr qreal kKnob = 16;

// The ease-out curve: a cubic from (0, 0) through (0.58, 1) to (1, 1).
QEasingCurve easeOut() {
  QEasingCurve curve(QEasingCurve::BezierSpline);
  // The first two points are control points that bend the curve; its start at (0, 0) is implied,
  // and its last end point must be (1, 1).
  curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
  return curve;
}

}  // namespace

AppSwitch::AppSwitch(bool value, std::function<void(bool)> onChanged, QWidget* parent) : QAbstractButton(parent) {
  setCheckable(true);
  setChecked(value);
  // Set directly, not through the animation, so a switch that starts on is painted at rest from
  // its first frame.
  position_ = value ? 1 : 0;
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  knob_ = new QVariantAnimation(this);
  knob_->setDuration(160);
  knob_->setEasingCurve(easeOut());
  connect(knob_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    position_ = v.toReal();
    update();
  });
  setOnChanged(std::move(onChanged));
}

void AppSwitch::setValue(bool value) {
  // The checked state already holds the target while the knob is still moving, so repeating a
  // value neither restarts nor disturbs a running animation.
  if (value == isChecked()) return;
  setChecked(value);
  const qreal target = value ? 1 : 0;
  if (!isVisible()) {
    // A running animation would go on writing position_ and undo the jump to the target.
    knob_->stop();
    position_ = target;
    update();
    return;
  }
  knob_->stop();
  // Starts from where the knob is now, not from the opposite end: a switch turned off while its
  // knob is at 0.4 glides from 0.4 to 0 without a jump.
  knob_->setStartValue(position_);
  knob_->setEndValue(target);
  knob_->start();
}

void AppSwitch::setOnChanged(std::function<void(bool)> onChanged) {
  onChanged_ = std::move(onChanged);
  setEnabled(static_cast<bool>(onChanged_));
  setCursor(onChanged_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
  update();
}

QSize AppSwitch::sizeHint() const { return kTrack; }

void AppSwitch::nextCheckState() {
  // The owner decides: the value changes when it calls setValue.
  if (onChanged_) {
    // The callback may replace onChanged_ through setOnChanged while it runs; the copy keeps the
    // running function alive until it returns.
    auto changed = onChanged_;
    changed(!isChecked());
  }
}

void AppSwitch::paintEvent(QPaintEvent*) {
  const AppTheme& theme = AppTheme::of(this);
  const ColorScheme& c = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Centres the track if the widget is given more room than its hint: at a width of 48 it starts
  // at (48 - 38) / 2 = 5.
  const QRectF track = QRectF(QPointF(0, 0), QSizeF(kTrack)).translated((width() - kTrack.width()) / 2.0,
                                                                         (height() - kTrack.height()) / 2.0);
  const qreal t = position_;
  painter.setPen(QPen(mixColours(c.outline, c.primary, t), 1));
  painter.setBrush(mixColours(c.surfaceContainerHigh, c.primary, t));
  const qreal radius = track.height() / 2;
  // A pen of width 1 is centred on its path, so the path is drawn in by half to keep the outline
  // within the track.
  painter.drawRoundedRect(track.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);

  const qreal inset = (track.height() - kKnob) / 2;
  // The inset is (22 - 16) / 2 = 3, so the knob travels 38 - 16 - 6 = 16: its left edge is 3 from
  // the track's when off and 19 when on, which leaves 3 at the right.
  const qreal left = track.left() + inset + t * (track.width() - kKnob - 2 * inset);
  const QRectF knob(left, track.top() + inset, kKnob, kKnob);
  // Set after the track is drawn, so being disabled fades just the knob and its shadow.
  painter.setOpacity(isEnabled() ? 1.0 : 0.5);
  painter.setPen(Qt::NoPen);
  painter.setBrush(withOpacity(Qt::black, 0.18));  // a light shadow under the knob
  painter.drawEllipse(knob.translated(0, 1));
  painter.setBrush(mixColours(c.surfaceContainerLowest, c.onPrimary, t));
  painter.drawEllipse(knob);
  if (hasFocus()) {
    painter.setOpacity(1);
    painter.setPen(QPen(c.primary, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(track.adjusted(-2, -2, 2, 2), radius + 2, radius + 2);
  }
}

AppToggleRow::AppToggleRow(const QString& title, const QString& subtitle, bool value,
                           std::function<void(bool)> onChanged, bool dense, QWidget* parent)
    : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  const int spacing = dense ? 7 : 10;
  row->setContentsMargins(0, spacing, 0, spacing);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  title_ = makeLabel(title, TextRole::bodyMedium, this);
  title_->setObjectName(QStringLiteral("toggleTitle"));
  title_->setWordWrap(true);
  subtitle_ = makeLabel(subtitle, TextRole::bodySmall, this);
  subtitle_->setObjectName(QStringLiteral("toggleSubtitle"));
  subtitle_->setWordWrap(true);
  subtitle_->setVisible(!subtitle.isEmpty());
  texts->addWidget(title_);
  texts->addWidget(subtitle_);
  row->addLayout(texts, 1);
  // Made without a callback and so disabled; setOnChanged below gives the row and the switch the
  // same one. That call comes last because it reads the title and needs the switch.
  switch_ = new AppSwitch(value, {}, this);
  switch_->setObjectName(QStringLiteral("toggleSwitch"));
  row->addWidget(switch_, 0, Qt::AlignVCenter);
  setOnChanged(std::move(onChanged));
}

void AppToggleRow::setTitle(const QString& title) {
  title_->setText(title);
  // The switch has no text of its own, so screen readers get the row's title, which must follow
  // each change.
  switch_->setAccessibleName(title);
}

void AppToggleRow::setSubtitle(const QString& subtitle) {
  subtitle_->setText(subtitle);
  subtitle_->setVisible(!subtitle.isEmpty());
}

void AppToggleRow::setValue(bool value) { switch_->setValue(value); }

void AppToggleRow::setOnChanged(std::function<void(bool)> onChanged) {
  onChanged_ = std::move(onChanged);
  switch_->setOnChanged(onChanged_);
  switch_->setAccessibleName(title_->text());
  setCursor(onChanged_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void AppToggleRow::mouseReleaseEvent(QMouseEvent* event) {
  // The switch accepts clicks made on it, so they don't arrive here as well and ask twice. A press
  // that is dragged off the row and released outside it changes nothing.
  if (onChanged_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    auto changed = onChanged_;
    changed(!switch_->value());
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

}  // namespace vt
