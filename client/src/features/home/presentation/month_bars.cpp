/*
 * Draws months as pairs of bars and shows the amount under the pointer as a tooltip. A bar's index
 * carries its meaning: i / 2 is the month, even is revenue, odd is expenses, and barValue, barRect
 * and paintEvent share that rule. Painting and the tooltip test both take their rectangles from
 * barRect, which works from the present widget size, so the two stay together after a resize.
 */
#include "features/home/presentation/month_bars.h"

#include <QHelpEvent>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>

#include "platform/utils/date_format.h"
#include "platform/utils/money_format.h"

namespace vt {
namespace {

constexpr qreal kBarWidth = 14;
constexpr qreal kBarGap = 4;
constexpr qreal kTallest = 150;
constexpr qreal kStub = 2;
constexpr qreal kLabelHeight = 24;

}  // namespace

MonthBars::MonthBars(QList<MonthFigures> months, QString localeName, QColor revenue, QColor expenses, QWidget* parent)
    : QWidget(parent),
      months_(std::move(months)),
      localeName_(std::move(localeName)),
      revenue_(std::move(revenue)),
      expenses_(std::move(expenses)) {
  setObjectName(QStringLiteral("monthBars"));
  setMinimumHeight(178);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Starting from 0 makes an empty list, or one without positive amounts, give 0, which barRect
// tests before dividing.
double MonthBars::largest() const {
  double top = 0;
  for (const MonthFigures& month : months_) top = std::max({top, month.revenue, month.expenses});
  return top;
}

double MonthBars::barValue(int i) const {
  const MonthFigures& month = months_[i / 2];
  return i % 2 == 0 ? month.revenue : month.expenses;
}

QRectF MonthBars::barRect(int i) const {
  const qreal column = qreal(width()) / std::max<qsizetype>(1, months_.size());
  const qreal base = height() - kLabelHeight;
  const double top = largest();
  // The largest amount takes 150 pixels and the others scale to it: 500 against 2000 gives 37.5.
  // Zero and negative amounts are raised to the 2 pixel stub.
  const qreal tall = top > 0 ? std::clamp(qreal(barValue(i) / top * kTallest), kStub, kTallest) : kStub;
  // i / 2 must stay an integer division. At width 420 with six months a column is 70 and its side
  // margin 19, so bar 3 starts at 70 + 19 + 18 = 107.
  const qreal left = column * (i / 2) + (column - 2 * kBarWidth - kBarGap) / 2 + (i % 2) * (kBarWidth + kBarGap);
  return {left, base - tall, kBarWidth, tall};
}

void MonthBars::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < barCount(); ++i) {
    const QRectF bar = barRect(i);
    QColor colour = i % 2 == 0 ? revenue_ : expenses_;
    colour.setAlphaF(barValue(i) > 0 ? 0.9f : 0.25f);
    // Rounded at the top only: a rounded bar with its lower corners squared.
    const qreal radius = std::min<qreal>(4, bar.height() / 2);
    QPainterPath path;
    path.moveTo(bar.left(), bar.bottom());
    path.lineTo(bar.left(), bar.top() + radius);
    path.quadTo(bar.left(), bar.top(), bar.left() + radius, bar.top());
    path.lineTo(bar.right() - radius, bar.top());
    path.quadTo(bar.right(), bar.top(), bar.right(), bar.top() + radius);
    path.lineTo(bar.right(), bar.bottom());
    path.closeSubpath();
    painter.fillPath(path, colour);
  }
  painter.setPen(palette().color(QPalette::PlaceholderText));
  const qreal column = qreal(width()) / std::max<qsizetype>(1, months_.size());
  for (qsizetype m = 0; m < months_.size(); ++m) {
    const QString name = formatMonth(months_[m].month, localeName_).section(QLatin1Char(' '), 0, 0);
    painter.drawText(QRectF(column * m, height() - kLabelHeight + 4, column, kLabelHeight - 4),
                     Qt::AlignHCenter | Qt::AlignTop,
                     painter.fontMetrics().elidedText(name, Qt::ElideRight, static_cast<int>(column) - 4));
  }
}

bool MonthBars::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    for (int i = 0; i < barCount(); ++i) {
      // Two pixels more on each side close the 4 pixel gap inside a pair, so the tip doesn't
      // vanish between its bars.
      if (barRect(i).adjusted(-2, 0, 2, 0).contains(help->pos())) {
        QToolTip::showText(help->globalPos(), formatMoney(barValue(i)), this);
        return true;
      }
    }
    QToolTip::hideText();
    event->ignore();
    return true;
  }
  return QWidget::event(event);
}

}  // namespace vt
