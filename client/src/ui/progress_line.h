#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

#include "platform/theme/app_theme.h"

namespace vt {

// A thin bar with fully rounded ends, filled to a fraction held between 0
// and 1, painted in the look's colours so it follows a theme switch.
class ProgressLine : public QWidget {
  Q_OBJECT

 public:
  using Colour = std::function<QColor(const AppTheme&)>;

  explicit ProgressLine(int height = 5, QWidget* parent = nullptr);

  void setValue(double fraction, Colour bar, Colour track);
  double value() const { return fraction_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double fraction_ = 0;
  Colour bar_;
  Colour track_;
};

}  // namespace vt
