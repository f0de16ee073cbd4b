#include "features/rentacar/presentation/rent_timeline.h"

#include <QEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <cmath>
#include <QToolTip>

#include "features/rentacar/presentation/rental_contract_pdf.h"
#include "features/rentacar/presentation/rental_editor.h"
#include "features/rentacar/presentation/vehicle_card.h"
#include "platform/theme/app_fonts.h"
#include "platform/theme/app_theme.h"
#include "platform/utils/date_format.h"
#include "platform/utils/money_format.h"
#include "ui/app_icon.h"

namespace vt {

namespace {

constexpr AppIcon kWrench{0xe869};
const QColor kServiceFill{0xE0, 0xA2, 0x4A};

QColor faded(QColor colour, qreal alpha) {
  colour.setAlphaF(alpha);
  return colour;
}

}  // namespace

class RentTimeline::Grid : public QWidget {
 public:
  explicit Grid(RentTimeline& owner) : owner_(owner) {
    setObjectName(QStringLiteral("rentTimelineGrid"));
    setMouseTracking(true);
  }

 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::ToolTip) {
      auto* help = static_cast<QHelpEvent*>(event);
      const QString text = owner_.tooltipAt(help->pos());
      if (text.isEmpty())
        QToolTip::hideText();
      else
        QToolTip::showText(help->globalPos(), text, this);
      return true;
    }
    return QWidget::event(event);
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    const Hit hit = owner_.hitAt(event->position().toPoint());
    setCursor(hit.kind == Hit::Kind::none ? Qt::ArrowCursor : Qt::PointingHandCursor);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) owner_.tap(event->position().toPoint());
  }
  void paintEvent(QPaintEvent* event) override;

 private:
  RentTimeline& owner_;
};

void RentTimeline::Grid::paintEvent(QPaintEvent* event) {
  const RentTimeline& o = owner_;
  const AppTheme& theme = AppTheme::current();
  const TimelineMeasures& m = o.measures_;
  const QDate today = o.now_.date();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRect dirty = event->rect();
  const QPen line(theme.colors().outlineVariant, 0.5);
  const QColor weekend = theme.colors().surfaceContainerLow;
  const int firstColumn = std::max(0, (dirty.left() - m.labelWidth) / std::max(o.dayWidth_, 1));
  const int lastColumn = std::min(o.shownDays_ - 1, (dirty.right() - m.labelWidth) / std::max(o.dayWidth_, 1) + 1);
  const int firstRow = std::max(0, (dirty.top() - m.headerHeight) / m.rowHeight);
  const int lastRow =
      std::min(static_cast<int>(o.rows_.size()) - 1, (dirty.bottom() - m.headerHeight) / m.rowHeight);
  const QString locale = o.l10n_ ? o.l10n_->localeName() : QStringLiteral("en");

  // Header.
  const QFont small = theme.text(TextRole::labelSmall).font;
  const QFont medium = theme.text(TextRole::labelMedium).font;
  QFont todayFont = o.compact_ ? small : medium;
  todayFont.setBold(true);
  const QLocale language(locale);
  for (int c = firstColumn; c <= lastColumn; ++c) {
    const QDate day = o.start_.addDays(c);
    const QRect cell(m.labelWidth + c * o.dayWidth_, 0, o.dayWidth_, m.headerHeight);
    if (day == today)
      painter.fillRect(cell, faded(kDeskGold, 0.18));
    else if (day.dayOfWeek() >= 6)
      painter.fillRect(cell, weekend);
    painter.setPen(line);
    painter.drawLine(cell.topLeft(), cell.bottomLeft());
    const QFont& dayFont = day == today ? todayFont : o.compact_ ? small : medium;
    Laid& laid = o.headers_[day.toJulianDay()];
    painter.setPen(theme.colors().onSurface);
    if (o.compact_) {
      painter.setFont(dayFont);
      laid.lines[0].draw(painter, [&] { return QString::number(day.day()); }, cell, Qt::AlignCenter);
    } else {
      painter.setFont(small);
      painter.setPen(theme.muted());
      laid.lines[0].draw(
          painter, [&] { return language.dayName(day.dayOfWeek(), QLocale::ShortFormat); },
          cell.adjusted(0, 2, 0, -cell.height() / 2), Qt::AlignHCenter | Qt::AlignBottom);
      painter.setFont(dayFont);
      painter.setPen(theme.colors().onSurface);
      laid.lines[1].draw(
          painter, [&] { return QString::number(day.day()); }, cell.adjusted(0, cell.height() / 2, 0, 0),
          Qt::AlignHCenter | Qt::AlignTop);
    }
  }
  if (firstRow > lastRow) return;

  // The day cells of the rows in view: a weekend's or today's shade cell by
  // cell (a tall fill is handed to worker threads, which costs more than it
  // saves here), and each day's line through every row at once.
  const int rowsTop = m.headerHeight + firstRow * m.rowHeight;
  const int rowsBottom = m.headerHeight + (lastRow + 1) * m.rowHeight - 1;
  for (int c = firstColumn; c <= lastColumn; ++c) {
    const QDate day = o.start_.addDays(c);
    const bool isToday = day == today;
    if (!isToday && day.dayOfWeek() < 6) continue;
    const QColor shade = isToday ? faded(kDeskGold, 0.08) : weekend;
    for (int r = firstRow; r <= lastRow; ++r) painter.fillRect(o.cellRect(r, c), shade);
  }
  painter.setPen(line);
  for (int c = firstColumn; c <= lastColumn; ++c) {
    const int x = m.labelWidth + c * o.dayWidth_;
    painter.drawLine(QPoint(x, rowsTop), QPoint(x, rowsBottom));
  }

  const QFont labelFont = monoFont(o.compact_ ? 12 : 13, 600);
  const QFont plateFont = monoFont(11, 400);
  const QFont nameFont = theme.text(TextRole::labelLarge).font;
  const QFont barFont = [&] {
    QFont font = theme.text(TextRole::labelSmall).font;
    font.setWeight(QFont::DemiBold);
    return font;
  }();
  for (int r = firstRow; r <= lastRow; ++r) {
    const Row& row = o.rows_[r];
    const int top = m.headerHeight + r * m.rowHeight;
    // Label.
    const QRect label(12, top, m.labelWidth - 24, m.rowHeight);
    painter.setPen(theme.colors().onSurface);
    if (o.compact_) {
      painter.setFont(labelFont);
      row.label[0].draw(
          painter, [&] { return row.car.plate.isEmpty() ? row.car.name : row.car.plate; }, label,
          Qt::AlignVCenter | Qt::AlignLeft);
    } else {
      painter.setFont(nameFont);
      row.label[0].draw(
          painter, [&] { return row.car.name; }, label.adjusted(0, 0, 0, -label.height() / 2),
          Qt::AlignBottom | Qt::AlignLeft);
      const auto second = [&] {
        return row.car.vehicleClass.isEmpty() ? row.car.plate
                                              : row.car.plate + QStringLiteral(" · ") + row.car.vehicleClass;
      };
      painter.setFont(plateFont);
      painter.setPen(theme.muted());
      row.label[1].draw(painter, second, label.adjusted(0, label.height() / 2 + 2, 0, 0), Qt::AlignTop | Qt::AlignLeft);
    }
    painter.setPen(line);
    painter.drawLine(QPointF(0, top), QPointF(width(), top));
    // Bars, later over earlier.
    for (const Bar& bar : row.bars) {
      if (!bar.area.intersects(dirty)) continue;
      QColor fill;
      QColor text;
      std::optional<QPen> outline;
      switch (bar.tone) {
        case BarTone::overdue:
          fill = theme.colors().error;
          text = theme.colors().onError;
          break;
        case BarTone::out:
          fill = kDeskGold;
          text = QColor(0x24, 0x27, 0x2B);
          break;
        case BarTone::reserved:
          fill = faded(kDeskGold, 0.12);
          text = theme.colors().onSurface;
          outline = QPen(kDeskGold, 1.5);
          break;
        case BarTone::closed:
          fill = theme.colors().surfaceContainerHighest;
          text = theme.muted();
          break;
      }
      o.drawBar(painter, bar.area, fill, outline);
      if (!o.compact_) {
        painter.setFont(barFont);
        painter.setPen(text);
        o.barTexts_[bar.rental].lines[0].draw(
            painter, [&] { return bar.rental->partnerName + QStringLiteral(" · ") + bar.rental->number; },
            bar.area.adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft);
      }
    }
    if (row.service) {
      QPainterPath path;
      path.addRoundedRect(QRectF(*row.service), 8, 8);
      painter.fillPath(path, faded(kServiceFill, 0.35));
      if (!o.compact_) {
        const QPixmap wrench = kWrench.toIcon(14, theme.colors().onSurface).pixmap(14, 14);
        painter.drawPixmap(row.service->left() + 6, row.service->center().y() - 7, wrench);
      }
    }
  }
}

void RentTimeline::drawBar(QPainter& painter, const QRect& area, const QColor& fill,
                           const std::optional<QPen>& outline) const {
  constexpr int radius = 8;
  const qreal ratio = grid_->devicePixelRatioF();
  // A bar too narrow for its two ends, or on a screen whose pixels do not
  // fall on whole points, is drawn as it is.
  if (area.width() < 2 * radius + 1 || ratio != std::floor(ratio)) {
    QPainterPath path;
    path.addRoundedRect(QRectF(area), radius, radius);
    painter.fillPath(path, fill);
    if (outline) {
      painter.setPen(*outline);
      painter.drawPath(path);
    }
    return;
  }
  const EndsKey key{fill.rgba(), outline ? outline->color().rgba() : 0, outline ? outline->widthF() : 0,
                    area.height(), ratio};
  // An outline reaches half its width out of the bar.
  const int margin = outline ? static_cast<int>(std::ceil(outline->widthF() / 2)) : 0;
  auto found = barEnds_.constFind(key);
  if (found == barEnds_.constEnd()) {
    QPixmap ends(QSize(2 * radius + 1 + 2 * margin, area.height() + 2 * margin) * ratio);
    ends.setDevicePixelRatio(ratio);
    ends.fill(Qt::transparent);
    QPainter draw(&ends);
    draw.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(margin, margin, 2 * radius + 1, area.height()), radius, radius);
    draw.fillPath(path, fill);
    if (outline) {
      draw.setPen(*outline);
      draw.drawPath(path);
    }
    draw.end();
    found = barEnds_.insert(key, ends);
  }
  // The left end, the middle column stretched over the bar, the right end.
  const int side = radius + margin;
  const int height = area.height() + 2 * margin;
  const int one = static_cast<int>(ratio);
  const int s = side * one;
  const int h = height * one;
  const int top = area.top() - margin;
  painter.drawPixmap(QRect(area.left() - margin, top, side, height), *found, QRect(0, 0, s, h));
  painter.drawPixmap(QRect(area.left() + radius, top, area.width() - 2 * radius, height), *found,
                     QRect(s, 0, one, h));
  painter.drawPixmap(QRect(area.right() + 1 - radius, top, side, height), *found, QRect(s + one, 0, s, h));
}

RentTimeline::RentTimeline(ProviderContainer& container, bool compact, QWidget* parent)
    : QScrollArea(parent), container_(container), measures_(TimelineMeasures::of(compact)), compact_(compact) {
  setObjectName(compact ? QStringLiteral("rentTimelineCompact") : QStringLiteral("rentTimeline"));
  setFrameShape(QFrame::NoFrame);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setWidgetResizable(false);
  grid_ = new Grid(*this);
  setWidget(grid_);
  viewport()->setAutoFillBackground(false);
  grid_->setAutoFillBackground(false);
}

void RentTimeline::setFleet(std::shared_ptr<const AppL10n> l10n, QList<FixedAsset> cars,
                            std::shared_ptr<const RentalDays> rentals, QDate start, int days, QDateTime now) {
  l10n_ = std::move(l10n);
  now_ = std::move(now);
  rentals_ = std::move(rentals);
  barTexts_.clear();
  headers_.clear();
  rows_.clear();
  rows_.reserve(cars.size());
  for (FixedAsset& car : cars) rows_.append(Row{std::move(car), {}, {}, std::nullopt, {}});
  setWindow(start, days);
}

void RentTimeline::setWindow(QDate start, int days) {
  start_ = start;
  days_ = std::max(days, 1);
  QHash<QString, qsizetype> index;
  index.reserve(rows_.size());
  for (qsizetype r = 0; r < rows_.size(); ++r) {
    rows_[r].rentals.clear();
    index.insert(rows_[r].car.id, r);
  }
  if (rentals_)
    for (const VehicleRental* rental : rentals_->index.within(start_, days_)) {
      const auto found = index.constFind(rental->assetId);
      if (found != index.constEnd()) rows_[*found].rentals.push_back(rental);
    }
  relayout();
}

void RentTimeline::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  relayout();
}

void RentTimeline::relayout() {
  const int offered = viewport()->width();
  shownDays_ = days_;
  if (compact_ && measures_.minDayWidth > 0)
    shownDays_ = std::clamp((offered - measures_.labelWidth) / measures_.minDayWidth, std::min(days_, 7), days_);
  dayWidth_ = measures_.dayWidth(offered, shownDays_);
  const int gridWidth = measures_.labelWidth + shownDays_ * dayWidth_;
  const int gridHeight = measures_.headerHeight + static_cast<int>(rows_.size()) * measures_.rowHeight;
  const bool scrolls = gridWidth > offered;
  const int barHeight = horizontalScrollBar()->sizeHint().height();
  setFixedHeight(gridHeight + (scrolls ? barHeight : 0) + 2);
  grid_->resize(std::max(gridWidth, offered), gridHeight);
  const QDate today = now_.date();
  for (int r = 0; r < rows_.size(); ++r) {
    Row& row = rows_[r];
    row.bars.clear();
    const int top = measures_.headerHeight + r * measures_.rowHeight + measures_.barInset;
    for (const VehicleRental* rental : row.rentals) {
      const std::optional<TimelineSpan> span = Timeline::barOf(*rental, start_, shownDays_);
      if (!span) continue;
      row.bars.append(Bar{rental,
                          QRect(measures_.labelWidth + span->first * dayWidth_ + 2, top,
                                span->count * dayWidth_ - 4, measures_.barHeight),
                          Timeline::toneOf(*rental, now_)});
    }
    row.service.reset();
    if (const std::optional<TimelineSpan> span = Timeline::serviceOf(row.car, today, start_, shownDays_))
      row.service = QRect(measures_.labelWidth + span->first * dayWidth_ + 2, top, span->count * dayWidth_ - 4,
                          measures_.barHeight);
  }
  grid_->update();
}

QRect RentTimeline::cellRect(int row, int column) const {
  return QRect(measures_.labelWidth + column * dayWidth_, measures_.headerHeight + row * measures_.rowHeight,
               dayWidth_, measures_.rowHeight);
}

QRect RentTimeline::barRect(const QString& rentalId) const {
  for (const Row& row : rows_)
    for (const Bar& bar : row.bars)
      if (bar.rental->id == rentalId) return bar.area;
  return {};
}

RentTimeline::Hit RentTimeline::hitAt(QPoint at) const {
  if (at.x() < measures_.labelWidth || at.y() < measures_.headerHeight || dayWidth_ <= 0) return {};
  const int r = (at.y() - measures_.headerHeight) / measures_.rowHeight;
  const int c = (at.x() - measures_.labelWidth) / dayWidth_;
  if (r >= rows_.size() || c >= shownDays_) return {};
  const Row& row = rows_[r];
  // The bar drawn last lies on top.
  for (auto bar = row.bars.crbegin(); bar != row.bars.crend(); ++bar)
    if (bar->area.contains(at)) return Hit{Hit::Kind::bar, r, start_.addDays(c), bar->rental};
  const QDate day = start_.addDays(c);
  if (row.service && row.service->contains(at)) return Hit{Hit::Kind::none, r, day, nullptr};
  if (!Timeline::canBook(row.rentals, day, now_.date())) return Hit{Hit::Kind::none, r, day, nullptr};
  return Hit{Hit::Kind::day, r, day, nullptr};
}

void RentTimeline::tap(QPoint at) {
  const Hit hit = hitAt(at);
  switch (hit.kind) {
    case Hit::Kind::none:
      return;
    case Hit::Kind::day:
      showRentalEditor(this, container_,
                       {.reserve = hit.day != now_.date(), .startOn = hit.day, .vehicle = rows_[hit.row].car});
      return;
    case Hit::Kind::bar: {
      const VehicleRental rental = *hit.rental;
      if (rental.status == RentalStatus::closed)
        printContract(this, container_, rental, rows_[hit.row].car);
      else
        showRentalEditor(this, container_, {.rental = rental});
      return;
    }
  }
}

QString RentTimeline::tooltipAt(QPoint at) const {
  const Hit hit = hitAt(at);
  if (hit.kind == Hit::Kind::bar) {
    const VehicleRental& r = *hit.rental;
    return r.number + QStringLiteral(" · ") + r.partnerName + u'\n' + formatDateTime(r.pickedAt) +
           QStringLiteral(" → ") + formatDateTime(r.returnedAt.value_or(r.dueAt)) + u'\n' + formatMoney(r.total());
  }
  if (hit.row >= 0) {
    const Row& row = rows_[hit.row];
    if (row.service && row.service->contains(at)) return row.car.serviceNote;
  }
  return {};
}

}  // namespace vt
