/*
 * Builds a searchable table whose body shows a skeleton, an error or a card, and whose card holds
 * either the rows or an empty state. The show methods switch the body, while setListed switches
 * the card's contents, so a filled table needs both. Rows come from the caller as a widget and its
 * cells, and layOutRow arranges them by the shared weights or as wrapped lines. A resize across
 * the least width flips narrow_ and lays out the existing rows again, and addRow reads the same
 * flag for later ones.
 */
#include "ui/weighted_table.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/theme/app_theme.h"
#include "ui/app_card.h"
#include "ui/clear_layout.h"
#include "ui/empty_state.h"
#include "ui/error_view.h"
#include "ui/flow_layout.h"
#include "ui/skeleton.h"
#include "ui/text_label.h"

namespace vt {
namespace {

// Lays `cells` out in `row`: by the columns' weights, or, narrow, one after
// another at their own widths, wrapping onto further lines.
void layOutRow(QWidget* row, const QList<QWidget*>& cells, const QList<int>& weights, bool narrow) {
  // Weights play no part here: cells keep their own widths and flow onto further lines.
  if (narrow) {
    auto* flow = new FlowLayout(row, 8);
    flow->setContentsMargins(8, 10, 8, 10);
    for (QWidget* cell : cells) flow->addWidget(cell);
    return;
  }
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(8, 8, 8, 8);
  // A cell beyond the end of the weights gets weight 1.
  for (int i = 0; i < cells.size(); ++i) line->addWidget(cells[i], weights.value(i, 1));
}

}  // namespace

WeightedTable::WeightedTable(ProviderContainer& container, const QString& name, QList<int> weights,
                             AppIcon emptyIcon, QWidget* emptyAction, int leastWidth, QWidget* parent)
    : QWidget(parent), weights_(std::move(weights)), leastWidth_(leastWidth) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);

  auto* filters = new QWidget;
  filters_ = new FlowLayout(filters, 12);
  filters_->setContentsMargins(0, 0, 0, 0);
  search_ = new QLineEdit;
  search_->setFixedWidth(320);
  search_->addAction(AppIcon{0xe8b6}.toIcon(18, [](const AppTheme& theme) { return theme.colors().onSurfaceVariant; }),
                     QLineEdit::LeadingPosition);
  filters_->addWidget(search_);
  column->addWidget(filters);

  loading_ = new SkeletonList(5, 44);
  loading_->setObjectName(name + QStringLiteral("Loading"));
  column->addWidget(loading_);
  failed_ = new ErrorView(container);
  failed_->setObjectName(name + QStringLiteral("Failed"));
  failed_->hide();
  column->addWidget(failed_);

  auto* inside = new QWidget;
  auto* cardColumn = new QVBoxLayout(inside);
  cardColumn->setContentsMargins(0, 0, 0, 0);
  cardColumn->setSpacing(0);
  auto* tableContent = new QWidget;
  auto* tableColumn = new QVBoxLayout(tableContent);
  tableColumn->setContentsMargins(0, 0, 0, 0);
  tableColumn->setSpacing(0);
  headingRow_ = new QWidget;
  auto* headingRow = headingRow_;
  auto* headingLine = new QHBoxLayout(headingRow);
  // The side margins of 8 equal those of a wide row, and each heading takes its column's weight as
  // stretch, so headings stand over their cells.
  headingLine->setContentsMargins(8, 4, 8, 8);
  for (const int weight : weights_) {
    auto* label = new QLabel;
    setTextStyle(label, TextRole::labelSmall);
    setTone(label, QStringLiteral("muted"));
    headingLine->addWidget(label, weight);
    headings_.append(label);
  }
  tableColumn->addWidget(headingRow);
  auto* list = new QWidget;
  rows_ = new QVBoxLayout(list);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(0);
  tableColumn->addWidget(list);
  table_ = tableContent;
  cardColumn->addWidget(table_);
  empty_ = new EmptyState(emptyIcon, QString(), QString(), emptyAction);
  empty_->setObjectName(name + QStringLiteral("Empty"));
  cardColumn->addWidget(empty_);
  card_ = new AppCard(inside);
  // With the card and the error hidden, a new table starts out as showLoading would leave it.
  card_->hide();
  column->addWidget(card_);
}

void WeightedTable::addFilter(QWidget* filter) { filters_->addWidget(filter); }

void WeightedTable::setRetry(std::function<void()> retry) { failed_->setRetry(std::move(retry)); }

void WeightedTable::setEmptyTexts(const QString& title, const QString& message) {
  empty_->setTitle(title);
  empty_->setMessage(message);
}

void WeightedTable::setHeadings(const QStringList& titles) {
  // The number of weights decides the number of headings: a missing title gives an empty heading
  // and a surplus one is ignored.
  for (int i = 0; i < headings_.size(); ++i) headings_[i]->setText(titles.value(i).toUpper());
}

// This, showError and showCard each set the visibility of all three body parts, so they can be
// called in any order and leave one part showing.
void WeightedTable::showLoading() {
  loading_->show();
  failed_->hide();
  card_->hide();
}

void WeightedTable::showError(std::exception_ptr error) {
  failed_->setError(std::move(error));
  loading_->hide();
  failed_->show();
  card_->hide();
}

void WeightedTable::showCard() {
  loading_->hide();
  failed_->hide();
  card_->show();
}

// Works inside the card, so the choice is seen only while showCard is in effect.
void WeightedTable::setListed(bool any) {
  table_->setVisible(any);
  empty_->setVisible(!any);
}

void WeightedTable::clearRows() { clearLayout(rows_); }

void WeightedTable::addRow(QWidget* row, const QList<QWidget*>& cells) {
  // Lets a plain widget draw the border from its style sheet.
  row->setAttribute(Qt::WA_StyledBackground);
  // The selector uses the row's object name, which must therefore be set before this call. It also
  // keeps the border off the cells, which would otherwise inherit the rule.
  row->setStyleSheet(QStringLiteral("#%1 { border-top: 1px solid %2; }")
                         .arg(row->objectName(), AppTheme::current().colors().outlineVariant.name()));
  layOutRow(row, cells, weights_, narrow_);
  rows_->addWidget(row);
}

// A least width of 0 turns the narrow form off. With 600, a width of 599 is narrow and 600 is not.
bool WeightedTable::narrowAt(int width) const { return leastWidth_ > 0 && width < leastWidth_; }

void WeightedTable::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Rows are laid out again only when the width crosses the limit, not at every resize.
  if (narrowAt(event->size().width()) == narrow_) return;
  narrow_ = !narrow_;
  headingRow_->setVisible(!narrow_);
  for (int i = 0; i < rows_->count(); ++i) {
    QWidget* row = rows_->itemAt(i)->widget();
    if (!row || !row->layout()) continue;
    // The cells are gathered first because the old layout is their only ordered list. Deleting it
    // leaves the widgets alive as children of the row, and it has to go before layOutRow, since a
    // widget accepts no second layout while it has one.
    QList<QWidget*> cells;
    for (int c = 0; c < row->layout()->count(); ++c)
      if (QWidget* cell = row->layout()->itemAt(c)->widget()) cells.append(cell);
    delete row->layout();
    layOutRow(row, cells, weights_, narrow_);
  }
}

// The font is read only during the call, so the pointer need not outlive it.
QLabel* textCell(const QString& text, TextRole role, const QFont* font) {
  auto* label = new ElidedLabel(text);
  setTextStyle(label, role);
  if (font) label->setFont(*font);
  return label;
}

QWidget* alignedCell(const QList<QWidget*>& widgets, Qt::Alignment side) {
  auto* cell = new QWidget;
  auto* line = new QHBoxLayout(cell);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(2);
  // The stretch takes the spare width on the side away from the widgets. Without the AlignRight
  // flag they stand at the start, whatever else `side` holds.
  if (side & Qt::AlignRight) line->addStretch(1);
  for (QWidget* widget : widgets) line->addWidget(widget);
  if (!(side & Qt::AlignRight)) line->addStretch(1);
  return cell;
}

QToolButton* rowAction(const QString& name, AppIcon icon, const QString& tip, ThemeColour colour) {
  // An empty colour function selects the default, which is looked up from the theme passed in
  // rather than fixed here.
  if (!colour) colour = [](const AppTheme& theme) { return theme.colors().onSurfaceVariant; };
  auto* button = new QToolButton;
  button->setObjectName(name);
  button->setIcon(icon.toIcon(20, std::move(colour)));
  button->setToolTip(tip);
  button->setAutoRaise(true);
  return button;
}

}  // namespace vt
