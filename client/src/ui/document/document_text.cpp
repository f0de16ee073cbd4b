#include "ui/document/document_text.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/theme/app_fonts.h"

namespace vt::doc {

namespace {

// A device of 72 dots per inch, on which one point is one pixel: every
// measure of the layout is taken on it.
const QPaintDevice* referenceDevice() {
  static const QImage image = [] {
    QImage reference(1, 1, QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMeter = qRound(72.0 / 0.0254);
    reference.setDotsPerMeterX(dotsPerMeter);
    reference.setDotsPerMeterY(dotsPerMeter);
    return reference;
  }();
  return &image;
}

struct Line {
  int start = 0;
  int length = 0;
};

// The text's lines within `width`: explicit line breaks first, then word
// wrap.
std::vector<Line> wrap(const QString& text, const QFont& font, const QPaintDevice* device, qreal width) {
  std::vector<Line> lines;
  // One word (a column head, a number) stays whole even when it runs over.
  if (!text.contains(u' ') && !text.contains(QChar::LineSeparator)) {
    lines.push_back({0, static_cast<int>(text.size())});
    return lines;
  }
  QTextLayout layout(text, font, const_cast<QPaintDevice*>(device));
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(std::max<qreal>(width, 1));
    lines.push_back({line.textStart(), line.textLength()});
  }
  layout.endLayout();
  return lines;
}

QStringList pieces(const QString& text, const std::vector<Line>& lines) {
  QStringList result;
  for (const Line& line : lines) {
    QString piece = text.mid(line.start, line.length);
    while (!piece.isEmpty() && (piece.back() == QChar::LineSeparator || piece.back() == u'\n' ||
                                piece.back() == u' ')) {
      piece.chop(1);
    }
    result << piece;
  }
  return result;
}

QString prepared(const QString& text) {
  QString result = text;
  result.replace(u'\n', QChar::LineSeparator);
  return result;
}

// `line` from `origin` (its baseline) spread to `width`: the words as set,
// the room left shared out evenly between the gaps.
void drawJustified(QPainter& painter, const QFontMetricsF& metrics, QPointF origin, qreal width, const QString& line) {
  const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
  qreal used = 0;
  for (const QString& word : words) used += metrics.horizontalAdvance(word);
  const qreal gap = words.size() > 1 ? std::max(width - used, 0.0) / static_cast<qreal>(words.size() - 1) : 0;
  qreal x = origin.x();
  for (const QString& word : words) {
    painter.drawText(QPointF(x, origin.y()), word);
    x += metrics.horizontalAdvance(word) + gap;
  }
}

int lineCount(const QString& text, const TextStyle& style, qreal width) {
  if (style.elide) return 1;
  const int lines = static_cast<int>(
      wrap(prepared(text), documentFont(style, referenceDevice()), referenceDevice(), width).size());
  const int count = std::max(lines, 1);
  return style.maxLines > 0 ? std::min(count, style.maxLines) : count;
}

}  // namespace

void requireDocumentFonts() {
  loadAppFonts();
  if (!QFontDatabase::families().contains(kInterFamily)) {
    throw std::runtime_error("The document typeface Inter is not installed");
  }
}

void requireMonoDocumentFonts() {
  loadAppFonts();
  if (!QFontDatabase::families().contains(kMonoFamily)) {
    throw std::runtime_error("The document typeface JetBrains Mono is not installed");
  }
}

QFont documentFont(const TextStyle& style, const QPaintDevice* device) {
  QFont font(style.mono ? kMonoFamily : kInterFamily);
  // No contextual alternates: a substituted glyph (a dash between figures)
  // has no character of its own, and a PDF reader could not extract it.
  font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::PreferNoShaping));
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(true);
  font.setPointSizeF(style.size * 72.0 / device->logicalDpiY());
  const QFont::Weight bold = style.mono ? QFont::DemiBold : QFont::Bold;
  font.setWeight(style.bold ? bold : QFont::Normal);
  if (style.letterSpacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, style.letterSpacing);
  return font;
}

qreal textHeight(const QString& text, const TextStyle& style, qreal width) {
  return lineCount(text, style, width) * style.size * style.lineHeight;
}

qreal textWidth(const QString& text, const TextStyle& style) {
  const QFontMetricsF metrics(documentFont(style, referenceDevice()), const_cast<QPaintDevice*>(referenceDevice()));
  qreal widest = 0;
  for (const QString& line : text.split(u'\n')) widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

std::vector<SetLine> setLines(const QString& text, const TextStyle& style, qreal width) {
  // Breaks are taken on the reference device, so that every device breaks
  // the lines where the layout measured them.
  const QString laid = prepared(text);
  const std::vector<Line> wrapped = wrap(laid, documentFont(style, referenceDevice()), referenceDevice(), width);
  const QStringList texts = pieces(laid, wrapped);
  std::vector<SetLine> lines;
  for (std::size_t i = 0; i < wrapped.size(); ++i) {
    const int last = wrapped[i].start + wrapped[i].length - 1;
    lines.push_back({texts[static_cast<qsizetype>(i)],
                     i + 1 == wrapped.size() || (last >= 0 && laid.at(last) == QChar::LineSeparator)});
  }
  return lines;
}

namespace {

// Paints set lines from the top of `box`, one under another.
void paintLines(QPainter& painter, const QRectF& box, const std::vector<SetLine>& lines, const TextStyle& style) {
  const QPaintDevice* device = painter.device();
  const QFont font = documentFont(style, device);
  const QFontMetricsF metrics(font, const_cast<QPaintDevice*>(device));
  painter.save();
  painter.setFont(font);
  painter.setPen(style.color);
  const qreal lineHeight = style.size * style.lineHeight;
  // The glyphs sit centred in their line: half the extra leading above.
  const qreal ascentOffset = (lineHeight - (metrics.ascent() + metrics.descent())) / 2 + metrics.ascent();
  qreal y = box.top();
  for (const SetLine& line : lines) {
    if (style.justify && !line.endsParagraph && line.text.contains(u' ')) {
      drawJustified(painter, metrics, QPointF(box.left(), y + ascentOffset), box.width(), line.text);
      y += lineHeight;
      continue;
    }
    qreal x = box.left();
    if (style.align & (Qt::AlignRight | Qt::AlignHCenter)) {
      const qreal width = metrics.horizontalAdvance(line.text);
      x = (style.align & Qt::AlignRight) ? box.right() - width : box.left() + (box.width() - width) / 2;
    }
    painter.drawText(QPointF(x, y + ascentOffset), line.text);
    y += lineHeight;
  }
  painter.restore();
}

}  // namespace

void drawText(QPainter& painter, const QRectF& box, const QString& text, const TextStyle& style) {
  if (text.isEmpty()) return;
  std::vector<SetLine> lines;
  if (style.elide) {
    const QFontMetricsF metrics(documentFont(style, painter.device()), painter.device());
    lines.push_back({metrics.elidedText(QString(text).replace(u'\n', u' '), Qt::ElideRight, box.width()), true});
  } else {
    lines = setLines(text, style, box.width());
    if (style.maxLines > 0 && std::cmp_greater(lines.size(), style.maxLines))
      lines.resize(static_cast<std::size_t>(style.maxLines));
  }
  paintLines(painter, box, lines, style);
}

void drawSetLine(QPainter& painter, const QRectF& box, const SetLine& line, const TextStyle& style) {
  paintLines(painter, box, {line}, style);
}

}  // namespace vt::doc
