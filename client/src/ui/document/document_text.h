#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <Qt>
#include <vector>

class QPaintDevice;
class QPainter;
class QRectF;

namespace vt::doc {

// How a piece of document text is set. Sizes are in points (the units of the
// page); a line is lineHeight × size high.
struct TextStyle {
  qreal size = 9.5;
  bool bold = false;
  QColor color = Qt::black;
  qreal letterSpacing = 0;
  qreal lineHeight = 1.3;
  Qt::Alignment align = Qt::AlignLeft;
  // 0: as many lines as the text needs; otherwise the text stops after that
  // many lines.
  int maxLines = 0;
  // One line, cut with an ellipsis when too long.
  bool elide = false;
  // The monospaced document face (its bold is the semi-bold weight) instead
  // of the text face.
  bool mono = false;
  // Every wrapped line of a paragraph spread to the full width by widening
  // its word gaps; a paragraph's last line (before a line break or at the
  // end) stays as `align` sets it.
  bool justify = false;
};

// Makes sure the document typeface is registered with the application.
// Throws std::runtime_error when it is not installed: a document must never
// be printed in a stand-in face that the PDF could not embed the same way.
void requireDocumentFonts();
// The same for the monospaced document face.
void requireMonoDocumentFonts();

// The document font of `style` for painting on `device`: sized so that one
// point of the page is one unit of the painter's coordinates, whatever the
// device's resolution.
QFont documentFont(const TextStyle& style, const QPaintDevice* device);

// The height of `text` set in `style` within `width`, measured on a
// reference device of 72 dots per inch.
qreal textHeight(const QString& text, const TextStyle& style, qreal width);
// The width of the widest line of `text` without wrapping.
qreal textWidth(const QString& text, const TextStyle& style);

// Draws `text` in `box` (its top edge is the first line's top).
void drawText(QPainter& painter, const QRectF& box, const QString& text, const TextStyle& style);

// One line of text as drawText breaks it.
struct SetLine {
  QString text;
  // The last line of its paragraph: never justified.
  bool endsParagraph = true;
};
// The lines of `text` within `width`, where drawText breaks them.
std::vector<SetLine> setLines(const QString& text, const TextStyle& style, qreal width);
// Draws one such line in `box` as drawText would.
void drawSetLine(QPainter& painter, const QRectF& box, const SetLine& line, const TextStyle& style);

}  // namespace vt::doc
