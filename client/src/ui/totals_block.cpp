/*
 * Shows rows of label and amount and updates them in place where it can. New lines are compared
 * with the shape kept from the last build: if the number of lines and their strong flags agree,
 * only the texts change, otherwise all the rows are cleared and built again. Entry i of the label
 * and amount lists belongs to row i.
 */
#include "ui/totals_block.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/theme/app_fonts.h"
#include "ui/clear_layout.h"
#include "ui/text_label.h"

namespace vt {

TotalsBlock::TotalsBlock(const QList<TotalsLine>& lines, QWidget* parent)
    : QWidget(parent), column_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("totalsBlock"));
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(6);
  build(lines);
}

void TotalsBlock::setLines(const QList<TotalsLine>& lines) {
  bool sameShape = lines.size() == shape_.size();
  // Starting from equal sizes keeps shape_[i] in range. Only strong is compared, so the texts in
  // shape_ may be older than those on screen.
  for (int i = 0; sameShape && i < lines.size(); ++i) sameShape = lines[i].strong == shape_[i].strong;
  if (!sameShape) {
    clearLayout(column_);
    // The pointers belong to the rows just cleared, and build() appends, so old entries would
    // shift the indices.
    labels_.clear();
    amounts_.clear();
    build(lines);
    return;
  }
  for (int i = 0; i < lines.size(); ++i) {
    labels_[i]->setText(lines[i].label);
    amounts_[i]->setText(lines[i].amount);
  }
}

void TotalsBlock::build(const QList<TotalsLine>& lines) {
  shape_ = lines;
  for (const TotalsLine& line : lines) {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    auto* label = new ElidedLabel(line.label, row);
    setTextStyle(label, line.strong ? TextRole::titleSmall : TextRole::bodySmall);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The figure font is set on a label without a text role, which would
    // bring the role's font back with the style sheet.
    auto* amount = new QLabel(line.amount, row);
    amount->setObjectName(QStringLiteral("totalsAmount"));
    amount->setFont(line.strong ? monoFont(16, 600) : monoFont(13.5, 400));
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The style has to be applied before sizeHint is read, or the height fixed on the next line
    // could be measured without it.
    amount->ensurePolished();
    amount->setFixedSize(120, amount->sizeHint().height());
    layout->addWidget(label, 1);
    layout->addWidget(amount);
    column_->addWidget(row);
    labels_.append(label);
    amounts_.append(amount);
  }
}

}  // namespace vt
