#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

#include "features/home/domain/dashboard_figures.h"

namespace vt {

// Revenue and expenses of six months as pairs of bars on one base line, the
// month's name under each pair; each bar's tooltip is its amount.
class MonthBars : public QWidget {
  Q_OBJECT

 public:
  MonthBars(QList<MonthFigures> months, QString localeName, QColor revenue, QColor expenses,
            QWidget* parent = nullptr);

  // The rectangle of bar `i` (revenue of month i/2 for even i, expenses for
  // odd), as drawn at the present size.
  QRectF barRect(int i) const;
  // The amount a bar stands for.
  double barValue(int i) const;
  int barCount() const { return static_cast<int>(months_.size() * 2); }

  QSize sizeHint() const override { return {420, 178}; }
  QSize minimumSizeHint() const override { return {240, 178}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  double largest() const;

  QList<MonthFigures> months_;
  QString localeName_;
  QColor revenue_;
  QColor expenses_;
};

}  // namespace vt
