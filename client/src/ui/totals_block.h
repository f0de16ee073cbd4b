#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace vt {

struct TotalsLine {
  QString label;
  QString amount;
  bool strong = false;
};

// Right-aligned lines of totals: the label, a gap of 16 and the amount in
// a box 120 wide in the figure style, larger and semi-bold when strong.
class TotalsBlock : public QWidget {
  Q_OBJECT

 public:
  explicit TotalsBlock(const QList<TotalsLine>& lines, QWidget* parent = nullptr);

  // Shows these lines. Lines of the same shape only change their texts, and
  // the amounts' boxes keep their size, so a long form around the block is
  // not laid out again for a new figure.
  void setLines(const QList<TotalsLine>& lines);

 private:
  void build(const QList<TotalsLine>& lines);

  QVBoxLayout* column_;
  QList<TotalsLine> shape_;
  QList<QLabel*> labels_;
  QList<QLabel*> amounts_;
};

}  // namespace vt
