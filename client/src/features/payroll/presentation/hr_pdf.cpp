/*
 * Turns an HR document, a list of pages made of typed blocks, into drawn sheets or the bytes of a
 * PDF. hrFlows makes one flow per page and translates its blocks into drawable ones;
 * paintHrDocument lays each flow out and paints its sheets, and hrPdf runs that painter over a PDF
 * writer in memory. All sizes are in points. Each drawable block reports a height for a width and
 * is later painted into a box, so height and paint must rest on the same measurements. Long texts
 * are cut into one block per line beforehand so that they can cross sheets.
 */
#include "features/payroll/presentation/hr_pdf.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <stdexcept>

#include "ui/document/document_blocks.h"
#include "ui/document/page_flow.h"

namespace vt {

namespace {

using doc::Block;
using doc::BlockPtr;
using doc::TextStyle;

const QColor kInk(0x1A, 0x1A, 0x1A);
const QColor kGrey(0x66, 0x66, 0x66);
const QColor kHeadGrey(0x7F, 0x7F, 0x7F);
const QColor kTint(0xFC, 0xE4, 0xD6);
const QColor kBorder(0xBF, 0xBF, 0xBF);

TextStyle bodyStyle() { return TextStyle{.size = 9.5, .color = kInk, .lineHeight = 1.5}; }
// The body style stretched to both margins; taking it from bodyStyle keeps size and line height
// the same in both.
TextStyle justifiedStyle() {
  TextStyle style = bodyStyle();
  style.justify = true;
  return style;
}
TextStyle strongStyle() { return TextStyle{.size = 9.5, .bold = true, .color = kInk, .lineHeight = 1.5}; }

// "label: value": on one line when both fit, else the label with the value
// under it.
class KeyValueBlock : public Block {
 public:
  // The label gets its colon here, so callers pass it without one. An empty value is replaced by
  // kFillIn, which is then measured and drawn like any other value.
  KeyValueBlock(QString label, QString value, bool plain, bool centred)
      : label_(std::move(label) + QStringLiteral(": ")),
        value_(value.isEmpty() ? kFillIn : std::move(value)),
        plain_(plain),
        centred_(centred) {}
  qreal height(qreal width) const override {
    // One line is 9.5 × 1.5 = 14.25 high. appendKeyValue compares against this same product to
    // tell whether the pair fitted.
    if (fits(width)) return bodyStyle().size * bodyStyle().lineHeight;
    return doc::textHeight(label_.trimmed(), bodyStyle(), width) + doc::textHeight(value_, valueStyle(), width);
  }
  void paint(QPainter& painter, const QRectF& box) const override {
    // Takes the same branch as height did, provided the box has the width that height was asked
    // about.
    if (!fits(box.width())) {
      const qreal labelHeight = doc::textHeight(label_.trimmed(), bodyStyle(), box.width());
      doc::drawText(painter, box, label_.trimmed(), bodyStyle());
      doc::drawText(painter, box.adjusted(0, labelHeight, 0, 0), value_, valueStyle());
      return;
    }
    const qreal labelWidth = doc::textWidth(label_, bodyStyle());
    const qreal valueWidth = doc::textWidth(value_, valueStyle());
    qreal left = box.left();
    // Label and value are centred as one piece: in a box of 500, a label of 100 and a value of 200
    // start 100 from the left.
    if (centred_) left += (box.width() - labelWidth - valueWidth) / 2;
    // Both boxes are one point wider than the measured text, which leaves room for rounding.
    doc::drawText(painter, QRectF(left, box.top(), labelWidth + 1, box.height()), label_, bodyStyle());
    doc::drawText(painter, QRectF(left + labelWidth, box.top(), valueWidth + 1, box.height()), value_, valueStyle());
  }

 private:
  // A line break in the value rules out the single line, however short the text is.
  bool fits(qreal width) const {
    return !value_.contains(u'\n') &&
           doc::textWidth(label_, bodyStyle()) + doc::textWidth(value_, valueStyle()) <= width;
  }
  TextStyle valueStyle() const { return plain_ ? bodyStyle() : strongStyle(); }
  QString label_;
  QString value_;
  bool plain_;
  bool centred_;
};

// Text with a line under it.
class UnderlinedBlock : public Block {
 public:
  UnderlinedBlock(QString text, TextStyle style) : text_(std::move(text)), style_(style) {}
  qreal height(qreal width) const override { return doc::textHeight(text_, style_, width) + 8; }
  void paint(QPainter& painter, const QRectF& box) const override {
    doc::drawText(painter, box, text_, style_);
    // The line is placed from the height of one text line, 1 pt above its bottom: size 10.5 at 1.3
    // is 13.65, so it runs 12.65 below the top.
    const qreal lineY = box.top() + style_.size * style_.lineHeight - 1;
    painter.save();
    painter.setPen(QPen(style_.color, 0.7));
    // The line is as long as the text, but stops at the edge of the box.
    painter.drawLine(QPointF(box.left(), lineY),
                     QPointF(box.left() + std::min(doc::textWidth(text_, style_), box.width()), lineY));
    painter.restore();
  }

 private:
  QString text_;
  TextStyle style_;
};

class DashedRuleBlock : public Block {
 public:
  // The line is drawn at 8.25, half of this height, which leaves equal room above and below.
  qreal height(qreal) const override { return 16.5; }
  void paint(QPainter& painter, const QRectF& box) const override {
    painter.save();
    QPen pen(kGrey, 0.5);
    pen.setDashPattern({6, 6});  // in pen widths: 3 pt dashes, 3 pt gaps
    painter.setPen(pen);
    painter.drawLine(QPointF(box.left(), box.top() + 8.25), QPointF(box.right(), box.top() + 8.25));
    painter.restore();
  }
};

// An option with its tick box and 40 pt of room after the box.
class OptionBlock : public Block {
 public:
  OptionBlock(QString text, bool chosen) : text_(std::move(text)), chosen_(chosen) {}
  // The text gives up 51 pt on the right, 11 for the tick box and 40 beside it. The height is
  // never less than the 11 of the tick box plus 6, so a very low text still leaves room for it.
  qreal height(qreal width) const override { return std::max<qreal>(doc::textHeight(text_, style(), width - 51), 11) + 6; }
  void paint(QPainter& painter, const QRectF& box) const override {
    doc::drawText(painter, QRectF(box.left(), box.top(), box.width() - 51, box.height()), text_, style());
    // Starts where the text column ends: from 51 to 40 pt before the right edge.
    const QRectF tick(box.right() - 51, box.top() + 2, 11, 11);
    painter.save();
    painter.setPen(QPen(kInk, 0.8));
    // The chosen box is filled with ink and carries a white x; the other stays white with an ink
    // outline.
    painter.setBrush(chosen_ ? kInk : Qt::white);
    painter.drawRect(tick);
    painter.restore();
    if (chosen_) {
      const TextStyle mark{.size = 8, .bold = true, .color = Qt::white, .lineHeight = 1.0, .align = Qt::AlignHCenter};
      doc::drawText(painter, QRectF(tick.left(), tick.top() + 1.5, tick.width(), tick.height()), QStringLiteral("x"),
                    mark);
    }
  }

 private:
  // The chosen option is bold, which can make it wrap sooner, so measuring and drawing both take
  // the style from here.
  TextStyle style() const { return chosen_ ? strongStyle() : bodyStyle(); }
  QString text_;
  bool chosen_;
};

// A child inside a border.
class BorderedBlock : public Block {
 public:
  BorderedBlock(BlockPtr child, qreal thickness, qreal padding)
      : child_(std::move(child)), thickness_(thickness), padding_(padding) {}
  // Padding is taken off both sides of the width and added above and below: with 8 pt, a width of
  // 400 leaves 384 for the child and adds 16 to its height. The border's thickness is not counted.
  qreal height(qreal width) const override { return child_->height(width - 2 * padding_) + 2 * padding_; }
  void paint(QPainter& painter, const QRectF& box) const override {
    painter.save();
    painter.setPen(QPen(kInk, thickness_));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
    painter.restore();
    child_->paint(painter, box.adjusted(padding_, padding_, -padding_, -padding_));
  }

 private:
  BlockPtr child_;
  qreal thickness_;
  qreal padding_;
};

BlockPtr lineBlock(const HrLine& line) {
  switch (line.kind) {
    case HrLine::Kind::keyValue:
      return std::make_shared<KeyValueBlock>(line.label, line.value, line.plain, false);
    case HrLine::Kind::body:
      return doc::text(line.value, bodyStyle());
    case HrLine::Kind::justified:
      return doc::text(line.value, justifiedStyle());
    case HrLine::Kind::strong:
      return doc::text(line.value, strongStyle());
    case HrLine::Kind::bullet:
      // The dash is part of the text, so a wrapped second line starts under the dash and not under
      // the first word.
      return doc::inset(doc::text(QStringLiteral("-  ") + line.value, bodyStyle()), QMarginsF(6, 0, 0, 2));
    case HrLine::Kind::gap:
      return doc::space(line.space);
  }
  // Reached only by a kind outside the enum; an empty space keeps the caller from getting a null
  // block.
  return doc::space(0);
}

BlockPtr cellBlock(const QList<HrLine>& lines) {
  std::vector<BlockPtr> children;
  for (const HrLine& line : lines) children.push_back(lineBlock(line));
  return doc::column(std::move(children));
}

// One row of a contract table: two equal cells on the tint or on white, a
// thin border round each; a section head holds its text in the left cell.
class TableRowBlock : public Block {
 public:
  explicit TableRowBlock(const HrRow& row) : row_(row) {
    // The children are built once here, so height and paint work on the same blocks. A head row
    // gets an empty right cell, which lets the rest of the class treat both kinds of row alike.
    if (row.isHead()) {
      left_ = doc::inset(doc::text(row.head, TextStyle{.size = 9.5, .bold = true, .color = kHeadGrey, .lineHeight = 1.5}),
                         QMarginsF(7, 9, 7, 4));
      right_ = doc::space(0);
    } else {
      left_ = doc::inset(cellBlock(row.left), QMarginsF(7, 6, 7, 6));
      right_ = doc::inset(cellBlock(row.right), QMarginsF(7, 6, 7, 6));
    }
  }
  // The taller cell sets the height of the row, and paint gives both cells that full height so
  // that their borders meet.
  qreal height(qreal width) const override { return std::max(left_->height(width / 2), right_->height(width / 2)); }
  void paint(QPainter& painter, const QRectF& box) const override {
    const QRectF leftBox(box.left(), box.top(), box.width() / 2, box.height());
    const QRectF rightBox(box.left() + box.width() / 2, box.top(), box.width() / 2, box.height());
    painter.save();
    // Only an ordinary row can be shaded; a head row stays white even when its shaded flag is set.
    const QColor fill = !row_.isHead() && row_.shaded ? kTint : QColor(Qt::white);
    painter.fillRect(box, fill);
    painter.setPen(QPen(kBorder, 0.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(leftBox);
    painter.drawRect(rightBox);
    painter.restore();
    // The contents come after the fill, which would otherwise cover them.
    left_->paint(painter, leftBox);
    right_->paint(painter, rightBox);
  }

 private:
  HrRow row_;
  BlockPtr left_;
  BlockPtr right_;
};

// `text` with `under` below it, indented 70 pt.
BlockPtr signature(const HrBlock& block, const TextStyle& underStyle) {
  // Reads the block's text as the bold upper line and its value as the lower one; the label and
  // detail play no part here.
  return doc::column({doc::text(block.text, strongStyle()), doc::space(2),
                      doc::inset(doc::text(block.value, underStyle), QMarginsF(70, 0, 0, 0))});
}

// A key and a value that may run over pages: on one line when both fit,
// else the label with the value's lines under it, each a block of its own.
void appendKeyValue(std::vector<BlockPtr>& body, const HrBlock& block, qreal width, bool plain) {
  auto whole = std::make_shared<KeyValueBlock>(block.label, block.detail, plain, false);
  // True only for the single line, because the stacked form has at least one line for the label
  // and one for the value. The pair is then added whole.
  if (whole->height(width) <= bodyStyle().size * bodyStyle().lineHeight) {
    body.push_back(std::move(whole));
    return;
  }
  body.push_back(doc::text(block.label, bodyStyle()));
  const TextStyle value = plain ? bodyStyle() : strongStyle();
  // One block per line lets a long value go on to the next sheet, which a single KeyValueBlock
  // could not do.
  for (BlockPtr& line : doc::textLines(block.detail.isEmpty() ? kFillIn : block.detail, value, width))
    body.push_back(std::move(line));
}

// Adds the drawable form of one block to the flow's body. The width must be the one the flow is
// laid out with, because the texts are cut into lines here and are not wrapped again for another
// width.
void append(std::vector<BlockPtr>& body, const HrBlock& block, qreal width) {
  switch (block.kind) {
    case HrBlock::Kind::paragraph:
      // Line by line, so that a long paragraph flows onto the next sheet.
      for (BlockPtr& line : doc::textLines(block.text, justifiedStyle(), width)) body.push_back(std::move(line));
      break;
    case HrBlock::Kind::body:
      for (BlockPtr& line : doc::textLines(block.text, bodyStyle(), width)) body.push_back(std::move(line));
      break;
    case HrBlock::Kind::title:
      body.push_back(doc::text(block.text, TextStyle{.size = 13, .bold = true, .color = kInk, .letterSpacing = 0.4,
                                                     .lineHeight = 1.3, .align = Qt::AlignHCenter}));
      break;
    case HrBlock::Kind::space:
      body.push_back(doc::space(block.space));
      break;
    case HrBlock::Kind::table:
      // A block never splits: one per row, so a table flows over pages.
      for (const HrRow& row : block.rows) body.push_back(std::make_shared<TableRowBlock>(row));
      break;
    case HrBlock::Kind::pageBreak:
      break;
    case HrBlock::Kind::keyValue:
      appendKeyValue(body, block, width, block.plain);
      body.push_back(doc::space(6));
      break;
    case HrBlock::Kind::centredKeyValue:
      // Kept as one block even when the value goes under the label, and without the 6 pt of space
      // that follows the plain key and value.
      body.push_back(std::make_shared<KeyValueBlock>(block.label, block.detail, false, true));
      break;
    case HrBlock::Kind::dashedRule:
      body.push_back(std::make_shared<DashedRuleBlock>());
      break;
    case HrBlock::Kind::subheading:
      body.push_back(std::make_shared<UnderlinedBlock>(
          block.text, TextStyle{.size = 10.5, .bold = true, .color = kInk, .lineHeight = 1.3}));
      break;
    case HrBlock::Kind::option:
      body.push_back(std::make_shared<OptionBlock>(block.text, block.chosen));
      break;
    case HrBlock::Kind::signature:
      body.push_back(signature(block, TextStyle{.size = 8, .color = kGrey, .lineHeight = 1.3}));
      break;
    case HrBlock::Kind::articleBox:
      body.push_back(std::make_shared<BorderedBlock>(
          doc::text(block.text,
                    TextStyle{.size = 8.5, .bold = true, .color = kInk, .lineHeight = 1.4, .justify = true}),
          0.6, 8));
      break;
    case HrBlock::Kind::signatureRow:
      // The signature takes the width left over by the fixed 150 pt of the key and value, whose
      // value goes under its label when 150 is too narrow for both.
      body.push_back(doc::row({{.block = signature(block, strongStyle()), .flex = 1},
                               {.block = std::make_shared<KeyValueBlock>(block.label, block.detail, false, false),
                                .flex = 0, .fixed = 150}},
                              12));
      break;
  }
}

}  // namespace

// Gives one flow for each page of the document, in order. Cutting the texts into lines measures
// them, so the document fonts must be in place first; paintHrDocument sees to that.
std::vector<doc::PageFlow> hrFlows(const HrDocument& document) {
  // A framed document keeps its contents 22 pt inside the frame: with a side margin of 40 the
  // frame stands at 40 and the text starts at 62, which narrows it by 44 in all.
  const qreal padding = document.framed ? 22 : 0;
  std::vector<doc::PageFlow> flows;
  for (const QList<HrBlock>& page : document.pages) {
    doc::PageFlow flow;
    flow.title = document.title;
    flow.margins = QMarginsF(document.marginSide + padding, document.marginTop + padding,
                             document.marginSide + padding, document.marginBottom + padding);
    if (document.framed) {
      const QMarginsF frame(document.marginSide, document.marginTop, document.marginSide, document.marginBottom);
      // The frame's margins are captured by value, as the flow is returned and used after this
      // loop is over. The frame stands at the document's own margins, outside the padding.
      flow.background = [frame](QPainter& sheetPainter, const QRectF& sheet) {
        sheetPainter.save();
        sheetPainter.setPen(QPen(kInk, 0.8));
        sheetPainter.setBrush(Qt::NoBrush);
        sheetPainter.drawRect(sheet.marginsRemoved(frame));
        sheetPainter.restore();
      };
    }
    const qreal width = flow.pageSize.width() - flow.margins.left() - flow.margins.right();
    for (const HrBlock& block : page) append(flow.body, block, width);
    flows.push_back(std::move(flow));
  }
  return flows;
}

// Paints onto a painter the caller has already begun, on its first sheet, and asks for each
// further sheet through newSheet.
void paintHrDocument(QPainter& painter, const HrDocument& document, const std::function<void()>& newSheet) {
  doc::requireDocumentFonts();
  bool first = true;
  for (const doc::PageFlow& flow : hrFlows(document)) {
    const doc::PagedLayout layout = doc::layOut(flow);
    for (int sheet = 0; sheet < layout.pageCount(); ++sheet) {
      // The flag spans all flows, so every page of the document starts on a new sheet but no empty
      // one comes first. Two flows of 2 and 1 sheets call newSheet twice.
      if (!first) newSheet();
      first = false;
      doc::paintPage(painter, flow, layout, sheet);
    }
  }
}

// Gives the finished PDF as bytes. Throws when the painter cannot begin; nothing partial is
// returned then.
QByteArray hrPdf(const HrDocument& document) {
  doc::requireDocumentFonts();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    // The writer has its own scope so that it is gone before the bytes are returned. The painter
    // is declared after it and so is destroyed first, also when painting throws.
    QPdfWriter writer(&buffer);
    // One device unit is one point.
    writer.setResolution(72);
    // The page layout has no margins of its own, since each flow already carries them; margins
    // here as well would shift the contents.
    writer.setPageLayout(QPageLayout(QPageSize(doc::kA4, QPageSize::Point), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    writer.setTitle(document.title);
    writer.setCreator(QStringLiteral("Vantorel"));
    QPainter painter;
    if (!painter.begin(&writer)) throw std::runtime_error("The PDF could not be started");
    paintHrDocument(painter, document, [&writer] { writer.newPage(); });
    // Ending the painter completes the PDF in the buffer, so it must come before the bytes are
    // used.
    painter.end();
  }
  return bytes;
}

}  // namespace vt
