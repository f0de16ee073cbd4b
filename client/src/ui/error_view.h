#pragma once

#include <exception>

#include "platform/state/watcher.h"
#include "ui/empty_state.h"

namespace vt {

// A failure shown as a panel: a cloud-off icon, "Something went wrong" in
// the active language and the error's text.
class ErrorView : public EmptyState {
  Q_OBJECT

 public:
  ErrorView(ProviderContainer& container, std::exception_ptr error = {}, QWidget* parent = nullptr);

  void setError(std::exception_ptr error);

 private:
  void refresh();

  Watcher watcher_;
  std::exception_ptr error_;
};

}  // namespace vt
