#pragma once

#include <QAbstractButton>
#include <functional>

class QLabel;
class QVariantAnimation;

namespace vt {

// An on/off switch that shows the value it is given: a tap (or the space
// key) asks the change callback for the opposite value, and the owner sets
// the new value when it has taken effect. Without a callback the switch is
// disabled: its knob is half transparent and taps do nothing.
class AppSwitch : public QAbstractButton {
  Q_OBJECT

 public:
  explicit AppSwitch(bool value = false, std::function<void(bool)> onChanged = {}, QWidget* parent = nullptr);

  // Moves the knob (animated when the switch is visible).
  void setValue(bool value);
  bool value() const { return isChecked(); }
  void setOnChanged(std::function<void(bool)> onChanged);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void nextCheckState() override;

 private:
  std::function<void(bool)> onChanged_;
  QVariantAnimation* knob_ = nullptr;
  qreal position_ = 0;  // 0 off, 1 on
};

// A titled row with a switch at its end; the whole row toggles.
class AppToggleRow : public QWidget {
  Q_OBJECT

 public:
  AppToggleRow(const QString& title, const QString& subtitle, bool value, std::function<void(bool)> onChanged = {},
               bool dense = false, QWidget* parent = nullptr);

  void setTitle(const QString& title);
  void setSubtitle(const QString& subtitle);
  void setValue(bool value);
  void setOnChanged(std::function<void(bool)> onChanged);
  AppSwitch* toggle() const { return switch_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QLabel* title_ = nullptr;
  QLabel* subtitle_ = nullptr;
  AppSwitch* switch_ = nullptr;
  std::function<void(bool)> onChanged_;
};

}  // namespace vt
