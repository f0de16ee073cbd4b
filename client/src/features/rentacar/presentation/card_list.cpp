/*
 * Shared pieces for lists whose rows are painted rather than built from widgets: the view's setup,
 * the card's background and single-line text.
 */
#include "features/rentacar/presentation/card_list.h"

#include <QListView>
#include <QPainter>
#include <QPainterPath>

#include "platform/theme/app_theme.h"

namespace vt {

QListView* cardListView(const QString& name, QAbstractItemModel* model, QAbstractItemDelegate* row, int minimumHeight,
                        QWidget* parent) {
  auto* list = new QListView(parent);
  list->setObjectName(name);
  list->setModel(model);
  // The view owns neither the model nor the delegate, so the caller keeps both alive.
  list->setItemDelegate(row);
  list->setFrameShape(QFrame::NoFrame);
  // Lets the view measure one row and reuse its size, so the delegate must give every row the same
  // height.
  list->setUniformItemSizes(true);
  list->setSelectionMode(QAbstractItemView::NoSelection);
  list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list->setMinimumHeight(minimumHeight);
  list->viewport()->setAutoFillBackground(false);
  return list;
}

void paintCard(QPainter& painter, const QRect& card, const AppTheme& theme) {
  QPainterPath shape;
  // The half-pixel inset centres the one-pixel outline on the edge pixels and keeps it inside the
  // card.
  shape.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
  painter.fillPath(shape, theme.colors().surfaceContainerLowest);
  painter.setPen(QPen(theme.colors().outlineVariant, 1));
  painter.drawPath(shape);
}

void drawElided(QPainter& painter, const QRect& area, const QString& text, const QFont& font, const QColor& colour,
                Qt::Alignment align) {
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(area, static_cast<int>(align | Qt::TextSingleLine),
                   QFontMetrics(font).elidedText(text, Qt::ElideRight, area.width()));
}

}  // namespace vt
