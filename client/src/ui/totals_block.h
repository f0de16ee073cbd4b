#pragma once

#include <QList>
#include <QString>
#include <QWidget>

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
};

}  // namespace vt
