#pragma once

#include <QObject>
#include <functional>
#include <vector>

class QAbstractItemView;
class QEvent;
class QWidget;

namespace vt::bench {

// Notes the first paint of a widget once `ready` holds; the paint itself
// follows at once, before control returns to the event loop.
class FirstFrame : public QObject {
 public:
  FirstFrame(QWidget* painted, std::function<bool()> ready);
  // A view's viewport once the view's model has rows.
  explicit FirstFrame(QAbstractItemView* view);

  bool drawn() const { return drawn_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* painted_;
  std::function<bool()> ready_;
  bool drawn_ = false;
};

// Runs the event loop until every frame is drawn; false after `timeoutMs`.
bool waitForFrames(const std::vector<const FirstFrame*>& frames, int timeoutMs = 120000);

}  // namespace vt::bench
