#include "app/first_frame_exit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace vt {
namespace {

// Quits once the window's first paint has been handed to the screen: the
// quit is queued behind the paint, so it runs when that paint is done.
class FirstFrameExit : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    }
    return false;
  }

 private:
  bool seen_ = false;
};

}  // namespace

void exitAfterFirstFrameIfAsked(QWidget& window) {
  if (qEnvironmentVariableIntValue("VANTOREL_EXIT_AFTER_FIRST_FRAME") != 1) return;
  window.installEventFilter(new FirstFrameExit(&window));
}

}  // namespace vt
