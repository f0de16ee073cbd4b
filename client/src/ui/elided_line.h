#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPainter>
#include <QRect>
#include <QSizeF>
#include <QString>

namespace vt {

// One line of text cut to a width with an ellipsis as the font metrics cut
// it, laid out once for its width and font and drawn again from its glyphs,
// for views that paint many short labels frame after frame. A text that fits
// is shaped once, not once to measure it and again to draw it.
class ElidedLine {
 public:
  // Draws the text in the painter's font and pen, cut to `box`'s width and
  // aligned in it. `text` is asked for the text only when the line is laid
  // out (the first time, or for a new width or font); `clear` forgets it.
  template <class Text>
  void draw(QPainter& painter, const Text& text, const QRect& box, Qt::Alignment align) {
    if (width_ != box.width() || font_ != painter.font()) layOut(text(), painter.font(), box.width());
    drawAt(painter, box, align);
  }
  void clear() { width_ = -1; }

  // What is drawn, for tests: the glyphs' count and the width taken.
  qsizetype glyphCount() const;
  qreal drawnWidth() const { return size_.width(); }

 private:
  void layOut(const QString& text, const QFont& font, int width);
  void drawAt(QPainter& painter, const QRect& box, Qt::Alignment align) const;

  int width_ = -1;
  QFont font_;
  QList<QGlyphRun> runs_;
  QSizeF size_;
};

}  // namespace vt
