#pragma once

#include <QList>
#include <QWidget>

class QBoxLayout;

namespace vt {

// Parts side by side, each with its share of the width, where they all fit
// at their preferred widths; one under another, each across the whole width,
// where they do not (a form's row of fields on a phone's width). It asks for
// no more width than its widest part needs, so it never holds a form wider
// than its room.
class FitRow : public QWidget {
 public:
  explicit FitRow(QWidget* parent = nullptr, int spacing = 12);

  void addPart(QWidget* part, int share = 1);
  // Whether the parts stand side by side at `width`.
  bool fits(int width) const;

  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QList<QWidget*> shownParts() const;

  QBoxLayout* row_;
};

}  // namespace vt
