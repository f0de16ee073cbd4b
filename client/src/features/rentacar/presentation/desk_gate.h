#pragma once

#include <QWidget>
#include <exception>
#include <functional>

#include "platform/state/async_value.h"
#include "platform/state/watcher.h"

class QVBoxLayout;

namespace vt {

class ErrorView;

// What a desk tab shows before its lists have come: placeholders while they
// load, the first read's failure with a retry, and its own content once
// every list has arrived. A list once delivered stays in use through later
// reloads and failures.
class DeskGate : public QWidget {
  Q_OBJECT

 public:
  // `retry` reads the lists again; `content` is the tab's own body.
  DeskGate(ProviderContainer& container, QString name, std::function<void()> retry, QWidget* content,
           QWidget* parent = nullptr);

  // Shows the state of `lists` and answers whether all of them hold a list.
  template <class... Lists>
  bool settle(const Lists&... lists) {
    std::exception_ptr failure;
    bool ready = true;
    const auto take = [&](const auto& list) {
      ready = ready && list.hasValue();
      if (!failure && !list.hasValue() && list.hasError()) failure = list.error();
    };
    (take(lists), ...);
    show(ready, failure);
    return ready;
  }

 private:
  void show(bool ready, std::exception_ptr failure);

  QWidget* loading_ = nullptr;
  ErrorView* failed_ = nullptr;
  QWidget* content_ = nullptr;
};

}  // namespace vt
