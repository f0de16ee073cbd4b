/*
 * Shows a table as a Qt table view with its own header and cell painting, and a separate totals
 * row below it. The view, the totals row and the measuring all read one model, so setTable fills
 * the model first, then measures the columns, then fits them. Fitting sets the widths of the
 * header's sections, and rows and totals both take their edges from there, which keeps them
 * aligned. A resized viewport runs only the fitting again; a new table or fit mode runs both
 * steps.
 */
#include "ui/report_grid.h"

#include <QEvent>
#include <QHeaderView>
#include <QLayout>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/tables/report_table_model.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/mono_text_style.h"

namespace vt {
namespace {

constexpr int kRowHeight = 36;
constexpr int kHeaderHeight = 34;
constexpr int kCellPadding = 12;
// Before a right-aligned text: the column to its left keeps its own padding.
constexpr int kLeadingGap = 4;

// A right-aligned text thus stands at least 12 + 4 = 16 pixels from the text of the column before
// it, a left-aligned one 24.
int leadingPadding(Qt::Alignment alignment) { return alignment.testFlag(Qt::AlignRight) ? kLeadingGap : kCellPadding; }

// Painting and measureColumns both take their fonts from here; if the two differed, the measured
// widths would no longer fit the painted texts. Kinds other than number and money keep the body
// font.
QFont cellFont(const AppTheme& theme, ColumnKind kind, bool strong) {
  const bool numeric = kind == ColumnKind::number || kind == ColumnKind::money;
  QFont font = numeric ? MonoTextStyle::mono(theme).font : theme.text(TextRole::bodySmall).font;
  if (strong) font.setWeight(QFont::DemiBold);
  return font;
}

QFont headerFont(const AppTheme& theme) {
  QFont font = theme.text(TextRole::labelSmall).font;
  // The spacing is part of the font, so QFontMetrics counts it when labels are measured.
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
  return font;
}

void paintCellText(QPainter& painter, const QRect& cell, const QString& text, ColumnKind kind, const QFont& font,
                   const QColor& colour) {
  const QRect area = cell.adjusted(leadingPadding(alignmentOf(kind)), 0, -kCellPadding, 0);
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(area, static_cast<int>(alignmentOf(kind)),
                   QFontMetrics(font).elidedText(text, Qt::ElideRight, area.width()));
}

void paintTopBorder(QPainter& painter, const QRect& rect, const QColor& colour, qreal width) {
  // The pen and the antialiasing set for the line must not carry over into what the caller paints
  // next.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colour, width));
  // A line is painted around its middle, so it is moved down by half its width to stay inside: a
  // 1-pixel line in a cell with top 0 runs at y 0.5.
  const qreal y = rect.top() + width / 2;
  // QRect::right() is left + width - 1; the added 1 brings the line to the true edge, so the lines
  // of neighbouring cells meet without a gap.
  painter.drawLine(QPointF(rect.left(), y), QPointF(rect.right() + 1, y));
  painter.restore();
}

// Data cells: one line cut with an ellipsis, the figure style for numbers,
// a hairline above each row.
class ReportCellDelegate : public QStyledItemDelegate {
 public:
  ReportCellDelegate(bool tappable, QObject* parent) : QStyledItemDelegate(parent), tappable_(tappable) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const AppTheme& theme = AppTheme::of(qobject_cast<const QWidget*>(option.widget));
    const auto kind = static_cast<ColumnKind>(index.data(ReportTableModel::kindRole).toInt());
    if (tappable_ && (option.state & QStyle::State_MouseOver)) painter->fillRect(option.rect, theme.hover());
    paintTopBorder(*painter, option.rect, theme.colors().outlineVariant, 0.5);
    paintCellText(*painter, option.rect, index.data().toString(), kind, cellFont(theme, kind, false),
                  theme.colors().onSurface);
  }

  // The width is left at 0 because fitColumns sets the columns.
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {0, kRowHeight}; }

 private:
  bool tappable_;
};

// The labels in upper case, small and muted, letter-spaced; the card's own
// edge is the line above them.
class ReportHeader : public QHeaderView {
 public:
  explicit ReportHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(false);
    setHighlightSections(false);
    // The user cannot drag fixed sections, while resizeSection in fitColumns still works on them.
    setSectionResizeMode(QHeaderView::Fixed);
    setFixedHeight(kHeaderHeight);
  }

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
    const AppTheme& theme = AppTheme::of(this);
    const QFont font = headerFont(theme);
    const QFontMetrics metrics(font);
    const Qt::Alignment alignment =
        model()->headerData(logicalIndex, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
    const QRect area = rect.adjusted(leadingPadding(alignment), 0, -kCellPadding, 0);
    painter->setFont(font);
    painter->setPen(theme.muted());
    const QString text = model()->headerData(logicalIndex, Qt::Horizontal).toString();
    // A label too long for its column takes a second line where it has a
    // space and the two lines fit; otherwise it is cut.
    if (metrics.horizontalAdvance(text) > area.width()) {
      const int flags = static_cast<int>(alignment) | Qt::TextWordWrap;
      // Wrapping breaks only between words, so a single word that is too long makes this rectangle
      // wider than the area, and the label is cut after all. Too many lines fail on the height in
      // the same way.
      const QRect wrapped = metrics.boundingRect(area, flags, text);
      if (wrapped.width() <= area.width() && wrapped.height() <= area.height()) {
        painter->drawText(area, flags, text);
        return;
      }
    }
    painter->drawText(area, static_cast<int>(alignment), metrics.elidedText(text, Qt::ElideRight, area.width()));
  }
};

}  // namespace

// The totals under the scrolling rows, aligned with the header's sections:
// semi-bold, a 1-pixel line above in the on-surface colour.
class ReportTotalsRow : public QWidget {
 public:
  ReportTotalsRow(ReportTableModel* model, QHeaderView* header, QWidget* parent)
      : QWidget(parent), model_(model), header_(header) {
    setObjectName(QStringLiteral("reportTotals"));
    setFixedHeight(kRowHeight);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const ReportTable& table = model_->table();
    // setTable hides the row when the table has no totals; this check keeps the uses of the
    // optional below valid.
    if (!table.totals) return;
    QPainter painter(this);
    const AppTheme& theme = AppTheme::of(this);
    paintTopBorder(painter, rect(), theme.colors().onSurface, 1);
    for (int i = 0; i < table.columns.size(); ++i) {
      const ColumnKind kind = table.columns[i].kind;
      // Adding the header's x turns a position in the header into one in the view. That fits this
      // row too, since both start at the same left edge of one layout without margins.
      const QRect cell(header_->sectionViewportPosition(i) + header_->x(), 0, header_->sectionSize(i), height());
      // A totals list shorter than the columns leaves the remaining cells blank.
      const QString text = i < table.totals->size() ? reportCellText(table.totals->at(i), kind) : QString();
      paintCellText(painter, cell, text, kind, cellFont(theme, kind, true), theme.colors().onSurface);
    }
  }

 private:
  ReportTableModel* model_;
  QHeaderView* header_;
};

// Widths 2, 1 and 1 give 500, 250 and 250. Each share is rounded by itself, so three equal widths
// give 333 each and 999 together; fitColumns therefore divides by the real sum. When the widths
// add up to nothing all flexes are 0, which fitColumns takes as nothing to share.
QList<int> columnFlexes(const QList<ReportColumn>& columns) {
  double sum = 0;
  for (const ReportColumn& column : columns) sum += column.widthOrDefault();
  QList<int> flexes;
  for (const ReportColumn& column : columns)
    flexes.append(sum > 0 ? static_cast<int>(std::lround(column.widthOrDefault() / sum * 1000)) : 0);
  return flexes;
}

ReportGrid::ReportGrid(ReportTable table, std::function<void(int row)> onRowTap, QWidget* parent)
    : AppCard(nullptr, {1, 4, 1, 2}, parent),
      model_(new ReportTableModel(this)),
      view_(new QTableView),
      onRowTap_(std::move(onRowTap)) {
  setObjectName(QStringLiteral("reportGrid"));
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  view_->setObjectName(QStringLiteral("reportRows"));
  view_->setHorizontalHeader(new ReportHeader(view_));
  view_->setModel(model_);
  // The member is asked, not the parameter, which has already been moved from.
  view_->setItemDelegate(new ReportCellDelegate(static_cast<bool>(onRowTap_), view_));
  view_->verticalHeader()->hide();
  view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // heightForRows counts on this fixed height for each data row.
  view_->verticalHeader()->setDefaultSectionSize(kRowHeight);
  view_->setShowGrid(false);
  view_->setFrameShape(QFrame::NoFrame);
  view_->setSelectionMode(QAbstractItemView::NoSelection);
  view_->setFocusPolicy(Qt::NoFocus);
  view_->setWordWrap(false);
  // fitColumns fits the columns to the viewport. Where the grid has to be wider, measureColumns
  // raises its minimum width, and a scroll area around it can do the sideways scrolling.
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  view_->setMouseTracking(static_cast<bool>(onRowTap_));
  view_->setStyleSheet(QStringLiteral(
      "QTableView { background: transparent; border: none; } QHeaderView { background: transparent; border: none; }"));
  view_->viewport()->setAutoFillBackground(false);
  // The viewport also changes its width when the vertical scroll bar comes or goes, while the grid
  // itself keeps its size; a resize event of the grid would miss that.
  view_->viewport()->installEventFilter(this);
  if (onRowTap_) {
    view_->viewport()->setCursor(Qt::PointingHandCursor);
    connect(view_, &QTableView::clicked, this, [this](const QModelIndex& index) { onRowTap_(index.row()); });
  }
  column->addWidget(view_, 1);

  // The totals row keeps this header pointer, so it is made after setHorizontalHeader has put the
  // view's final header in place.
  totals_ = new ReportTotalsRow(model_, view_->horizontalHeader(), body);
  column->addWidget(totals_);
  setChild(body);
  setTable(std::move(table));
}

void ReportGrid::setTable(ReportTable table) {
  model_->setTable(std::move(table));
  totals_->setVisible(model_->table().totals.has_value());
  measureColumns();
  fitColumns();
  // fitColumns returns before its own repaint when there is no width to share, so the totals are
  // repainted here as well.
  totals_->update();
}

const ReportTable& ReportGrid::table() const { return model_->table(); }

bool ReportGrid::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_->viewport() && event->type() == QEvent::Resize) fitColumns();
  return AppCard::eventFilter(watched, event);
}

void ReportGrid::setFitToContent(bool fit) {
  // This mode is shared with setFitFigures: the last call wins, and false from either one ends
  // fitting, even if the other had turned it on.
  fit_ = fit ? Fit::content : Fit::none;
  measureColumns();
  fitColumns();
}

void ReportGrid::setFitFigures(bool fit) {
  fit_ = fit ? Fit::figures : Fit::none;
  measureColumns();
  fitColumns();
}

int ReportGrid::heightForRows(int rows) const {
  const QMargins margins = layout()->contentsMargins();
  // Three rows with totals take 34 + 3 * 36 + 36 = 178 pixels, plus margins and frame.
  return margins.top() + margins.bottom() + view_->frameWidth() * 2 + kHeaderHeight + rows * kRowHeight +
         (model_->table().totals ? kRowHeight : 0);
}

// Empty while no fit mode is set.
QList<int> ReportGrid::contentWidths() const { return contentWidths_; }

// Leaves contentWidths_ empty without a fit mode, which fitColumns reads as not measured;
// otherwise it gets one entry per column. Measuring can go through every row, so it is kept out of
// the path of a resize.
void ReportGrid::measureColumns() {
  contentWidths_.clear();
  if (fit_ == Fit::none) return;
  const AppTheme& theme = AppTheme::of(this);
  const ReportTable& table = model_->table();
  const QFontMetrics header(headerFont(theme));
  int sum = 0;
  for (int c = 0; c < table.columns.size(); ++c) {
    const ColumnKind kind = table.columns[c].kind;
    int widest = 0;
    const QString label = model_->headerData(c, Qt::Horizontal).toString();
    for (const QString& word : label.split(u' ', Qt::SkipEmptyParts))
      widest = std::max(widest, header.horizontalAdvance(word));
    if (fit_ == Fit::content || kind != ColumnKind::text) {
      const QFontMetrics cells(cellFont(theme, kind, false));
      // Rows may be shorter than the list of columns; a missing cell adds nothing.
      for (const QVariantList& row : table.rows)
        if (c < row.size()) widest = std::max(widest, cells.horizontalAdvance(reportCellText(row[c], kind)));
      if (table.totals && c < table.totals->size()) {
        // The totals are painted semi-bold, which can be wider than the same figure in a row, so
        // they are measured in their own font.
        const QFontMetrics totals(cellFont(theme, kind, true));
        widest = std::max(widest, totals.horizontalAdvance(reportCellText(table.totals->at(c), kind)));
      }
    }
    // One pixel more: a width rounded down would make the painting cut the text.
    contentWidths_.append(widest + leadingPadding(alignmentOf(kind)) + kCellPadding + 1);
    // With a widest text of 80 pixels, a right-aligned column gets 80 + 4 + 12 + 1 = 97 and a
    // left-aligned one 80 + 12 + 12 + 1 = 105.
    sum += contentWidths_.last();
  }
  const QMargins margins = layout()->contentsMargins();
  setMinimumWidth(sum + margins.left() + margins.right() + view_->frameWidth() * 2);
}

void ReportGrid::fitColumns() {
  const QList<int> flexes = columnFlexes(model_->table().columns);
  int total = 0;
  for (int flex : flexes) total += flex;
  // Guards the division below; the sections keep the widths they had.
  if (total <= 0) return;
  // Under setFitToContent each column starts from its least width and the
  // flexes share what is left; otherwise the flexes share the whole width.
  const bool measured = contentWidths_.size() == flexes.size();
  int least = 0;
  if (measured)
    for (int width : contentWidths_) least += width;
  // In a viewport narrower than the least widths together nothing is left to share, and each
  // measured column gets just its least width.
  const double width = std::max(0, view_->viewport()->width() - least);
  int before = 0;
  int edge = 0;
  for (int i = 0; i < flexes.size(); ++i) {
    before += flexes[i];
    // The running edges are rounded, not the single widths, so the errors do not add up and the
    // last edge is the full width: 100 pixels over flexes 333, 333 and 333 give edges 33, 67 and
    // 100, thus widths 33, 34 and 33.
    const int next = static_cast<int>(std::lround(width * before / total));
    // With least widths 50, 60 and 70 in a viewport of 280, those 100 pixels are what is left, and
    // the columns become 83, 94 and 103.
    view_->horizontalHeader()->resizeSection(i, next - edge + (measured ? contentWidths_[i] : 0));
    edge = next;
  }
  // The totals row is not connected to the header's signals, so it must be told to repaint when
  // the sections change.
  totals_->update();
}

}  // namespace vt
