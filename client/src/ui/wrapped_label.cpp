/*
 * Answers heightForWidth from a short list of width and height pairs, filled on demand and emptied
 * when they no longer hold.
 */
#include "ui/wrapped_label.h"

#include <QEvent>

namespace vt {
namespace {

constexpr qsizetype kWidthsKept = 4;

}  // namespace

WrappedLabel::WrappedLabel(const QString& text, QWidget* parent) : QLabel(text, parent) { setWordWrap(true); }

int WrappedLabel::heightForWidth(int width) const {
  // QLabel's setText is not virtual, so a new text is noticed here by comparison.
  if (text() != measured_) {
    measured_ = text();
    heights_.clear();
  }
  for (const auto& [at, height] : heights_)
    if (at == width) return height;
  const int height = QLabel::heightForWidth(width);
  // The oldest pair makes room: a fifth width drops the first.
  if (heights_.size() >= kWidthsKept) heights_.removeFirst();
  heights_.append({width, height});
  return height;
}

void WrappedLabel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange ||
      event->type() == QEvent::ContentsRectChange)
    heights_.clear();
  QLabel::changeEvent(event);
}

}  // namespace vt
