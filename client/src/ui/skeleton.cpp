/*
 * Draws placeholders for content that is still loading, from a single box up to a whole page. The
 * list, the card and the page are built from the same box widget, and each box runs its own sweep
 * animation: showing a box starts it, its value changes ask for repaints, and painting turns the
 * current phase into a gradient. The colours are read from the theme at each paint, so nothing has
 * to be rebuilt when they change.
 */
#include "ui/skeleton.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "platform/theme/app_theme.h"
#include "ui/app_card.h"

namespace vt {

Skeleton::Skeleton(std::optional<int> width, int height, qreal radius, QWidget* parent)
    : QWidget(parent), radius_(radius) {
  setObjectName(QStringLiteral("skeleton"));
  setFixedHeight(height);
  if (width) {
    setFixedWidth(*width);
  } else {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumWidth(8);
  }
}

// Before the first show there is no animation yet, so the phase is 0.
qreal Skeleton::phase() const { return sweep_ ? sweep_->currentValue().toReal() : 0; }

bool Skeleton::isAnimating() const { return sweep_ && sweep_->state() == QAbstractAnimation::Running; }

void Skeleton::showEvent(QShowEvent* event) {
  if (!sweep_) {
    sweep_ = new QVariantAnimation(this);
    sweep_->setStartValue(0.0);
    sweep_->setEndValue(1.0);
    sweep_->setDuration(1400);
    sweep_->setLoopCount(-1);
    // The overload without arguments is picked, so the signal's value is dropped and painting
    // reads it back through phase().
    connect(sweep_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
  }
  sweep_->start();
  QWidget::showEvent(event);
}

void Skeleton::hideEvent(QHideEvent* event) {
  // The loop count of -1 never ends by itself; without this stop a hidden box would go on ticking.
  if (sweep_) sweep_->stop();
  QWidget::hideEvent(event);
}

void Skeleton::paintEvent(QPaintEvent*) {
  const QColor ink = AppTheme::of(this).colors().onSurface;
  // The band runs from 4t - 2 to 4t in alignment units, -1 being the left
  // edge and 1 the right one; outside it the fill stays at the edge colour.
  const qreal t = phase();
  // With a width of 200, t = 0 puts the band from -100 to 100 with its peak on the left edge, t =
  // 0.25 from 0 to 200, and t = 0.5 from 100 to 300 with its peak on the right edge. From t = 0.75
  // on it lies past the box, which is then evenly filled.
  auto xOf = [this](qreal alignment) { return (alignment + 1) / 2 * width(); };
  QLinearGradient band(xOf(4 * t - 2), 0, xOf(4 * t), 0);
  band.setColorAt(0, withOpacity(ink, 0.06));
  band.setColorAt(0.5, withOpacity(ink, 0.12));
  band.setColorAt(1, withOpacity(ink, 0.06));
  band.setSpread(QGradient::PadSpread);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(band);
  painter.drawRoundedRect(rect(), radius_, radius_);
}

SkeletonCard::SkeletonCard(int height, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("skeletonCard"));
  setFixedHeight(height);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(10);
  column->addWidget(new Skeleton(160, 14, 8, this));
  column->addWidget(new Skeleton(220, 12, 6, this));
  column->addWidget(new Skeleton(120, 12, 6, this));
  column->addStretch(1);
}

void SkeletonCard::paintEvent(QPaintEvent*) {
  const ColorScheme& c = AppTheme::of(this).colors();
  QPainter painter(this);
  paintCardSurface(painter, rect(), c.surfaceContainerLowest, c.outline, 16);
}

SkeletonList::SkeletonList(int rows, int rowHeight, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("skeletonList"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  for (int i = 0; i < rows; ++i) {
    auto* row = new QWidget(this);
    row->setFixedHeight(rowHeight);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(16);
    // The stretches share what the fixed box and the two gaps leave: in a row 588 wide, 588 - 56 -
    // 32 = 500 gives 300 and 200.
    line->addWidget(new Skeleton(std::nullopt, 12, 6, row), 3, Qt::AlignVCenter);
    line->addWidget(new Skeleton(std::nullopt, 12, 6, row), 2, Qt::AlignVCenter);
    line->addWidget(new Skeleton(56, 12, 6, row), 0, Qt::AlignVCenter);
    column->addWidget(row);
  }
}

SkeletonPage::SkeletonPage(int cards, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("skeletonPage"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroller = new QScrollArea(this);
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setWidgetResizable(true);
  outer->addWidget(scroller);
  // Created without a parent because setWidget takes ownership; its layout has to be in place
  // before that call.
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addWidget(new Skeleton(220, 24, 8, page));
  column->addWidget(new Skeleton(320, 12, 6, page));
  column->addSpacing(14);
  if (cards > 0) {
    auto* cardRow = new QWidget(page);
    cardRow->setObjectName(QStringLiteral("skeletonCardRow"));
    auto* row = new QHBoxLayout(cardRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    for (int i = 0; i < cards; ++i) row->addWidget(new SkeletonCard(88, cardRow), 1);
    column->addWidget(cardRow);
    column->addSpacing(14);
  }
  column->addWidget(new SkeletonList(6, 56, page));
  column->addStretch(1);
  scroller->setWidget(page);
}

}  // namespace vt
