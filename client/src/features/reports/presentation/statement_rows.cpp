#include "features/reports/presentation/statement_rows.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <climits>

#include "features/reports/presentation/statements_pdf.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/mono_text_style.h"

namespace vt {
namespace {

constexpr int kAmountWidth = 112;
constexpr int kGap = 6;
constexpr int kRowSpacing = 2;
constexpr int kDetailIndent = 16;
constexpr int kSpaceHeight = 18;
constexpr int kLineMargin = 4;
constexpr int kHeadingAbove = 10;
constexpr int kHeadingBelow = 2;

bool strong(const StatementRows::Row& row) { return row.level <= 1; }

}  // namespace

StatementRows::StatementRows(QList<Row> rows, bool compare, QWidget* parent)
    : QWidget(parent), rows_(std::move(rows)), compare_(compare) {
  setObjectName(QStringLiteral("statementRows"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  const AppTheme& theme = AppTheme::current();
  heading_ = theme.text(TextRole::labelMedium).font;
  body_ = theme.text(TextRole::bodyMedium).font;
  strong_ = theme.text(TextRole::titleSmall).font;
  mono_ = MonoTextStyle::mono(theme).font;
  monoStrong_ = MonoTextStyle::monoStrong(theme).font;
}

QString StatementRows::captionOf(const Row& row) const {
  return row.kind == Row::Kind::heading ? row.caption.toUpper() : row.caption;
}

const QFont& StatementRows::captionFont(const Row& row) const {
  if (row.kind == Row::Kind::heading) return heading_;
  return strong(row) ? strong_ : body_;
}

int StatementRows::indentOf(const Row& row) const {
  return row.kind == Row::Kind::line && row.level >= 2 ? kDetailIndent : 0;
}

int StatementRows::captionWidth(const Row& row, int width) const {
  if (row.kind == Row::Kind::heading) return std::max(1, width);
  const int amounts = (compare_ ? 2 : 1) * (kAmountWidth + kGap);
  return std::max(1, width - indentOf(row) - amounts);
}

QStringList StatementRows::texts() const {
  QStringList texts;
  for (const Row& row : rows_) {
    if (row.kind == Row::Kind::space) continue;
    texts << captionOf(row);
    if (row.kind != Row::Kind::line) continue;
    texts << StatementsPdf::amountText(row.current);
    if (compare_) texts << StatementsPdf::amountText(row.previous);
  }
  return texts;
}

const QList<StatementRows::Placed>& StatementRows::placesAt(int width) const {
  if (width == placedWidth_) return placed_;
  placed_.clear();
  placed_.reserve(rows_.size());
  const int amountHeight = std::max(QFontMetrics(mono_).height(), QFontMetrics(monoStrong_).height());
  int top = 0;
  bool first = true;
  for (const Row& row : rows_) {
    Placed place;
    if (row.kind == Row::Kind::space) {
      place.top = top;
      place.height = kSpaceHeight;
      placed_.append(place);
      top += kSpaceHeight;
      continue;
    }
    if (!first) top += kRowSpacing;
    first = false;
    place.top = top;
    const QFontMetrics metrics(captionFont(row));
    const int text =
        metrics.boundingRect(QRect(0, 0, captionWidth(row, width), INT_MAX), Qt::TextWordWrap, captionOf(row)).height();
    if (row.kind == Row::Kind::heading) {
      place.height = kHeadingAbove + text + kHeadingBelow;
    } else {
      place.rule = strong(row) ? (row.level == 0 ? 2 : 1) : 0;
      place.height = place.rule + 2 * kLineMargin + std::max(text, amountHeight);
    }
    placed_.append(place);
    top += place.height;
  }
  placedWidth_ = width;
  placedHeight_ = top;
  return placed_;
}

int StatementRows::heightForWidth(int width) const {
  placesAt(width);
  return placedHeight_;
}

QSize StatementRows::sizeHint() const {
  const int width = 480;
  return {width, heightForWidth(width)};
}

QSize StatementRows::minimumSizeHint() const {
  const int amounts = (compare_ ? 2 : 1) * (kAmountWidth + kGap);
  const int width = kDetailIndent + amounts + QFontMetrics(body_).averageCharWidth() * 8;
  return {width, heightForWidth(width)};
}

void StatementRows::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    placedWidth_ = -1;
    updateGeometry();
  }
  QWidget::changeEvent(event);
}

void StatementRows::paintEvent(QPaintEvent* event) {
  const AppTheme& theme = AppTheme::of(this);
  const QColor text = theme.colors().onSurface;
  const QColor muted = theme.muted();
  const QColor rule = theme.colors().outlineVariant;
  const int width = this->width();
  const QList<Placed>& places = placesAt(width);
  const QRect dirty = event->rect();
  QPainter painter(this);
  for (qsizetype i = 0; i < rows_.size(); ++i) {
    const Row& row = rows_[i];
    const Placed& place = places[i];
    if (row.kind == Row::Kind::space) continue;
    if (place.top > dirty.bottom()) break;
    if (place.top + place.height < dirty.top()) continue;
    if (row.kind == Row::Kind::heading) {
      painter.setPen(muted);
      painter.setFont(heading_);
      painter.drawText(QRect(0, place.top + kHeadingAbove, width, place.height - kHeadingAbove - kHeadingBelow),
                       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, captionOf(row));
      continue;
    }
    if (place.rule > 0) painter.fillRect(QRect(0, place.top, width, place.rule), rule);
    const int top = place.top + place.rule + kLineMargin;
    const int height = place.height - place.rule - 2 * kLineMargin;
    const int left = indentOf(row);
    painter.setPen(text);
    painter.setFont(captionFont(row));
    painter.drawText(QRect(left, top, captionWidth(row, width), height),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, row.caption);
    painter.setFont(strong(row) ? monoStrong_ : mono_);
    int right = width;
    if (compare_) {
      painter.drawText(QRect(right - kAmountWidth, top, kAmountWidth, height), Qt::AlignRight | Qt::AlignVCenter,
                       StatementsPdf::amountText(row.previous));
      right -= kAmountWidth + kGap;
    }
    painter.drawText(QRect(right - kAmountWidth, top, kAmountWidth, height), Qt::AlignRight | Qt::AlignVCenter,
                     StatementsPdf::amountText(row.current));
  }
}

}  // namespace vt
