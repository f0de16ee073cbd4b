/*
 * Paints a list of rows as headings, gaps, and captions with one or two amounts, without child
 * widgets. setRows turns the rows into drawn texts and marks the cached layout stale; nothing is
 * measured until a size is asked for or a paint event comes. Both go through layOut, which stacks
 * the rows from the top and takes each caption's height from captionHeight. Measuring and painting
 * share captionRoom and the shape caches, so a caption is drawn with the wrapping its row was
 * measured for. The caches are keyed by text within a face and rely on fonts_ staying as the
 * constructor filled it.
 */
#include "features/reports/presentation/statement_rows.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "features/reports/presentation/statements_pdf.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/mono_text_style.h"

namespace vt {
namespace {

// captionRoom takes this and the gap off once per amount column, and paintEvent steps left by the
// same sum, so captions and amounts keep to their own parts of the row.
constexpr int kAmountWidth = 112;
constexpr int kGap = 6;
constexpr int kRowSpacing = 2;
constexpr int kDetailIndent = 16;
constexpr int kSpaceHeight = 18;
constexpr int kLineMargin = 4;
constexpr int kHeadingAbove = 10;
constexpr int kHeadingBelow = 2;
constexpr int kPreferredWidth = 480;
// Wrapped heights are kept for this many widths of a caption's room.
constexpr qsizetype kWrappedWidths = 8;

// Levels 0 and 1 get the strong faces and a rule, higher levels neither. Callers sort headings and
// spaces out first, so the level counts for lines only.
bool strong(const StatementRows::Row& row) { return row.level <= 1; }

}  // namespace

StatementRows::StatementRows(QList<Row> rows, bool compare, QWidget* parent) : QWidget(parent), compare_(compare) {
  setObjectName(QStringLiteral("statementRows"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  const AppTheme& theme = AppTheme::current();
  fonts_[headingFace] = theme.text(TextRole::labelMedium).font;
  fonts_[bodyFace] = theme.text(TextRole::bodyMedium).font;
  fonts_[strongFace] = theme.text(TextRole::titleSmall).font;
  fonts_[monoFace] = MonoTextStyle::mono(theme).font;
  fonts_[monoStrongFace] = MonoTextStyle::monoStrong(theme).font;
  // Amounts are digits and marks of a monospaced face: each glyph looked up
  // on its own draws them the same, without shaping every new amount.
  for (const Face face : {monoFace, monoStrongFace})
    fonts_[face].setStyleStrategy(QFont::StyleStrategy(fonts_[face].styleStrategy() | QFont::PreferNoShaping));
  // The taller of the two amount faces, so that a line's height does not depend on which of them
  // it uses.
  amountHeight_ = std::max(QFontMetrics(fonts_[monoFace]).height(), QFontMetrics(fonts_[monoStrongFace]).height());
  setRows(std::move(rows), compare);
}

StatementRows::~StatementRows() = default;

void StatementRows::setRows(QList<Row> rows, bool compare) {
  rows_ = std::move(rows);
  compare_ = compare;
  captions_.clear();
  currents_.clear();
  previouses_.clear();
  for (const Row& row : std::as_const(rows_)) {
    // The three text lists run parallel to rows_: a row without amounts still appends empty texts,
    // so index i means the same row in each of them.
    captions_ << (row.kind == Row::Kind::heading ? row.caption.toUpper() : row.caption);
    const bool amounts = row.kind == Row::Kind::line;
    currents_ << (amounts ? StatementsPdf::amountText(row.current) : QString());
    previouses_ << (amounts ? StatementsPdf::amountText(row.previous) : QString());
  }
  // Has to follow the rebuilt amount texts and the new compare_, as it reads both to tell which
  // shapes are still shown.
  keepShapesInUse();
  // Marks placed_ as stale. It holds one place per row and paintEvent indexes it by row, so old
  // places must not outlive a change of rows.
  placedWidth_ = -1;
  unwrappedHeight_ = -1;
  updateGeometry();
  update();
}

void StatementRows::keepShapesInUse() {
  // Captions come from a few statements or a form and return with the next
  // rows: they are all kept. Amounts are kept while shown.
  QHash<QString, Shaped> amounts[faceCount];
  for (qsizetype i = 0; i < rows_.size(); ++i) {
    const Row& row = rows_[i];
    if (row.kind != Row::Kind::line) continue;
    const Face face = strong(row) ? monoStrongFace : monoFace;
    // Without the comparison the second text is empty, so the shape of a previous amount goes
    // unless the same text is also a current amount in that face.
    for (const QString& text : {currents_[i], compare_ ? previouses_[i] : QString()})
      if (const auto found = shaped_[face].constFind(text); found != shaped_[face].constEnd())
        amounts[face].insert(text, *found);
  }
  for (const Face face : {monoFace, monoStrongFace}) shaped_[face] = std::move(amounts[face]);
}

StatementRows::Face StatementRows::captionFace(const Row& row) const {
  if (row.kind == Row::Kind::heading) return headingFace;
  return strong(row) ? strongFace : bodyFace;
}

int StatementRows::indentOf(const Row& row) const {
  return row.kind == Row::Kind::line && row.level >= 2 ? kDetailIndent : 0;
}

int StatementRows::captionRoom(const Row& row, int width) const {
  if (row.kind == Row::Kind::heading) return std::max(1, width);
  // Each amount column costs 112 + 6 = 118. A detail line in a view 480 wide keeps 480 - 16 - 118
  // = 346 for its caption, or 228 when compared. The floor of 1 keeps a very narrow view from
  // giving a zero or negative room.
  const int amounts = (compare_ ? 2 : 1) * (kAmountWidth + kGap);
  return std::max(1, width - indentOf(row) - amounts);
}

QStringList StatementRows::texts() const {
  QStringList texts;
  for (qsizetype i = 0; i < rows_.size(); ++i) {
    const Row& row = rows_[i];
    if (row.kind == Row::Kind::space) continue;
    texts << captions_[i];
    if (row.kind != Row::Kind::line) continue;
    texts << currents_[i];
    if (compare_) texts << previouses_[i];
  }
  return texts;
}

// Returns a reference into the face's hash, good only until another text is added to that same
// hash; callers use it before they shape the next one.
const StatementRows::Shaped& StatementRows::shaped(Face face, const QString& text) const {
  QHash<QString, Shaped>& cache = shaped_[face];
  if (const auto found = cache.constFind(text); found != cache.constEnd()) return *found;
  auto layout = std::make_shared<QTextLayout>(text, fonts_[face], const_cast<StatementRows*>(this));
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout->setTextOption(option);
  // The glyphs stay after the layout, so drawing shapes nothing again.
  layout->setCacheEnabled(true);
  layout->beginLayout();
  QTextLine line = layout->createLine();
  // A width no caption reaches, so the line is never cut short and naturalTextWidth gives what the
  // text really takes.
  if (line.isValid()) line.setLineWidth(1e6);
  layout->endLayout();
  Shaped made{layout, line.isValid() ? line.naturalTextWidth() : 0.0, line.isValid() ? line.height() : 0.0};
  return *cache.insert(text, std::move(made));
}

const StatementRows::Wrapped& StatementRows::wrapped(Face face, const QString& text, int room) const {
  Wrapped& kept = wrapped_[face][text];
  // Only the layout of the last room is kept. A new room lays the lines out again and replaces it,
  // while heights remembers the earlier results. Rooms are at least 1, so the initial -1 matches
  // none.
  if (kept.room == room) return kept;
  auto layout = std::make_shared<QTextLayout>(text, fonts_[face], const_cast<StatementRows*>(this));
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout->setTextOption(option);
  layout->setCacheEnabled(true);
  // Lines one under another with the font's leading between them, as
  // QPainter::drawText places a wrapped text.
  const qreal leading = QFontMetricsF(fonts_[face], const_cast<StatementRows*>(this)).leading();
  qreal height = -leading;
  layout->beginLayout();
  for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
    line.setLineWidth(room);
    height += leading;
    line.setPosition(QPointF(0, height));
    height += line.height();
  }
  layout->endLayout();
  kept.lines = std::move(layout);
  kept.room = room;
  kept.height = std::max(0.0, height);
  if (kept.heights.size() >= kWrappedWidths) kept.heights.removeFirst();
  kept.heights.append({room, kept.height});
  return kept;
}

qreal StatementRows::captionHeight(Face face, const QString& text, int room) const {
  const Shaped& one = shaped(face, text);
  // The single line's width decides first, so a caption that fits never gets a wrapped layout. One
  // that does not fit is looked up among its measured heights before it is laid out anew.
  if (one.width <= room) return one.height;
  if (const auto found = wrapped_[face].constFind(text); found != wrapped_[face].constEnd())
    for (const auto& [measured, height] : found->heights)
      if (measured == room) return height;
  return wrapped(face, text, room).height;
}

int StatementRows::layOut(int width, QList<Placed>* places) const {
  int top = 0;
  bool first = true;
  for (qsizetype i = 0; i < rows_.size(); ++i) {
    const Row& row = rows_[i];
    Placed place;
    if (row.kind == Row::Kind::space) {
      place.top = top;
      place.height = kSpaceHeight;
      if (places) places->append(place);
      top += kSpaceHeight;
      continue;
    }
    // Spacing goes before each heading or line but the first. A space row adds none of its own;
    // its height is the whole gap.
    if (!first) top += kRowSpacing;
    first = false;
    place.top = top;
    const Face face = captionFace(row);
    const int text =
        width < 0 ? int(std::ceil(shaped(face, captions_[i]).height))
                  : int(std::ceil(captionHeight(face, captions_[i], captionRoom(row, width))));
    if (row.kind == Row::Kind::heading) {
      place.height = kHeadingAbove + text + kHeadingBelow;
    } else {
      // A total gets a rule 2 high, a subtotal 1, a detail none. A subtotal with a caption 20 high
      // and amounts 18 high takes 1 + 2 * 4 + 20 = 29.
      place.rule = strong(row) ? (row.level == 0 ? 2 : 1) : 0;
      place.height = place.rule + 2 * kLineMargin + std::max(text, amountHeight_);
    }
    if (places) places->append(place);
    top += place.height;
  }
  return top;
}

const QList<StatementRows::Placed>& StatementRows::placesAt(int width) const {
  if (width == placedWidth_) return placed_;
  placed_.clear();
  placed_.reserve(rows_.size());
  placedHeight_ = layOut(width, &placed_);
  placedWidth_ = width;
  return placed_;
}

int StatementRows::heightForWidth(int width) const {
  if (width == placedWidth_) return placedHeight_;
  // A height asked at another width than the one drawn leaves the drawn
  // places alone.
  return layOut(width, nullptr);
}

QSize StatementRows::sizeHint() const {
  // Measured at most once per set of rows; setRows puts it back to -1.
  if (unwrappedHeight_ < 0) unwrappedHeight_ = layOut(-1, nullptr);
  return {kPreferredWidth, unwrappedHeight_};
}

QSize StatementRows::minimumSizeHint() const {
  const int amounts = (compare_ ? 2 : 1) * (kAmountWidth + kGap);
  const int width = kDetailIndent + amounts + QFontMetrics(fonts_[bodyFace]).averageCharWidth() * 8;
  return {width, sizeHint().height()};
}

void StatementRows::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    // Drops the places only. The shapes stay, as they are made from fonts_, which this event does
    // not touch.
    placedWidth_ = -1;
    updateGeometry();
  }
  QWidget::changeEvent(event);
}

void StatementRows::drawCaption(QPainter& painter, Face face, const QString& text, const QRect& box) const {
  // Left aligned, centred in the box's height, wrapped when too wide.
  const Shaped& one = shaped(face, text);
  if (one.width <= box.width()) {
    one.line->draw(&painter, QPointF(box.left(), box.top() + (box.height() - one.height) / 2));
    return;
  }
  const Wrapped& lines = wrapped(face, text, box.width());
  lines.lines->draw(&painter, QPointF(box.left(), box.top() + (box.height() - lines.height) / 2));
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
  const auto amount = [&](Face face, const QString& value, int right, int top, int height) {
    // Right aligned in its column, centred in the row's height.
    const Shaped& one = shaped(face, value);
    one.line->draw(&painter, QPointF(right - one.width, top + (height - one.height) / 2));
  };
  for (qsizetype i = 0; i < rows_.size(); ++i) {
    const Row& row = rows_[i];
    const Placed& place = places[i];
    if (row.kind == Row::Kind::space) continue;
    // Tops never decrease from row to row, so nothing after this one can reach into the area to
    // repaint.
    if (place.top > dirty.bottom()) break;
    if (place.top + place.height < dirty.top()) continue;
    if (row.kind == Row::Kind::heading) {
      painter.setPen(muted);
      drawCaption(painter, headingFace, captions_[i],
                  QRect(0, place.top + kHeadingAbove, width, place.height - kHeadingAbove - kHeadingBelow));
      continue;
    }
    if (place.rule > 0) painter.fillRect(QRect(0, place.top, width, place.rule), rule);
    // Takes the rule and both margins off again, the reverse of the sum in layOut, which leaves
    // the taller of caption and amount.
    const int top = place.top + place.rule + kLineMargin;
    const int height = place.height - place.rule - 2 * kLineMargin;
    const int left = indentOf(row);
    painter.setPen(text);
    drawCaption(painter, captionFace(row), captions_[i], QRect(left, top, captionRoom(row, width), height));
    const Face amounts = strong(row) ? monoStrongFace : monoFace;
    // Columns are filled from the right edge: the previous amount stands outermost when compared,
    // otherwise the current one does.
    int right = width;
    if (compare_) {
      amount(amounts, previouses_[i], right, top, height);
      right -= kAmountWidth + kGap;
    }
    amount(amounts, currents_[i], right, top, height);
  }
}

}  // namespace vt
