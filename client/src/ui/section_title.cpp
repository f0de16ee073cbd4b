/*
 * Lays the title label in a row with an optional trailing widget; the title takes the spare width
 * through its stretch of 1, and the layout makes the trailing widget a child, so it is deleted
 * with the row.
 */
#include "ui/section_title.h"

#include <QHBoxLayout>
#include <QLabel>

#include "ui/text_label.h"

namespace vt {

SectionTitle::SectionTitle(const QString& title, QWidget* trailing, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("sectionTitle"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 12);
  title_ = makeLabel(title, TextRole::titleMedium, this);
  title_->setObjectName(QStringLiteral("sectionTitleText"));
  row->addWidget(title_, 1);
  if (trailing) row->addWidget(trailing);
}

void SectionTitle::setTitle(const QString& title) { title_->setText(title); }

}  // namespace vt
