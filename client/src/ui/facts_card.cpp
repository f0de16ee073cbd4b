/*
 * Builds the card once in its constructor: an optional title over a two-column grid of captions
 * and values, all in one widget that becomes the card's child.
 */
#include "ui/facts_card.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/text_label.h"

namespace vt {

FactsCard::FactsCard(const QString& title, const QList<std::pair<QString, QString>>& facts, QWidget* parent)
    : AppCard(nullptr, {16, 16, 16, 16}, parent) {
  setObjectName(QStringLiteral("factsCard"));
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (!title.isEmpty()) {
    column->addWidget(makeLabel(title, TextRole::titleSmall, body));
    column->addSpacing(12);
  }
  auto* grid = new QGridLayout;
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(0);
  grid->setVerticalSpacing(6);
  for (int i = 0; i < facts.size(); ++i) {
    QLabel* label = makeLabel(facts[i].first, TextRole::bodySmall, body);
    label->setFixedWidth(150);
    // The gap before the value is inside the caption's column: a caption
    // as wide as the column wraps instead of running into its value.
    label->setContentsMargins(0, 0, 12, 0);
    // Of the caption's 150, the margin leaves 150 - 12 = 138 for the text to wrap in.
    label->setWordWrap(true);
    QLabel* value = makeLabel(facts[i].second.isEmpty() ? QStringLiteral("–") : facts[i].second,
                              TextRole::bodyMedium, body);
    value->setObjectName(QStringLiteral("factValue"));
    value->setWordWrap(true);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Both cells sit at the top, so a short caption stays level with the first line of a value
    // that wraps.
    grid->addWidget(label, i, 0, Qt::AlignTop);
    grid->addWidget(value, i, 1, Qt::AlignTop);
  }
  // Only the value column stretches, so extra width goes to the values.
  grid->setColumnStretch(1, 1);
  column->addLayout(grid);
  setChild(body);
}

}  // namespace vt
