#pragma once

#include <QWidget>
#include <optional>

class QVariantAnimation;

namespace vt {

// A loading placeholder: a rounded box whose lighter band sweeps from left
// to right every 1400 ms while it is shown. Without a width it fills the
// width it is given.
class Skeleton : public QWidget {
  Q_OBJECT

 public:
  Skeleton(std::optional<int> width, int height, qreal radius = 8, QWidget* parent = nullptr);

  // Where the sweep stands, 0 to 1 (for tests and for drawing).
  qreal phase() const;
  bool isAnimating() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  qreal radius_;
  QVariantAnimation* sweep_ = nullptr;
};

// A card-shaped placeholder of a given height with three lines.
class SkeletonCard : public QWidget {
  Q_OBJECT

 public:
  explicit SkeletonCard(int height, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// Rows of placeholders, each three lines: three fifths, two fifths, 56 wide.
class SkeletonList : public QWidget {
  Q_OBJECT

 public:
  SkeletonList(int rows, int rowHeight, QWidget* parent = nullptr);
};

// A whole page loading: title and subtitle lines, a row of `cards` card
// placeholders (none for 0) and a list of six rows.
class SkeletonPage : public QWidget {
  Q_OBJECT

 public:
  explicit SkeletonPage(int cards = 3, QWidget* parent = nullptr);
};

}  // namespace vt
