#pragma once

#include <QColor>
#include <QImage>
#include <QMarginsF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "ui/document/document_text.h"
#include "ui/document/qr_code.h"

class QPainter;
class QRectF;

namespace vt::doc {

// One piece of a document page: it knows its height for a given width and
// paints itself into a box of that width and height. Measures are points.
class Block {
 public:
  virtual ~Block() = default;
  virtual qreal height(qreal width) const = 0;
  virtual void paint(QPainter& painter, const QRectF& box) const = 0;
};

using BlockPtr = std::shared_ptr<const Block>;

BlockPtr space(qreal height);
BlockPtr text(QString text, TextStyle style);
// `text` set within `width` as one block per line, so that a page flow may
// break it between any two lines: for a text that may run longer than a page.
std::vector<BlockPtr> textLines(const QString& text, const TextStyle& style, qreal width);
// A line `thickness` high, `width` wide (the whole width when 0), in a band
// `band` high (at least the thickness), centred in the band.
BlockPtr rule(qreal thickness, QColor color, qreal width = 0, qreal band = 0);
// A filled rectangle of a fixed size at the left edge.
BlockPtr bar(qreal width, qreal height, QColor color);
// An image scaled into at most maxWidth × maxHeight with its aspect kept,
// placed by `align` inside that box. A null image takes no room.
BlockPtr image(QImage image, qreal maxWidth, qreal maxHeight, Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop);
// The QR code of `content`, `size` wide and high, black on nothing. Throws
// std::runtime_error when the text cannot be encoded.
BlockPtr qrCode(const QString& content, qreal size, QrLevel level = QrLevel::medium);
// Blocks one under another.
BlockPtr column(std::vector<BlockPtr> children);
// A child with room around it.
BlockPtr inset(BlockPtr child, QMarginsF margins);
// A child drawn over the width of the box but only `width` wide, at the
// right, left or centre.
BlockPtr fixedWidth(BlockPtr child, qreal width, Qt::Alignment align);
// A box of fixed height, its child placed at its top or bottom.
BlockPtr fixedHeight(BlockPtr child, qreal height, Qt::Alignment align = Qt::AlignBottom);

// One cell of a row: a fixed width, or a share of what the fixed cells leave.
struct RowCell {
  BlockPtr block;
  qreal flex = 1;
  qreal fixed = -1;  // a width in points when not negative
};

// Cells side by side, `spacing` apart, top- or bottom-aligned.
BlockPtr row(std::vector<RowCell> cells, qreal spacing = 0, Qt::Alignment align = Qt::AlignTop);

// One row of a table: cells at relative widths, each with its inset and
// alignment, and a line under the row (none when its thickness is 0).
struct TableRowStyle {
  TextStyle text;
  QMarginsF padding{4, 6, 4, 6};
  bool upper = false;
  qreal lineBelow = 0;
  QColor lineColor = Qt::black;
};

BlockPtr tableRow(QStringList cells, std::vector<double> widths, std::vector<bool> rightAligned, TableRowStyle style);

}  // namespace vt::doc
