/*
 * Builds a card's content as a column of icon with label, value and an optional note, and fills it
 * through the same setters that later update it. The constructor calls those setters last, because
 * they write to labels that must exist by then. The texts may be cut when the tile is narrow, so
 * the label and the note carry their full text as a tooltip.
 */
#include "ui/stat_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/theme/app_fonts.h"
#include "ui/icon_view.h"
#include "ui/text_label.h"

namespace vt {

StatTile::StatTile(const QString& label, const QString& value, AppIcon icon, std::optional<QColor> valueColor,
                   QWidget* parent)
    : AppCard(nullptr, {16, 14, 16, 14}, parent) {
  setObjectName(QStringLiteral("statTile"));
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* head = new QHBoxLayout;
  head->setSpacing(6);
  icon_ = new IconView(icon, 14, content);
  head->addWidget(icon_);
  label_ = new ElidedLabel(QString(), content);
  label_->setObjectName(QStringLiteral("statLabel"));
  setTextStyle(label_, TextRole::labelSmall);
  setTone(label_, QStringLiteral("muted"));
  head->addWidget(label_, 1);
  column->addLayout(head);
  value_ = new ElidedLabel(QString(), content);
  value_->setObjectName(QStringLiteral("statValue"));
  value_->setFont(monoFont(20, 600));
  column->addWidget(value_);
  note_ = new ElidedLabel(QString(), content);
  note_->setObjectName(QStringLiteral("statNote"));
  setTextStyle(note_, TextRole::bodySmall);
  setTone(note_, QStringLiteral("muted"));
  // A hidden note takes no room in the column, not even the spacing above it, until setNote gives
  // it a text.
  note_->hide();
  column->addWidget(note_);
  setChild(content);
  setLabel(label);
  setValue(value, std::move(valueColor));
}

void StatTile::setLabel(const QString& label) {
  label_->setText(label.toUpper());
  label_->setToolTip(label);
}

// The colour belongs to this one call: leaving it out clears the colour set before. The HexArgb
// form keeps transparency, so half-transparent red becomes "color: #80ff0000;".
void StatTile::setValue(const QString& value, std::optional<QColor> valueColor) {
  value_->setText(value);
  value_->setStyleSheet(valueColor ? QStringLiteral("color: %1;").arg(valueColor->name(QColor::HexArgb)) : QString());
}

}  // namespace vt

namespace vt {

void StatTile::setIconColor(std::optional<QColor> colour) { icon_->setColor(std::move(colour)); }

void StatTile::setNote(const QString& note) {
  note_->setText(note);
  note_->setToolTip(note);
  note_->setVisible(!note.isEmpty());
}

}  // namespace vt
