#include "ui/elided_line.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

namespace vt {

namespace {

constexpr QChar kEllipsis{0x2026};

// Lays the layout's text out on one line as a static text does, leading
// included, and keeps its glyphs past the end of the layout.
QTextLine layOutLine(QTextLayout& layout) {
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.setCacheEnabled(true);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLeadingIncluded(true);
  line.setLineWidth(1e6);
  layout.endLayout();
  return line;
}

}  // namespace

qsizetype ElidedLine::glyphCount() const {
  qsizetype count = 0;
  for (const QGlyphRun& run : runs_) count += run.glyphIndexes().size();
  return count;
}

// A text that fits is shaped once and drawn from that shaping. One that does
// not is cut where the font metrics' eliding cuts it (the longest run of
// whole characters narrower than the width less the ellipsis, measured in
// that same shaping) and the cut text with its ellipsis is shaped for
// drawing; nothing is drawn when not even the ellipsis fits.
void ElidedLine::layOut(const QString& text, const QFont& font, int width) {
  width_ = width;
  font_ = font;
  runs_.clear();
  QTextLayout layout(text, font);
  const QTextLine line = layOutLine(layout);
  if (line.naturalTextWidth() <= width) {
    runs_ = layout.glyphRuns();
    size_ = QSizeF(line.naturalTextWidth(), line.height());
    return;
  }
  const qreal room = width - QFontMetricsF(font).horizontalAdvance(kEllipsis);
  size_ = QSizeF(0, line.height());
  if (room < 0) return;
  const auto length = static_cast<int>(text.size());
  int cut = 0;
  for (int next = layout.nextCursorPosition(0); next < length && line.cursorToX(next) < room;
       next = layout.nextCursorPosition(next))
    cut = next;
  QTextLayout elided(text.left(cut) + kEllipsis, font);
  const QTextLine elidedLine = layOutLine(elided);
  runs_ = elided.glyphRuns();
  size_ = QSizeF(elidedLine.naturalTextWidth(), elidedLine.height());
}

void ElidedLine::drawAt(QPainter& painter, const QRect& box, Qt::Alignment align) const {
  qreal x = box.left();
  if (align & Qt::AlignHCenter) x = box.left() + (box.width() - size_.width()) / 2;
  qreal y = box.top() + (box.height() - size_.height()) / 2;
  if (align & Qt::AlignTop) y = box.top();
  if (align & Qt::AlignBottom) y = box.top() + box.height() - size_.height();
  for (const QGlyphRun& run : runs_) painter.drawGlyphRun(QPointF(x, y), run);
}

}  // namespace vt
