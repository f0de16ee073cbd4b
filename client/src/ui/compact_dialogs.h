#pragma once

#include <QObject>

namespace vt {

// Holds every dialog opened over a compact window (see ResponsiveContext) to
// the window's width: the dialog takes that width exactly, whatever width or
// least width it asked for, and follows the window when it is resized; its
// content wraps or stacks within it. Over a wide window, or once the window
// widens again, the dialog keeps the widths it asked for. A form sheet lays
// itself out over the window and is left alone.
class CompactDialogs : public QObject {
  Q_OBJECT

 public:
  // Starts watching the application's dialogs; later calls do nothing.
  static void install();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  using QObject::QObject;
};

}  // namespace vt
