#pragma once

#include <QObject>

namespace vt {

// Dims a window while a modal dialog stands over it: every modal QDialog
// shown with a parent lays a scrim over the window it was opened from,
// raised above the page, that follows the window's size and goes when the
// dialog hides or is destroyed. A form sheet paints its own scrim and gets
// none.
class ModalBackdrops : public QObject {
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
