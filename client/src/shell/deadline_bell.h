#pragma once

#include <QAbstractButton>
#include <functional>

#include "platform/l10n/app_l10n.h"
#include "platform/state/watcher.h"

namespace vt {

class AppRouter;

// "No deadline in the next days", "1 deadline in the next 5 days", "3
// deadlines in the next 5 days", with Serbian's own form for 2 to 4.
QString deadlineBellTooltip(const AppL10n& l10n, int count);

// The bell of the top bar: a badge with the number of deadlines due in the
// next five days across the office's companies, as `count` reads it (none
// counts nothing); a tap opens the deadlines.
class DeadlineBell : public QAbstractButton {
 public:
  DeadlineBell(ProviderContainer& container, AppRouter& router, std::function<int(Watcher&)> count,
               QWidget* parent = nullptr);

  int count() const { return count_; }
  QSize sizeHint() const override { return {40, 40}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void refresh();

  Watcher watcher_;
  std::function<int(Watcher&)> countOf_;
  int count_ = 0;
};

}  // namespace vt
