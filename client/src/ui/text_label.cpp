/*
 * Styles labels through dynamic properties that the style sheet selects on, and provides a label
 * that shortens its text only while painting, so text() still returns the whole of it.
 */
#include "ui/text_label.h"

#include <QPainter>
#include <QStyle>

#include "platform/theme/app_theme.h"

namespace vt {
namespace {

void repolish(QWidget* widget) {
  // Changing a property does not restyle a widget by itself; taking the style off and on again
  // makes the selectors match anew.
  widget->style()->unpolish(widget);
  widget->style()->polish(widget);
}

}  // namespace

void setTextStyle(QLabel* label, TextRole role) {
  label->setFont(AppTheme::current().text(role).font);
  label->setProperty("textRole", toName(role));
  repolish(label);
}

void setTone(QLabel* label, const QString& tone) {
  label->setProperty("tone", tone);
  repolish(label);
}

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// The least width is one ellipsis, so a layout may shrink the label below its text, while sizeHint
// still asks for the full width.
QSize ElidedLabel::minimumSizeHint() const { return {fontMetrics().horizontalAdvance(QStringLiteral("…")), sizeHint().height()}; }

void ElidedLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect area = contentsRect();
  const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
  painter.setPen(palette().color(foregroundRole()));
  painter.setFont(font());
  painter.drawText(area, static_cast<int>(alignment()) | Qt::TextSingleLine, shown);
}

QLabel* makeLabel(const QString& text, TextRole role, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  setTextStyle(label, role);
  return label;
}

}  // namespace vt
