/*
 * Builds the pieces a document page is made of, from text, rules and images up to the containers
 * that arrange them. The functions at the end hand out the classes of the unnamed namespace as
 * shared, constant blocks. Layout takes two steps: a container asks its children for their height
 * at a width, then paints them into boxes of that size. Nothing is cached between the two, so
 * height() and paint() of a block must derive the same sizes from the same width, or neighbours
 * would overlap or drift apart.
 */
#include "ui/document/document_blocks.h"

#include <QPainter>
#include <QRectF>
#include <algorithm>
#include <numeric>

#include "ui/document/qr_code.h"

namespace vt::doc {

namespace {

class SpaceBlock : public Block {
 public:
  explicit SpaceBlock(qreal height) : height_(height) {}
  qreal height(qreal) const override { return height_; }
  void paint(QPainter&, const QRectF&) const override {}

 private:
  qreal height_;
};

// Measuring and drawing both break lines on the same reference device, so the text fits the height
// it reported. An empty text still takes the height of one line, although nothing is drawn.
class TextBlock : public Block {
 public:
  TextBlock(QString text, TextStyle style) : text_(std::move(text)), style_(std::move(style)) {}
  qreal height(qreal width) const override { return textHeight(text_, style_, width); }
  void paint(QPainter& painter, const QRectF& box) const override { drawText(painter, box, text_, style_); }

 private:
  QString text_;
  TextStyle style_;
};

// One line of a text set beforehand at the width it is drawn in.
class LineBlock : public Block {
 public:
  LineBlock(SetLine line, TextStyle style) : line_(std::move(line)), style_(std::move(style)) {}
  // The line is already broken, so the width no longer matters: size 10 with a line height of 1.4
  // takes 14 points.
  qreal height(qreal) const override { return style_.size * style_.lineHeight; }
  void paint(QPainter& painter, const QRectF& box) const override { drawSetLine(painter, box, line_, style_); }

 private:
  SetLine line_;
  TextStyle style_;
};

class RuleBlock : public Block {
 public:
  // The band is raised to at least the thickness, so the line cannot stick out of the room it
  // reports.
  RuleBlock(qreal thickness, QColor color, qreal width, qreal band)
      : thickness_(thickness), color_(color), width_(width), band_(std::max(band, thickness)) {}
  qreal height(qreal) const override { return band_; }
  void paint(QPainter& painter, const QRectF& box) const override {
    const qreal width = width_ > 0 ? std::min(width_, box.width()) : box.width();
    // Half the spare band goes above the line: a band of 9 and a thickness of 1 leave 4 points on
    // either side.
    painter.fillRect(QRectF(box.left(), box.top() + (band_ - thickness_) / 2, width, thickness_), color_);
  }

 private:
  qreal thickness_;
  QColor color_;
  qreal width_;
  qreal band_;
};

class BarBlock : public Block {
 public:
  BarBlock(qreal width, qreal height, QColor color) : width_(width), height_(height), color_(color) {}
  qreal height(qreal) const override { return height_; }
  void paint(QPainter& painter, const QRectF& box) const override {
    // A box narrower than the bar cuts its width; the height stays as reported.
    painter.fillRect(QRectF(box.left(), box.top(), std::min(width_, box.width()), height_), color_);
  }

 private:
  qreal width_;
  qreal height_;
  QColor color_;
};

class ImageBlock : public Block {
 public:
  ImageBlock(QImage image, qreal maxWidth, qreal maxHeight, Qt::Alignment align)
      : image_(std::move(image)), maxWidth_(maxWidth), maxHeight_(maxHeight), align_(align) {}

  // The pixel size serves only for the aspect ratio, so small images are enlarged too. An image of
  // 400 × 200 with limits of 100 × 100 in a width of 80 is fitted into 80 × 100 and becomes 80 ×
  // 40.
  QSizeF fitted(qreal width) const {
    if (image_.isNull()) return {};
    const qreal boxWidth = std::min(maxWidth_, width);
    QSizeF size(image_.width(), image_.height());
    size.scale(boxWidth, maxHeight_, Qt::KeepAspectRatio);
    return size;
  }
  qreal height(qreal width) const override { return image_.isNull() ? 0 : fitted(width).height(); }
  void paint(QPainter& painter, const QRectF& box) const override {
    if (image_.isNull()) return;
    const QSizeF size = fitted(box.width());
    qreal x = box.left();
    if (align_ & Qt::AlignRight) x = box.right() - size.width();
    // Tested last, so centring wins if both horizontal flags are set; with neither, the image
    // stays at the left.
    if (align_ & Qt::AlignHCenter) x = box.left() + (box.width() - size.width()) / 2;
    qreal y = box.top();
    // Matters only in a box taller than the image; columns and rows pass one of exactly its
    // height.
    if (align_ & Qt::AlignBottom) y = box.bottom() - size.height();
    // Saved and restored so that the smoothing hint does not carry over to blocks painted later.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(x, y), size), image_);
    painter.restore();
  }

 private:
  QImage image_;
  qreal maxWidth_;
  qreal maxHeight_;
  Qt::Alignment align_;
};

class QrBlock : public Block {
 public:
  QrBlock(QrMatrix matrix, qreal size) : matrix_(std::move(matrix)), size_(size) {}
  qreal height(qreal) const override { return size_; }
  void paint(QPainter& painter, const QRectF& box) const override {
    // The square is not shrunk to the box, so the place it is put must be at least size_ wide.
    paintQrCode(painter, QRectF(box.left(), box.top(), size_, size_), matrix_);
  }

 private:
  QrMatrix matrix_;
  qreal size_;
};

class ColumnBlock : public Block {
 public:
  // Children must not be null: unlike the cells of a row, they are called without a check.
  explicit ColumnBlock(std::vector<BlockPtr> children) : children_(std::move(children)) {}
  qreal height(qreal width) const override {
    qreal sum = 0;
    for (const BlockPtr& child : children_) sum += child->height(width);
    return sum;
  }
  void paint(QPainter& painter, const QRectF& box) const override {
    qreal y = box.top();
    for (const BlockPtr& child : children_) {
      // Measured at the same width as in height(), so the children together fill exactly the
      // height the column reported.
      const qreal h = child->height(box.width());
      child->paint(painter, QRectF(box.left(), y, box.width(), h));
      y += h;
    }
  }

 private:
  std::vector<BlockPtr> children_;
};

class InsetBlock : public Block {
 public:
  InsetBlock(BlockPtr child, QMarginsF margins) : child_(std::move(child)), margins_(margins) {}
  qreal height(qreal width) const override {
    // The child is measured in what the side margins leave: a width of 200 with 10 on each side
    // gives it 180. paint() removes the same margins from the box.
    return child_->height(width - margins_.left() - margins_.right()) + margins_.top() + margins_.bottom();
  }
  void paint(QPainter& painter, const QRectF& box) const override { child_->paint(painter, box.marginsRemoved(margins_)); }

 private:
  BlockPtr child_;
  QMarginsF margins_;
};

class FixedWidthBlock : public Block {
 public:
  FixedWidthBlock(BlockPtr child, qreal width, Qt::Alignment align)
      : child_(std::move(child)), width_(width), align_(align) {}
  qreal height(qreal width) const override { return child_->height(std::min(width, width_)); }
  void paint(QPainter& painter, const QRectF& box) const override {
    const qreal width = std::min(box.width(), width_);
    qreal x = box.left();
    // In a box 300 wide, a child of 100 starts 200 from the left edge when right-aligned and 100
    // when centred.
    if (align_ & Qt::AlignRight) x = box.right() - width;
    if (align_ & Qt::AlignHCenter) x = box.left() + (box.width() - width) / 2;
    child_->paint(painter, QRectF(x, box.top(), width, box.height()));
  }

 private:
  BlockPtr child_;
  qreal width_;
  Qt::Alignment align_;
};

class FixedHeightBlock : public Block {
 public:
  FixedHeightBlock(BlockPtr child, qreal height, Qt::Alignment align)
      : child_(std::move(child)), height_(height), align_(align) {}
  qreal height(qreal) const override { return height_; }
  void paint(QPainter& painter, const QRectF& box) const override {
    // Capping the child's box keeps a tall child from starting above the top when bottom-aligned.
    // In a height of 40, a child of 30 starts 10 down, and one of 50 starts at the top.
    const qreal h = std::min(child_->height(box.width()), height_);
    const qreal y = (align_ & Qt::AlignBottom) ? box.top() + height_ - h : box.top();
    child_->paint(painter, QRectF(box.left(), y, box.width(), h));
  }

 private:
  BlockPtr child_;
  qreal height_;
  Qt::Alignment align_;
};

class RowBlock : public Block {
 public:
  RowBlock(std::vector<RowCell> cells, qreal spacing, Qt::Alignment align)
      : cells_(std::move(cells)), spacing_(spacing), align_(align) {}

  // Shares out the width: fixed cells and gaps first, the rest by flex. With a width of 400, a
  // spacing of 10 and cells of fixed 80, flex 1 and flex 2, the gaps and the fixed cell take 100,
  // and the others get 100 and 200.
  std::vector<qreal> widths(qreal width) const {
    // The size is unsigned, so taking 1 from an empty row would wrap round to a huge number.
    qreal fixed = spacing_ * static_cast<qreal>(cells_.empty() ? 0 : cells_.size() - 1);
    qreal flex = 0;
    for (const RowCell& cell : cells_) {
      if (cell.fixed >= 0) {
        fixed += cell.fixed;
      } else {
        flex += cell.flex;
      }
    }
    // When the fixed cells alone are too wide, flexible cells get 0 and not a negative width; the
    // fixed ones keep theirs and run over.
    const qreal rest = std::max<qreal>(width - fixed, 0);
    std::vector<qreal> result;
    for (const RowCell& cell : cells_) result.push_back(cell.fixed >= 0 ? cell.fixed : rest * cell.flex / flex);
    return result;
  }
  qreal height(qreal width) const override {
    const std::vector<qreal> w = widths(width);
    qreal tallest = 0;
    for (std::size_t i = 0; i < cells_.size(); ++i) {
      // A cell without a block adds no height but keeps its width, so it can serve as a gap.
      if (cells_[i].block) tallest = std::max(tallest, cells_[i].block->height(w[i]));
    }
    return tallest;
  }
  void paint(QPainter& painter, const QRectF& box) const override {
    const std::vector<qreal> w = widths(box.width());
    qreal x = box.left();
    for (std::size_t i = 0; i < cells_.size(); ++i) {
      if (cells_[i].block) {
        const qreal h = cells_[i].block->height(w[i]);
        // Each cell gets a box of its own height, not the row's, so bottom alignment has to shift
        // the shorter ones down here.
        const qreal y = (align_ & Qt::AlignBottom) ? box.bottom() - h : box.top();
        cells_[i].block->paint(painter, QRectF(x, y, w[i], h));
      }
      x += w[i] + spacing_;
    }
  }

 private:
  std::vector<RowCell> cells_;
  qreal spacing_;
  Qt::Alignment align_;
};

class TableRowBlock : public Block {
 public:
  TableRowBlock(QStringList cells, std::vector<double> widths, std::vector<bool> right, TableRowStyle style)
      : cells_(std::move(cells)), widths_(std::move(widths)), right_(std::move(right)), style_(std::move(style)) {
    // Done once, before any measuring, because capitals are wider and may wrap differently.
    if (style_.upper) {
      for (QString& cell : cells_) cell = cell.toUpper();
    }
  }

  // The widths are relative: 2, 1 and 1 over 400 points give 200, 100 and 100. A sum of 0 gives
  // columns of 0 and avoids the division.
  std::vector<qreal> columnWidths(qreal width) const {
    const double sum = std::accumulate(widths_.begin(), widths_.end(), 0.0);
    std::vector<qreal> result;
    for (double w : widths_) result.push_back(sum > 0 ? width * w / sum : 0);
    return result;
  }
  TextStyle styleOf(std::size_t column) const {
    TextStyle style = style_.text;
    // Replaces the alignment of the text style; columns beyond the end of right_ are left-aligned,
    // so the list may be short.
    style.align = column < right_.size() && right_[column] ? Qt::AlignRight : Qt::AlignLeft;
    return style;
  }
  qreal innerWidth(qreal column) const { return column - style_.padding.left() - style_.padding.right(); }
  qreal height(qreal width) const override {
    const std::vector<qreal> w = columnWidths(width);
    qreal tallest = 0;
    // Stops at the shorter of cells and widths: a cell without a width is neither measured nor
    // drawn, while a width without a cell still takes its share.
    for (std::size_t i = 0; i < static_cast<std::size_t>(cells_.size()) && i < w.size(); ++i) {
      tallest = std::max(tallest, textHeight(cells_[static_cast<qsizetype>(i)], styleOf(i), innerWidth(w[i])));
    }
    // The tallest cell decides: two lines of 12 points, a padding of 6 above and below and a line
    // of 1 make 37.
    return tallest + style_.padding.top() + style_.padding.bottom() + style_.lineBelow;
  }
  void paint(QPainter& painter, const QRectF& box) const override {
    const std::vector<qreal> w = columnWidths(box.width());
    qreal x = box.left();
    for (std::size_t i = 0; i < static_cast<std::size_t>(cells_.size()) && i < w.size(); ++i) {
      const QRectF cell(x + style_.padding.left(), box.top() + style_.padding.top(), innerWidth(w[i]),
                        box.height() - style_.padding.top() - style_.padding.bottom() - style_.lineBelow);
      drawText(painter, cell, cells_[static_cast<qsizetype>(i)], styleOf(i));
      x += w[i];
    }
    if (style_.lineBelow > 0) {
      // The line lies inside the row's own height, at its bottom edge, and runs across the cell
      // padding.
      painter.fillRect(QRectF(box.left(), box.bottom() - style_.lineBelow, box.width(), style_.lineBelow),
                       style_.lineColor);
    }
  }

 private:
  QStringList cells_;
  std::vector<double> widths_;
  std::vector<bool> right_;
  TableRowStyle style_;
};

}  // namespace

BlockPtr space(qreal height) { return std::make_shared<SpaceBlock>(height); }
BlockPtr text(QString text, TextStyle style) { return std::make_shared<TextBlock>(std::move(text), std::move(style)); }
// Splits the whole text: the elide and maxLines settings of the style have no effect here. The
// blocks should be drawn at this same width, since the breaks are not computed again.
std::vector<BlockPtr> textLines(const QString& text, const TextStyle& style, qreal width) {
  std::vector<BlockPtr> lines;
  for (SetLine& line : setLines(text, style, width)) lines.push_back(std::make_shared<LineBlock>(std::move(line), style));
  return lines;
}
BlockPtr rule(qreal thickness, QColor color, qreal width, qreal band) {
  return std::make_shared<RuleBlock>(thickness, color, width, band);
}
BlockPtr bar(qreal width, qreal height, QColor color) { return std::make_shared<BarBlock>(width, height, color); }
BlockPtr image(QImage image, qreal maxWidth, qreal maxHeight, Qt::Alignment align) {
  return std::make_shared<ImageBlock>(std::move(image), maxWidth, maxHeight, align);
}
BlockPtr qrCode(const QString& content, qreal size, QrLevel level) {
  // Encoded here and not in paint(), so a text that cannot be encoded fails while the document is
  // being put together.
  return std::make_shared<QrBlock>(encodeQr(content, level), size);
}
BlockPtr column(std::vector<BlockPtr> children) { return std::make_shared<ColumnBlock>(std::move(children)); }
BlockPtr inset(BlockPtr child, QMarginsF margins) { return std::make_shared<InsetBlock>(std::move(child), margins); }
BlockPtr fixedWidth(BlockPtr child, qreal width, Qt::Alignment align) {
  return std::make_shared<FixedWidthBlock>(std::move(child), width, align);
}
BlockPtr fixedHeight(BlockPtr child, qreal height, Qt::Alignment align) {
  return std::make_shared<FixedHeightBlock>(std::move(child), height, align);
}
BlockPtr row(std::vector<RowCell> cells, qreal spacing, Qt::Alignment align) {
  return std::make_shared<RowBlock>(std::move(cells), spacing, align);
}
BlockPtr tableRow(QStringList cells, std::vector<double> widths, std::vector<bool> rightAligned, TableRowStyle style) {
  return std::make_shared<TableRowBlock>(std::move(cells), std::move(widths), std::move(rightAligned),
                                         std::move(style));
}

}  // namespace vt::doc
