#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <Qt>

class QAbstractItemDelegate;
class QAbstractItemModel;
class QListView;
class QPainter;
class QRect;
class QWidget;

namespace vt {

class AppTheme;

// A list of painted cards: no frame, no selection, rows of one height drawn
// by `row` over the page's background, scrolled by the pixel. The view goes
// before `row` (delete it first in the owner's destructor).
QListView* cardListView(const QString& name, QAbstractItemModel* model, QAbstractItemDelegate* row, int minimumHeight,
                        QWidget* parent);

// A card's rounded background with its outline.
void paintCard(QPainter& painter, const QRect& card, const AppTheme& theme);

// One line of text in `area`, cut with an ellipsis where it is too long.
void drawElided(QPainter& painter, const QRect& area, const QString& text, const QFont& font, const QColor& colour,
                Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);

}  // namespace vt
