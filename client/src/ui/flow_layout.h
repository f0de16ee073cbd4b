#pragma once

#include <QLayout>
#include <QList>

class QWidget;

namespace vt {

// Lays its items in a row and wraps them onto further rows when the width
// runs out; `spacing` between items and between rows.
class FlowLayout : public QLayout {
  Q_OBJECT

 public:
  explicit FlowLayout(QWidget* parent = nullptr, int spacing = 8);
  ~FlowLayout() override;

  void addItem(QLayoutItem* item) override;
  int count() const override { return static_cast<int>(items_.size()); }
  QLayoutItem* itemAt(int index) const override { return items_.value(index); }
  QLayoutItem* takeAt(int index) override;

  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& rect) override;

  // Each row centred in the width, rather than starting at the left.
  void setCentred(bool centred) { centred_ = centred; }

 private:
  int arrange(const QRect& area, bool apply) const;

  QList<QLayoutItem*> items_;
  bool centred_ = false;
};

// `widgets` side by side in one widget, which a flow keeps on one row, whole.
QWidget* unbrokenRow(const QList<QWidget*>& widgets, int spacing = 8);

}  // namespace vt
