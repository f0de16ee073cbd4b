#pragma once

#include <QAbstractButton>
#include <functional>

#include "ui/app_icon.h"

namespace vt {

class ProgressRing;

// The large call-to-action button of the sign-in and onboarding pages, 54
// high: gold (primary) or dark (secondary). It works only with a press
// callback and while not busy; busy, a progress ring stands where the icon
// would.
class RaisedButton3D : public QAbstractButton {
  Q_OBJECT

 public:
  RaisedButton3D(const QString& label, std::function<void()> onPressed = {}, AppIcon icon = {}, bool busy = false,
                 bool primary = true, QWidget* parent = nullptr);

  void setOnPressed(std::function<void()> onPressed);
  void setBusy(bool busy);
  bool isBusy() const { return busy_; }
  void setLabel(const QString& label);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void updateEnabled();
  QColor textColour() const;

  std::function<void()> onPressed_;
  AppIcon icon_;
  bool busy_ = false;
  bool primary_ = true;
  ProgressRing* ring_ = nullptr;
};

}  // namespace vt
