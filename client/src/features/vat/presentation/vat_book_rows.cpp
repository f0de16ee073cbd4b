/*
 * Lays a month's sales and purchase invoices out as one flat list of rows and paints them as two
 * cards. setBooks turns the two invoice lists into small row records, and the delegate looks each
 * record up again to size and paint it. Row heights are worked out twice, row by row in sizeHint
 * and as a sum in totalHeight; the two must agree, because the screen fixes the list's height from
 * the sum.
 */
#include "features/vat/presentation/vat_book_rows.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "platform/theme/app_theme.h"
#include "platform/theme/mono_text_style.h"
#include "platform/utils/money_format.h"

namespace vt {
namespace {

constexpr int kTitleHeight = 52;
constexpr int kCompactTitleHeight = 92;
constexpr int kInvoiceHeight = 38;
constexpr int kEmptyHeight = 132;
constexpr int kPad = 16;
constexpr qreal kRadius = 16;
// Below this width only the total of the three amounts is drawn.
constexpr int kNarrow = 560;

void drawText(QPainter& painter, const QRect& area, const QString& text, const QFont& font, const QColor& colour,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
  // The partner's column gets whatever width the others leave, which can be zero or less on a
  // narrow row; the text is then left out.
  if (area.width() <= 0) return;
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(area, static_cast<int>(align | Qt::TextSingleLine),
                   QFontMetrics(font).elidedText(text, Qt::ElideRight, area.width()));
}

// The part of a card that one row covers: rounded at the top for the
// book's first row, at the bottom for its last.
void paintCardPart(QPainter& painter, const QRect& area, bool first, bool last, const AppTheme& theme) {
  // Where the row is not the card's end, the shape runs 32 pixels past it, so the rounded corners
  // fall outside the clip and only straight sides show. Stacked rows thus look like one card. The
  // half pixel keeps the 1-pixel outline inside the row.
  const QRectF card = QRectF(area).adjusted(0.5, first ? 0.5 : -kRadius * 2, -0.5, last ? -0.5 : kRadius * 2);
  QPainterPath shape;
  shape.addRoundedRect(card, kRadius, kRadius);
  painter.save();
  painter.setClipRect(area);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(shape, theme.colors().surfaceContainerLowest);
  painter.setPen(QPen(theme.colors().outlineVariant, 1));
  painter.drawPath(shape);
  painter.restore();
}

}  // namespace

VatBookRows::VatBookRows(QObject* parent) : QAbstractListModel(parent) {}

void VatBookRows::setBooks(QList<Invoice> sales, QList<Invoice> purchases) {
  // Rows refer to invoices by index, so the lists and the rows are replaced inside one reset; a
  // view never pairs old rows with new lists.
  beginResetModel();
  sales_ = std::move(sales);
  purchases_ = std::move(purchases);
  rows_.clear();
  // Four more than the invoices: two titles and at most two empty rows.
  rows_.reserve(static_cast<size_t>(sales_.size() + purchases_.size() + 4));
  for (const bool purchase : {false, true}) {
    const QList<Invoice>& book = purchase ? purchases_ : sales_;
    rows_.push_back({.kind = Kind::title, .purchase = purchase});
    if (book.isEmpty()) {
      rows_.push_back({.kind = Kind::empty, .purchase = purchase, .first = true, .last = true});
      continue;
    }
    for (int i = 0; i < book.size(); ++i) {
      rows_.push_back(
          {.kind = Kind::invoice, .purchase = purchase, .index = i, .first = i == 0, .last = i == book.size() - 1});
    }
  }
  endResetModel();
}

// Only for an invoice row: title and empty rows keep the index -1, which no list holds.
const Invoice& VatBookRows::invoiceAt(int row) const {
  const Row& at = rowAt(row);
  return (at.purchase ? purchases_ : sales_)[at.index];
}

int VatBookRows::titleRow(bool purchase) const {
  return purchase ? 2 + static_cast<int>(std::max<qsizetype>(sales_.size(), 1)) : 0;
}

int VatBookRows::heightOf(Kind kind, bool compact) {
  switch (kind) {
    case Kind::title:
      return compact ? kCompactTitleHeight : kTitleHeight;
    case Kind::empty:
      return kEmptyHeight;
    case Kind::invoice:
      break;
  }
  return kInvoiceHeight;
}

int VatBookRows::totalHeight(bool compact) const {
  // Each book: its title, its rows (or the empty row) and the card's
  // padding of 8 above the first row and below the last.
  const auto rowsOf = [](qsizetype count) {
    // Three invoices take 3 * 38 + 16 = 130, an empty book 132 with no padding added. The padding
    // must match what sizeHint adds to the first and last rows, or the list is cut off or leaves a
    // gap.
    return count == 0 ? kEmptyHeight : static_cast<int>(count) * kInvoiceHeight + 16;
  };
  return 2 * heightOf(Kind::title, compact) + rowsOf(sales_.size()) + rowsOf(purchases_.size());
}

int VatBookRows::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant VatBookRows::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole) return {};
  if (rowAt(index.row()).kind != Kind::invoice) return {};
  const Invoice& invoice = invoiceAt(index.row());
  const QString number = rowAt(index.row()).purchase ? invoice.supplierNumber : invoice.number;
  return number + QStringLiteral(" · ") + invoice.partnerName;
}

VatBookRowLook::VatBookRowLook(const VatBookRows& model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

QSize VatBookRowLook::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
  if (!index.isValid() || index.row() >= model_.rowCount()) return {1, 0};
  const VatBookRows::Row& row = model_.rowAt(index.row());
  int height = VatBookRows::heightOf(row.kind, compact_);
  // A book's only invoice is both first and last, so its row is 38 + 8 + 8 = 54 high.
  if (row.kind == VatBookRows::Kind::invoice) height += (row.first ? 8 : 0) + (row.last ? 8 : 0);
  return {1, height};
}

void VatBookRowLook::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (!index.isValid() || index.row() >= model_.rowCount()) return;
  const VatBookRows::Row& row = model_.rowAt(index.row());
  if (row.kind == VatBookRows::Kind::title) return;  // its widget stands there
  const AppTheme& theme = AppTheme::current();
  paintCardPart(*painter, option.rect, row.first, row.last, theme);
  if (row.kind == VatBookRows::Kind::empty) {
    drawText(*painter, option.rect, emptyText_, theme.text(TextRole::bodyMedium).font, theme.muted(),
             Qt::AlignCenter);
    return;
  }
  const Invoice& invoice = model_.invoiceAt(index.row());
  const QRect inner =
      option.rect.adjusted(kPad, row.first ? 8 : 0, -kPad, row.last ? -8 : 0);
  // The line sits on top of each later row, so none is drawn under the card's last one.
  if (!row.first) {
    painter->setPen(QPen(theme.colors().outlineVariant, 1));
    painter->drawLine(inner.topLeft(), inner.topRight());
  }
  const QFont mono = MonoTextStyle::mono(theme).font;
  const QFont strong = MonoTextStyle::monoStrong(theme).font;
  const QFont body = theme.text(TextRole::bodyMedium).font;
  const QColor ink = theme.colors().onSurface;
  // The total is added up from these two values, the same ones drawn in the net and VAT columns.
  const double net = cents(invoice.net());
  const double vat = cents(invoice.vat());
  // Measured inside the side padding: a row 592 wide leaves 560 and still shows all three amounts,
  // one of 591 does not.
  const bool narrow = inner.width() < kNarrow;

  int left = inner.left();
  const QString date = invoice.date.toString(QStringLiteral("dd.MM.yyyy"));
  const int dateWidth = std::max(86, QFontMetrics(mono).horizontalAdvance(QStringLiteral("00.00.0000")) + 12);
  drawText(*painter, QRect(left, inner.top(), dateWidth, inner.height()), date, mono, ink);
  left += dateWidth;
  const int numberWidth = narrow ? 90 : 120;
  drawText(*painter, QRect(left, inner.top(), numberWidth - 8, inner.height()),
           row.purchase ? invoice.supplierNumber : invoice.number, mono, ink);
  left += numberWidth;

  // QRect::right() is the last pixel inside, so the edge is one further.
  int right = inner.right() + 1;
  // Each call takes its column off the right edge, so the columns are asked for from right to
  // left: total, VAT, net.
  const auto amount = [&](int width, double value, const QFont& font) {
    right -= width;
    drawText(*painter, QRect(right, inner.top(), width, inner.height()), formatMoney(value), font, ink,
             Qt::AlignRight | Qt::AlignVCenter);
  };
  amount(100, cents(net + vat), strong);
  if (!narrow) {
    amount(90, vat, mono);
    amount(100, net, mono);
  }
  // With 600 inside and a date 86 wide, the partner gets 600 - 86 - 120 - 290 - 12 = 92.
  drawText(*painter, QRect(left, inner.top(), right - 12 - left, inner.height()), invoice.partnerName, body, ink);
}

}  // namespace vt
