#pragma once

#include <QWidget>
#include <functional>

#include "platform/state/async_value.h"
#include "platform/state/provider_container.h"

class QStackedLayout;

namespace vt {

class ErrorView;

// The three faces of an asynchronous value: the data view, an error panel
// and a loading view, cross-faded over 180 ms when the face changes. Data
// wins whenever there is some (also while reloading or after a later
// failure); without data an error shows the error panel, never the data
// view, so a failed read is never taken for an empty one.
class AsyncValueView : public QWidget {
  Q_OBJECT

 public:
  enum class Face { loading, error, data };

  // `loadingView` defaults to a spinning ring.
  AsyncValueView(ProviderContainer& container, QWidget* dataView, QWidget* loadingView = nullptr,
                 QWidget* parent = nullptr);

  Face face() const { return face_; }
  ErrorView* errorView() const { return errorView_; }
  // The error panel's "Try again" runs `retry`.
  void setRetry(std::function<void()> retry);

 protected:
  void showDataFace();
  void showErrorFace(const std::exception_ptr& error);
  void showLoadingFace();

 private:
  void turnTo(Face face, QWidget* page);

  QStackedLayout* stack_ = nullptr;
  QWidget* dataView_ = nullptr;
  QWidget* loadingView_ = nullptr;
  ErrorView* errorView_ = nullptr;
  Face face_ = Face::loading;
};

// An AsyncValueView over an `AsyncValue<T>`: `showData` fills the data view,
// which is built once and kept, from each new value.
template <class T>
class AsyncValueWidget : public AsyncValueView {
 public:
  using Value = typename AsyncValue<T>::Value;

  AsyncValueWidget(ProviderContainer& container, QWidget* dataView, std::function<void(const Value&)> showData,
                   QWidget* loadingView = nullptr, QWidget* parent = nullptr)
      : AsyncValueView(container, dataView, loadingView, parent), showData_(std::move(showData)) {}

  void setValue(const AsyncValue<T>& value) {
    if (const Value* data = value.valueOrNull()) {
      showData_(*data);
      showDataFace();
    } else if (value.hasError()) {
      showErrorFace(value.error());
    } else {
      showLoadingFace();
    }
  }

 private:
  std::function<void(const Value&)> showData_;
};

}  // namespace vt
