#pragma once

#include <QLabel>
#include <QList>
#include <QString>
#include <utility>

namespace vt {

// A word-wrapped label that keeps its heights at the last few widths until
// its text, font, style or margins change. A layout asks a wrapped label its
// height at every pass (several times for a minimum and a preferred size),
// and a QLabel measures its whole text anew each time. Its indent, margin
// and alignment are set before it is first measured.
class WrappedLabel : public QLabel {
 public:
  explicit WrappedLabel(const QString& text = QString(), QWidget* parent = nullptr);

  int heightForWidth(int width) const override;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  mutable QString measured_;
  mutable QList<std::pair<int, int>> heights_;
};

}  // namespace vt
