/*
 * Keeps a loading, an error and a data page in one stack and shows one at a time. The three show
 * functions end in turnTo, which compares the wanted face with face_ and fades only on a real
 * change. face_ starts as loading, matching the page the constructor selects.
 */
#include "ui/async_value_widget.h"

#include <QStackedLayout>
#include <QVBoxLayout>

#include "ui/error_view.h"
#include "ui/fade_transition.h"
#include "ui/progress_ring.h"

namespace vt {
namespace {

// Returned without a parent; the stacked layout makes it a child of the view when it is added.
QWidget* defaultLoadingView() {
  auto* view = new QWidget;
  auto* box = new QVBoxLayout(view);
  box->addWidget(new ProgressRing(28, view), 0, Qt::AlignCenter);
  return view;
}

}  // namespace

AsyncValueView::AsyncValueView(ProviderContainer& container, QWidget* dataView, QWidget* loadingView,
                               QWidget* parent)
    : QWidget(parent), dataView_(dataView), loadingView_(loadingView ? loadingView : defaultLoadingView()) {
  setObjectName(QStringLiteral("asyncValue"));
  stack_ = new QStackedLayout(this);
  stack_->setContentsMargins(0, 0, 0, 0);
  loadingView_->setObjectName(loadingView_->objectName().isEmpty() ? QStringLiteral("asyncLoading")
                                                                   : loadingView_->objectName());
  errorView_ = new ErrorView(container, {}, this);
  stack_->addWidget(loadingView_);
  stack_->addWidget(errorView_);
  stack_->addWidget(dataView_);
  stack_->setCurrentWidget(loadingView_);
}

void AsyncValueView::setRetry(std::function<void()> retry) { errorView_->setRetry(std::move(retry)); }

void AsyncValueView::showDataFace() { turnTo(Face::data, dataView_); }

void AsyncValueView::showErrorFace(const std::exception_ptr& error) {
  // Set before turnTo, which returns early if the error face is already up: a second, different
  // error still replaces the first.
  errorView_->setError(error);
  turnTo(Face::error, errorView_);
}

void AsyncValueView::showLoadingFace() { turnTo(Face::loading, loadingView_); }

void AsyncValueView::turnTo(Face face, QWidget* page) {
  if (face == face_) return;
  // Called before the page is switched, while the widget still shows the old face.
  fadeFromSnapshot(this, std::chrono::milliseconds(180));
  face_ = face;
  stack_->setCurrentWidget(page);
}

}  // namespace vt
