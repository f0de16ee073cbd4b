#include "features/documents/presentation/document_file_list.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <algorithm>
#include <climits>

#include "platform/theme/app_fonts.h"
#include "platform/theme/app_theme.h"
#include "platform/utils/date_format.h"
#include "ui/app_card.h"
#include "ui/app_icon.h"
#include "ui/app_pill.h"

namespace vt {

namespace {

constexpr AppIcon kFolder{0xe2c7};
constexpr AppIcon kReceipt{0xe8b0};
constexpr AppIcon kMore{0xe5d3};
constexpr AppIcon kPdf{0xe415};
constexpr AppIcon kTable{0xe265};
constexpr AppIcon kText{0xe873};
constexpr AppIcon kImage{0xe3f4};
constexpr AppIcon kZip{0xeb2c};
constexpr AppIcon kFile{0xe24d};

constexpr int kPadX = 12;
constexpr int kPadY = 10;
constexpr int kTile = 40;
constexpr int kGap = 12;
constexpr int kButton = 32;
constexpr int kPillPadX = 8;
constexpr int kPillPadY = 3;
constexpr int kPillIcon = 13;
constexpr int kPillIconGap = 5;

// A file's icon and its colour, by extension.
std::pair<AppIcon, QColor> fileIconOf(const QString& extension, const AppTheme& theme) {
  if (extension == QLatin1String("pdf")) return {kPdf, QColor(0xB3, 0x26, 0x1E)};
  if (extension == QLatin1String("xlsx") || extension == QLatin1String("xls") || extension == QLatin1String("csv"))
    return {kTable, QColor(0x2F, 0x8F, 0x5B)};
  if (extension == QLatin1String("docx") || extension == QLatin1String("doc")) return {kText, theme.colors().secondary};
  static const QStringList images{"png", "jpg", "jpeg", "gif", "webp", "heic"};
  if (images.contains(extension)) return {kImage, QColor(0x8C, 0x6D, 0x00)};
  if (extension == QLatin1String("zip")) return {kZip, theme.muted()};
  return {kFile, theme.muted()};
}

QFont pillFont() {
  static const QFont font = interFont(12, 600, 0.2);
  return font;
}

// The fonts and line heights of a row in the applied theme.
struct Metrics {
  QFont name, small;
  int nameHeight, smallHeight, noteLine, pillHeight;

  static Metrics of(const AppTheme& theme) {
    Metrics m;
    m.name = theme.text(TextRole::titleSmall).font;
    m.small = theme.text(TextRole::bodySmall).font;
    m.nameHeight = QFontMetrics(m.name).height();
    m.smallHeight = QFontMetrics(m.small).height();
    m.noteLine = QFontMetrics(m.small).lineSpacing();
    m.pillHeight = std::max(QFontMetrics(pillFont()).height(), kPillIcon) + 2 * kPillPadY;
    return m;
  }
};

// The words' column of a row `width` wide: after the tile, before the menu button.
int wordsWidth(int width) { return std::max(40, width - 2 * kPadX - kTile - 2 * kGap - kButton); }

// The note's height on at most two lines.
int noteHeight(const Metrics& m, const QString& note, int width) {
  const QRect bound = QFontMetrics(m.small).boundingRect(QRect(0, 0, width, INT_MAX), Qt::TextWordWrap, note);
  return std::min(bound.height(), 2 * m.noteLine);
}

int rowHeight(const Metrics& m, const DocumentRow& row, int width) {
  int height = kPadY + m.nameHeight + 2 + m.smallHeight;
  if (!row.document.note.isEmpty()) height += 4 + noteHeight(m, row.document.note, wordsWidth(width));
  if (!row.folderLabel.isEmpty() || !row.invoiceLabel.isEmpty()) height += 6 + m.pillHeight;
  return std::max(height + kPadY, kTile + 2 * kPadY);
}

// Draws a pill from `left` on the line at `top`; answers its right edge.
int paintPill(QPainter& painter, int left, int top, int height, int maxRight, const QString& text, AppIcon icon,
              PillTone tone, const AppTheme& theme) {
  const AppPill::Colours colours = AppPill::coloursOf(tone, theme);
  const QFont font = pillFont();
  const QFontMetrics metrics(font);
  const int natural = 2 * kPillPadX + kPillIcon + kPillIconGap + metrics.horizontalAdvance(text) + 1;
  const int width = std::min(natural, maxRight - left);
  if (width <= 2 * kPillPadX + kPillIcon) return left;
  const QRect area(left, top, width, height);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colours.background);
  painter.drawRoundedRect(area, 8, 8);
  const QRect content = area.adjusted(kPillPadX, kPillPadY, -kPillPadX, -kPillPadY);
  icon.paint(painter, QRectF(content.left(), content.top(), kPillIcon, content.height()), kPillIcon, colours.foreground);
  const QRect words = content.adjusted(kPillIcon + kPillIconGap, 0, 0, 0);
  painter.setFont(font);
  painter.setPen(colours.foreground);
  painter.drawText(words, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                   metrics.elidedText(text, Qt::ElideRight, words.width()));
  return area.right() + 1;
}

}  // namespace

void DocumentRows::setRows(QList<DocumentRow> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

int DocumentRows::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant DocumentRows::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_.size()) return {};
  const DocumentRow& row = rows_[index.row()];
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
      return row.document.name;
    case idRole:
      return row.document.id;
    case folderRole:
      return row.folderLabel;
    case invoiceRole:
      return row.invoiceLabel;
    default:
      return {};
  }
}

int DocumentRows::rowOf(const QString& documentId) const {
  for (int i = 0; i < rows_.size(); ++i)
    if (rows_[i].document.id == documentId) return i;
  return -1;
}

// Paints a row; only the rows in sight are painted, so a row's texts (the
// size, the time) are made here and not when the list is set.
class DocumentFileList::Look : public QStyledItemDelegate {
 public:
  explicit Look(const DocumentFileList& list) : QStyledItemDelegate(nullptr), list_(list) {}

  QString byWord;

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
    const DocumentRows& rows = *list_.model_;
    return {1, index.row() < rows.rowCount() ? rows.rowAt(index.row()).height : 0};
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const DocumentRows& rows = *list_.model_;
    if (!index.isValid() || index.row() >= rows.rowCount()) return;
    const DocumentRow& row = rows.rowAt(index.row());
    const BusinessDocument& document = row.document;
    const AppTheme& theme = AppTheme::current();
    const ColorScheme& c = theme.colors();
    const Metrics m = Metrics::of(theme);
    const QRect area = option.rect;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    // Hover, selection and the keyboard's place.
    const QRectF band = QRectF(area).adjusted(2, 2, -2, -2);
    if (option.state & QStyle::State_Selected) {
      painter->setPen(Qt::NoPen);
      painter->setBrush(withOpacity(c.primary, 0.12));
      painter->drawRoundedRect(band, 10, 10);
    } else if (option.state & QStyle::State_MouseOver) {
      painter->setPen(Qt::NoPen);
      painter->setBrush(theme.hover());
      painter->drawRoundedRect(band, 10, 10);
    }
    if ((option.state & QStyle::State_HasFocus) && list_.hasFocus()) {
      painter->setPen(QPen(c.primary, 1.5));
      painter->setBrush(Qt::NoBrush);
      painter->drawRoundedRect(band.adjusted(0.75, 0.75, -0.75, -0.75), 10, 10);
    }
    if (index.row() + 1 < rows.rowCount()) {
      painter->setPen(QPen(c.outlineVariant, 1));
      painter->drawLine(QPointF(area.left() + kPadX, area.bottom() + 0.5),
                        QPointF(area.right() - kPadX, area.bottom() + 0.5));
    }

    // The tile with the file's icon.
    const QRect tile(area.left() + kPadX, area.top() + kPadY, kTile, kTile);
    paintCardSurface(*painter, tile, c.surfaceContainerLowest, c.outline, 12);
    const auto [icon, colour] = fileIconOf(document.extension(), theme);
    icon.paint(*painter, tile, 20, colour);

    // Name, detail, note and pills.
    const int left = tile.right() + 1 + kGap;
    const int width = wordsWidth(area.width());
    int y = area.top() + kPadY;
    painter->setFont(m.name);
    painter->setPen(c.onSurface);
    painter->drawText(QRect(left, y, width, m.nameHeight), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      QFontMetrics(m.name).elidedText(document.name, Qt::ElideRight, width));
    y += m.nameHeight + 2;
    QStringList detail{formatFileSize(document.size), formatDateTime(document.createdAt)};
    if (!document.uploadedByName.isEmpty()) detail << byWord + document.uploadedByName;
    painter->setFont(m.small);
    painter->setPen(theme.muted());
    painter->drawText(QRect(left, y, width, m.smallHeight), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      QFontMetrics(m.small).elidedText(detail.join(QStringLiteral(" · ")), Qt::ElideRight, width));
    y += m.smallHeight;
    if (!document.note.isEmpty()) {
      y += 4;
      const int height = noteHeight(m, document.note, width);
      painter->setPen(c.onSurface);
      painter->drawText(QRect(left, y, width, height), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, document.note);
      y += height;
    }
    if (!row.folderLabel.isEmpty() || !row.invoiceLabel.isEmpty()) {
      y += 6;
      int x = left;
      if (!row.folderLabel.isEmpty())
        x = paintPill(*painter, x, y, m.pillHeight, left + width, row.folderLabel, kFolder, PillTone::neutral, theme) +
            6;
      if (!row.invoiceLabel.isEmpty())
        paintPill(*painter, x, y, m.pillHeight, left + width, row.invoiceLabel, kReceipt, PillTone::accent, theme);
    }

    // The menu button.
    const QRect button = list_.menuButtonRect(index.row());
    if (list_.hoveredButton_ == index.row()) {
      painter->setPen(Qt::NoPen);
      painter->setBrush(withOpacity(c.onSurface, 0.08));
      painter->drawEllipse(button);
    }
    kMore.paint(*painter, button, 20, theme.muted());
    painter->restore();
  }

 private:
  const DocumentFileList& list_;
};

DocumentFileList::DocumentFileList(QWidget* parent) : QListView(parent) {
  setObjectName(QStringLiteral("fileList"));
  model_ = new DocumentRows(this);
  look_ = new Look(*this);
  look_->setParent(this);
  setModel(model_);
  setItemDelegate(look_);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameShape(QFrame::NoFrame);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setResizeMode(QListView::Adjust);
  setMouseTracking(true);
  viewport()->setAttribute(Qt::WA_Hover);
  viewport()->setAutoFillBackground(false);
  viewport()->setCursor(Qt::PointingHandCursor);
  setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
  setFixedHeight(0);
}

void DocumentFileList::setRows(QList<DocumentRow> rows, const QString& byWord) {
  look_->byWord = byWord;
  hoveredButton_ = -1;
  pressedRow_ = -1;
  // The rows' heights for the present width: the note's lines follow it.
  const Metrics m = Metrics::of(AppTheme::current());
  const int width = viewport()->width() > 0 ? viewport()->width() : this->width();
  int total = 0;
  for (DocumentRow& row : rows) {
    row.height = rowHeight(m, row, width);
    total += row.height;
  }
  measuredWidth_ = width;
  model_->setRows(std::move(rows));
  setFixedHeight(total);
}

void DocumentFileList::measure() {
  const int width = viewport()->width();
  if (width == measuredWidth_) return;
  measuredWidth_ = width;
  const Metrics m = Metrics::of(AppTheme::current());
  int total = 0;
  bool changed = false;
  for (DocumentRow& row : model_->rows()) {
    const int height = rowHeight(m, row, width);
    changed = changed || height != row.height;
    row.height = height;
    total += height;
  }
  if (!changed) return;
  setFixedHeight(total);
  doItemsLayout();
}

void DocumentFileList::resizeEvent(QResizeEvent* event) {
  QListView::resizeEvent(event);
  measure();
}

QRect DocumentFileList::menuButtonRect(int row) const {
  const QRect area = visualRect(model_->index(row, 0));
  return {area.right() - kPadX - kButton + 5, area.top() + kPadY + (kTile - kButton) / 2, kButton, kButton};
}

QMenu* DocumentFileList::showMenu(int row) {
  if (!menuOf_ || row < 0 || row >= model_->rowCount()) return nullptr;
  QMenu* menu = menuOf_(model_->rowAt(row).document, this);
  menu->setObjectName(QStringLiteral("fileMenu"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(viewport()->mapToGlobal(menuButtonRect(row).bottomLeft()));
  return menu;
}

void DocumentFileList::mousePressEvent(QMouseEvent* event) {
  QListView::mousePressEvent(event);
  pressedRow_ = event->button() == Qt::LeftButton ? indexAt(event->position().toPoint()).row() : -1;
}

void DocumentFileList::mouseMoveEvent(QMouseEvent* event) {
  QListView::mouseMoveEvent(event);
  const QPoint at = event->position().toPoint();
  const int row = indexAt(at).row();
  const int hovered = row >= 0 && menuButtonRect(row).contains(at) ? row : -1;
  if (hovered == hoveredButton_) return;
  if (hoveredButton_ >= 0) viewport()->update(visualRect(model_->index(hoveredButton_, 0)));
  hoveredButton_ = hovered;
  if (hovered >= 0) viewport()->update(visualRect(model_->index(hovered, 0)));
}

void DocumentFileList::leaveEvent(QEvent* event) {
  QListView::leaveEvent(event);
  if (hoveredButton_ < 0) return;
  viewport()->update(visualRect(model_->index(hoveredButton_, 0)));
  hoveredButton_ = -1;
}

void DocumentFileList::mouseReleaseEvent(QMouseEvent* event) {
  QListView::mouseReleaseEvent(event);
  const QPoint at = event->position().toPoint();
  const int row = indexAt(at).row();
  const bool tapped = event->button() == Qt::LeftButton && row >= 0 && row == pressedRow_;
  pressedRow_ = -1;
  if (!tapped) return;
  if (menuButtonRect(row).contains(at)) {
    showMenu(row);
  } else if (onOpen_) {
    // The action may change the rows; it gets its own copy.
    const BusinessDocument document = model_->rowAt(row).document;
    onOpen_(document);
  }
}

void DocumentFileList::keyPressEvent(QKeyEvent* event) {
  const int row = currentIndex().row();
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  const bool menuKey =
      event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
  if ((enter || menuKey) && row >= 0) {
    if (menuKey) {
      showMenu(row);
    } else if (onOpen_) {
      const BusinessDocument document = model_->rowAt(row).document;
      onOpen_(document);
    }
    event->accept();
    return;
  }
  QListView::keyPressEvent(event);
}

void DocumentFileList::contextMenuEvent(QContextMenuEvent* event) {
  const int row = event->reason() == QContextMenuEvent::Mouse ? indexAt(event->pos()).row() : currentIndex().row();
  if (row < 0) return;
  if (event->reason() == QContextMenuEvent::Mouse) setCurrentIndex(model_->index(row, 0));
  showMenu(row);
  event->accept();
}

// The list is as high as its rows, so the page around it scrolls to the
// row the keys made current.
void DocumentFileList::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QListView::currentChanged(current, previous);
  if (!current.isValid()) return;
  for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
    auto* scroller = qobject_cast<QScrollArea*>(up);
    if (!scroller || !scroller->widget()) continue;
    const QRect rect = visualRect(current);
    const QPoint centre = viewport()->mapTo(scroller->widget(), rect.center());
    scroller->ensureVisible(centre.x(), centre.y(), 0, rect.height() / 2 + 8);
    return;
  }
}

}  // namespace vt
