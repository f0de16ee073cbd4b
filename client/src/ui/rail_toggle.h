#pragma once

#include <QAbstractButton>

#include "platform/state/watcher.h"

namespace vt {

// The round button that collapses the side menu to an icon rail and expands
// it again; the choice is kept on the device.
class RailToggle : public QAbstractButton {
  Q_OBJECT

 public:
  explicit RailToggle(ProviderContainer& container, QWidget* parent = nullptr);

  QSize sizeHint() const override { return {26, 26}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void refresh();

  Watcher watcher_;
  bool collapsed_ = false;
};

}  // namespace vt
