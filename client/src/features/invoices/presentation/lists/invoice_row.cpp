/*
 * Paints invoices as cards straight onto the view's painter, with no widget per row. paint() draws
 * the card's ground and outline, then hands over to the wide or the compact layout. Both place the
 * pill and the amount from the right and leave the remaining width to texts that may be cut short.
 * The pill is one hidden widget, set to the invoice at hand before it is measured or drawn.
 */
#include "features/invoices/presentation/lists/invoice_row.h"

#include <QPainter>
#include <QPainterPath>

#include "features/invoices/presentation/lists/invoice_list_model.h"
#include "features/invoices/presentation/lists/invoice_row_look.h"
#include "features/invoices/presentation/lists/status_pill.h"
#include "platform/l10n/app_l10n.h"
#include "platform/theme/app_fonts.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/mono_text_style.h"

namespace vt {
namespace {

// Heights without the space between rows: sizeHint adds the gap of 8, which makes rows of 72 and
// 90.
constexpr int kWideHeight = 64;
constexpr int kCompactHeight = 82;
constexpr int kPadX = 14;

// Text too long for the area ends in an ellipsis instead of running into its neighbour.
void drawText(QPainter& painter, const QRect& area, const QString& text, const QFont& font, const QColor& colour,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
  painter.setFont(font);
  painter.setPen(colour);
  const QString shown = QFontMetrics(font).elidedText(text, Qt::ElideRight, area.width());
  painter.drawText(area, static_cast<int>(align | Qt::TextSingleLine), shown);
}

// Leaves one spare pixel beyond the measured advance.
int textWidth(const QFont& font, const QString& text) { return QFontMetrics(font).horizontalAdvance(text) + 1; }

}  // namespace

// The model is kept by reference and must outlive the delegate. English serves until setL10n is
// called, so l10n_ can be used from the start.
InvoiceRow::InvoiceRow(const InvoiceListModel& model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model), l10n_(lookupAppL10n(QStringLiteral("en"))) {}

// Defined here, where StatusPill is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete the pill.
InvoiceRow::~InvoiceRow() = default;

void InvoiceRow::setL10n(std::shared_ptr<const AppL10n> l10n) { l10n_ = std::move(l10n); }

QSize InvoiceRow::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
  // The width is only nominal, since paint() fills whatever rectangle the view gives it.
  return {1, (compact_ ? kCompactHeight : kWideHeight) + gap};
}

void InvoiceRow::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // invoiceAt does not check its row, so an index past the filtered rows has to stop here.
  if (!index.isValid() || index.row() >= model_.rowCount()) return;
  const Invoice& invoice = model_.invoiceAt(index.row());
  const AppTheme& theme = AppTheme::current();
  // Takes the gap off the bottom of the row: a wide row of 72 leaves a card 63 high, and the inner
  // area of paintWide is then 43.
  const QRect card = option.rect.adjusted(0, 0, -1, -gap - 1);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
  painter->fillPath(shape, theme.colors().surfaceContainerLowest);
  if (option.state & (QStyle::State_MouseOver | QStyle::State_HasFocus)) painter->fillPath(shape, theme.hover());
  painter->setPen(QPen(theme.colors().outlineVariant, 1));
  painter->drawPath(shape);
  if (compact_)
    paintCompact(*painter, card, invoice);
  else
    paintWide(*painter, card, invoice);
  painter->restore();
}

// Creates the pill on first use and sets it anew on every call, so a change of invoice or language
// shows at once. The reference is to the shared widget, and the next call changes what it shows.
StatusPill& InvoiceRow::pillFor(const Invoice& invoice) const {
  if (!pill_) pill_ = std::make_unique<StatusPill>(invoice, *l10n_);
  pill_->setInvoice(invoice, *l10n_);
  return *pill_;
}

void InvoiceRow::paintPill(QPainter& painter, const QRect& area, const Invoice& invoice) const {
  const QSize size = pillFor(invoice).sizeHint();
  pill_->resize(size);
  // QRect::right() is the last pixel inside, hence the + 1: in an area from 100 to 149, a pill 40
  // wide starts at 110 and ends at 149.
  const QPoint at(area.right() - size.width() + 1, area.center().y() - size.height() / 2);
  painter.save();
  painter.translate(at);
  // DrawChildren alone leaves out the window background, so the card's colour stays visible around
  // the pill.
  pill_->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
  painter.restore();
}

void InvoiceRow::paintWide(QPainter& painter, const QRect& card, const Invoice& invoice) const {
  const AppTheme& theme = AppTheme::current();
  const InvoiceRowTexts texts = invoiceRowTexts(invoice, *l10n_);
  const QRect inner = card.adjusted(kPadX, 10, -kPadX, -10);

  // The direction badge: in for a sale, out for a purchase.
  const QRect badge(inner.left(), inner.center().y() - 18, 36, 36);
  QPainterPath square;
  square.addRoundedRect(QRectF(badge), 10, 10);
  painter.fillPath(square, withOpacity(theme.colors().primary, 0.12));
  const AppIcon arrow = invoice.kind == InvoiceKind::sale ? AppIcon{0xe0b5} : AppIcon{0xe0b2};
  arrow.paint(painter, QRectF(badge), 20, theme.colors().primary);

  // The pill, then the amounts, from the right.
  const int pillWidth = pillFor(invoice).sizeHint().width();
  paintPill(painter, QRect(inner.right() - pillWidth + 1, inner.top(), pillWidth, inner.height()), invoice);
  const QFont amountFont = MonoTextStyle::monoStrong(theme).font;
  const QFont smallFont = theme.text(TextRole::bodySmall).font;
  // The wider of the two lines sets the column, so neither is shortened and both end at the same
  // right edge.
  const int amountWidth = std::max(textWidth(amountFont, texts.gross), textWidth(smallFont, texts.outstanding));
  const int amountRight = inner.right() - pillWidth - 12;
  const QRect amounts(amountRight - amountWidth + 1, inner.top(), amountWidth, inner.height());
  // Without an outstanding text the gross stands alone at mid-height; otherwise the two lines meet
  // around the middle, 2 pixels apart.
  if (texts.outstanding.isEmpty()) {
    drawText(painter, amounts, texts.gross, amountFont, theme.colors().onSurface, Qt::AlignRight | Qt::AlignVCenter);
  } else {
    const int half = amounts.height() / 2;
    drawText(painter, QRect(amounts.left(), amounts.top(), amounts.width(), half), texts.gross, amountFont,
             theme.colors().onSurface, Qt::AlignRight | Qt::AlignBottom);
    drawText(painter, QRect(amounts.left(), amounts.top() + half + 2, amounts.width(), half - 2), texts.outstanding,
             smallFont, theme.muted(), Qt::AlignRight | Qt::AlignTop);
  }

  // The words get what is left between badge and amounts, with 12 pixels free on either side, so a
  // narrow view shortens title and detail and never the money.
  const int left = badge.right() + 13;
  const QRect words(left, inner.top(), amounts.left() - 12 - left, inner.height());
  const int half = words.height() / 2;
  drawText(painter, QRect(words.left(), words.top(), words.width(), half), texts.title,
           theme.text(TextRole::titleSmall).font, theme.colors().onSurface, Qt::AlignLeft | Qt::AlignBottom);
  drawText(painter, QRect(words.left(), words.top() + half + 2, words.width(), half - 2), texts.detail, smallFont,
           theme.muted(), Qt::AlignLeft | Qt::AlignTop);
}

void InvoiceRow::paintCompact(QPainter& painter, const QRect& card, const Invoice& invoice) const {
  const AppTheme& theme = AppTheme::current();
  const InvoiceRowTexts texts = invoiceRowTexts(invoice, *l10n_);
  const QRect inner = card.adjusted(kPadX, 8, -kPadX, -8);
  // Three equal lines: a card 81 high has 65 inside, which makes 21 for each.
  const int line = inner.height() / 3;
  const QFont amountFont = MonoTextStyle::monoStrong(theme).font;
  const int amountWidth = textWidth(amountFont, texts.gross);
  const QRect first(inner.left(), inner.top(), inner.width(), line);
  // The number stops 8 pixels before the amount, which keeps its full width on the same line.
  drawText(painter, first.adjusted(0, 0, -amountWidth - 8, 0), texts.shownNumber, theme.text(TextRole::titleSmall).font,
           theme.colors().onSurface);
  drawText(painter, first, texts.gross, amountFont, theme.colors().onSurface, Qt::AlignRight | Qt::AlignVCenter);
  drawText(painter, QRect(inner.left(), inner.top() + line, inner.width(), line), invoice.partnerName,
           theme.text(TextRole::bodyMedium).font, theme.colors().onSurface);
  const QRect third(inner.left(), inner.top() + 2 * line, inner.width(), line);
  const int pillWidth = pillFor(invoice).sizeHint().width();
  // The dates likewise give way to the pill, which is drawn at the right end of this line.
  drawText(painter, third.adjusted(0, 0, -pillWidth - 8, 0), texts.dates, theme.text(TextRole::bodySmall).font,
           theme.muted());
  paintPill(painter, third, invoice);
}

}  // namespace vt
