/*
 * Detects when widgets have first painted with their data: an event filter sets a flag on a paint
 * event, and a wait loop runs the event queue until every flag is set or time runs out.
 */
#include "first_frame.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <algorithm>

namespace vt::bench {

FirstFrame::FirstFrame(QWidget* painted, std::function<bool()> ready) : painted_(painted), ready_(std::move(ready)) {
  painted->installEventFilter(this);
}

FirstFrame::FirstFrame(QAbstractItemView* view)
    : FirstFrame(view->viewport(), [view] { return view->model() != nullptr && view->model()->rowCount() > 0; }) {}

bool FirstFrame::eventFilter(QObject* watched, QEvent* event) {
  // A paint that comes before the data is ready does not count; a later one must follow.
  if (watched == painted_ && event->type() == QEvent::Paint && ready_()) drawn_ = true;
  // False lets the event through, so the widget still paints itself.
  return false;
}

bool waitForFrames(const std::vector<const FirstFrame*>& frames, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (!std::all_of(frames.begin(), frames.end(), [](const FirstFrame* frame) { return frame->drawn(); })) {
    if (clock.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

}  // namespace vt::bench
