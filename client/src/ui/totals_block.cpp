#include "ui/totals_block.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/theme/app_fonts.h"
#include "ui/text_label.h"

namespace vt {

TotalsBlock::TotalsBlock(const QList<TotalsLine>& lines, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("totalsBlock"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  for (const TotalsLine& line : lines) {
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    auto* label = new ElidedLabel(line.label, this);
    setTextStyle(label, line.strong ? TextRole::titleSmall : TextRole::bodySmall);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The figure font is set on a label without a text role, which would
    // bring the role's font back with the style sheet.
    auto* amount = new QLabel(line.amount, this);
    amount->setObjectName(QStringLiteral("totalsAmount"));
    amount->setFont(line.strong ? monoFont(16, 600) : monoFont(13.5, 400));
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    amount->setFixedWidth(120);
    row->addWidget(label, 1);
    row->addWidget(amount);
    column->addLayout(row);
  }
}

}  // namespace vt
