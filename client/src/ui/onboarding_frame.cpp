/*
 * Draws the dark page with its glow and places the brand bar, the content and the footer in one
 * column, along with the panel and the chip used inside such pages. Frame and card both follow the
 * width of their window, not their own: each resize checks it against the same limit and changes
 * the margins only when the outcome differs. The brand has no click signal here, so the frame
 * watches its mouse events through an event filter. The chip measures itself in sizeHint with the
 * same paddings that its painting uses, and the two must stay in step.
 */
#include "ui/onboarding_frame.h"

#include <QDesktopServices>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>
#include <QtMath>

#include "platform/config/app_config.h"
#include "platform/theme/app_fonts.h"
#include "platform/theme/app_theme.h"
#include "ui/brand_mark.h"
#include "ui/max_width_box.h"

namespace vt {
namespace {

constexpr int kNarrowWidth = 600;
const QColor kGold(0xE6, 0xB4, 0x22);
const QColor kChipText(0xF2, 0xC2, 0x30);

// Asks the top-level window, so that a card deep inside a frame switches together with it: 599 is
// narrow, 600 is not.
bool isNarrowWindow(const QWidget* widget) { return widget->window()->width() < kNarrowWidth; }

}  // namespace

OnboardingFrame::OnboardingFrame(QWidget* child, OnboardingFrameOptions options, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("onboardingFrame"));
  AppTheme::pinTo(this, AppTheme::dark());
  column_ = new QVBoxLayout(this);
  column_->setSpacing(0);

  auto* topBar = new QHBoxLayout;
  topBar->setSpacing(12);
  lockup_ = new BrandLockup(38, true, this);
  lockup_->setCursor(Qt::PointingHandCursor);
  lockup_->installEventFilter(this);
  topBar->addWidget(lockup_);
  if (options.leading) topBar->addWidget(options.leading);
  topBar->addStretch(1);
  for (QWidget* view : options.trailing) topBar->addWidget(view);
  column_->addLayout(topBar);

  if (options.scrolling) {
    auto* scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("onboardingScroll"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    auto* page = new QWidget;
    auto* pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(0, 28, 0, 36);
    // With a stretch above and below, spare height is split evenly and the content is centred;
    // with only the one below, the content stays at the top.
    if (options.centerVertically) pageColumn->addStretch(1);
    pageColumn->addWidget(new MaxWidthBox(child, options.maxWidth, {}, page));
    pageColumn->addStretch(1);
    scroller->setWidget(page);
    // The glow shows through (setWidget turns filling on).
    scroller->viewport()->setAutoFillBackground(false);
    page->setAutoFillBackground(false);
    column_->addWidget(scroller, 1);
  } else {
    auto* box = new MaxWidthBox(child, options.maxWidth, {}, this);
    column_->addStretch(1);
    column_->addWidget(box);
    column_->addStretch(1);
  }

  if (options.footer) {
    options.footer->setFont(interFont(12, 600, 0.2));
    options.footer->setStyleSheet(QStringLiteral("QLabel { color: rgba(255, 255, 255, 107); }"));
    // The whole width: a footer that wraps on a narrow window gets the
    // height of its lines at that width, its text centred on them.
    column_->addWidget(options.footer);
  }
  // Needs column_ and lockup_, so it comes after they are made.
  arrange();
}

void OnboardingFrame::resizeEvent(QResizeEvent* event) {
  arrange();
  QWidget::resizeEvent(event);
}

// Runs on each resize but works only when the narrow state flips. arranged_ lets the first call
// through, since narrow_ starts as false and a wide window would otherwise look already arranged
// and get no margins.
void OnboardingFrame::arrange() {
  const bool narrow = isNarrowWindow(this);
  if (arranged_ && narrow == narrow_) return;
  arranged_ = true;
  narrow_ = narrow;
  const int side = narrow ? 16 : 40;
  column_->setContentsMargins(side, 16, side, 16);
  lockup_->setLockupSize(narrow ? 34 : 38);
}

bool OnboardingFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lockup_ && event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton) QDesktopServices::openUrl(QUrl(AppConfig::siteUrl()));
    // Releases of the other buttons are swallowed too; only the left one opens the site.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void OnboardingFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(0x1B, 0x1D, 0x20));
  // The glow: centred above the top edge (alignment 0, -1.35), its radius
  // 1.25 times the shorter side.
  const QPointF centre(width() / 2.0, height() / 2.0 * (1 - 1.35));
  // In a frame 1000 wide and 800 high the centre lies at (500, -140) and the radius is 1000, so
  // straight below the centre the glow ends at 860, just past the bottom edge.
  QRadialGradient glow(centre, 1.25 * std::min(width(), height()));
  glow.setColorAt(0, withOpacity(kGold, 0.20));
  glow.setColorAt(0.45, withOpacity(kGold, 0.04));
  glow.setColorAt(1, withOpacity(kGold, 0));
  painter.fillRect(rect(), glow);
}

OnboardingCard::OnboardingCard(QWidget* child, QMargins padding, QWidget* parent)
    : QWidget(parent), padding_(padding) {
  setObjectName(QStringLiteral("onboardingCard"));
  auto* column = new QVBoxLayout(this);
  column->setSpacing(0);
  column->addWidget(child);
  fitPadding();
}

void OnboardingCard::resizeEvent(QResizeEvent* event) {
  fitPadding();
  QWidget::resizeEvent(event);
}

// The padding given to the constructor holds from 600 up; a narrower window gets the fixed smaller
// margins whatever padding_ says.
void OnboardingCard::fitPadding() {
  const QMargins wanted = isNarrowWindow(this) ? QMargins(20, 24, 20, 20) : padding_;
  if (layout()->contentsMargins() != wanted) layout()->setContentsMargins(wanted);
}

void OnboardingCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(withOpacity(Qt::white, 0.08), 1));
  painter.setBrush(withOpacity(QColor(0x23, 0x26, 0x29), 0.92));
  // The pen is 1 wide and centred on its path: without the half-pixel inset, half of the border
  // would fall outside the widget and be cut.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 22, 22);
}

OnboardingChip::OnboardingChip(const QString& label, AppIcon icon, QWidget* parent)
    : QWidget(parent), label_(label), icon_(icon) {
  setFont(interFont(12, 600, 0.2));
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

// The 24 are the 12 on each side that paintEvent leaves free, and 14 + 6 are the icon and its gap.
// A label 50.3 wide counts as 51 + 1 = 52, so with an icon the chip asks for 96, and painting has
// 96 - 24 - 20 = 52 left for the text.
QSize OnboardingChip::sizeHint() const {
  const QFontMetrics metrics(font());
  const int iconWidth = icon_.isNull() ? 0 : 14 + 6;
  // Rounded up: a width rounded down would make the painting cut the label.
  const int label = qCeil(QFontMetricsF(font()).horizontalAdvance(label_)) + 1;
  return {24 + iconWidth + label, metrics.height() + 10};
}

// Lets a tight layout squeeze the chip below its hint; paintEvent then shortens the label with an
// ellipsis.
QSize OnboardingChip::minimumSizeHint() const { return {40, sizeHint().height()}; }

void OnboardingChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(withOpacity(kGold, 0.35), 1));
  painter.setBrush(withOpacity(kGold, 0.08));
  painter.drawRoundedRect(shape, shape.height() / 2, shape.height() / 2);
  QRectF content = QRectF(rect()).adjusted(12, 0, -12, 0);
  if (!icon_.isNull()) {
    icon_.paint(painter, QRectF(content.left(), 0, 14, height()), 14, kChipText);
    // The icon's 14 and the gap of 6, as counted in sizeHint.
    content.setLeft(content.left() + 20);
  }
  painter.setPen(kChipText);
  painter.setFont(font());
  const QString shown = painter.fontMetrics().elidedText(label_, Qt::ElideRight, qFloor(content.width()));
  painter.drawText(content, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shown);
}

}  // namespace vt
