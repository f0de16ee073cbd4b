#pragma once

#include <exception>
#include <functional>

#include "platform/state/watcher.h"
#include "ui/empty_state.h"

class QPushButton;

namespace vt {

// A failure shown as a panel: a cloud-off icon, "Something went wrong" in
// the active language, the error's text and, once given a retry, a button
// that runs it.
class ErrorView : public EmptyState {
  Q_OBJECT

 public:
  ErrorView(ProviderContainer& container, std::exception_ptr error = {}, QWidget* parent = nullptr);

  void setError(std::exception_ptr error);
  // Shows a "Try again" button that runs `retry` (for a read: invalidate
  // its provider); none removes the button.
  void setRetry(std::function<void()> retry);

 private:
  void refresh();

  Watcher watcher_;
  std::exception_ptr error_;
  std::function<void()> retry_;
  QPushButton* retryButton_ = nullptr;
};

}  // namespace vt
