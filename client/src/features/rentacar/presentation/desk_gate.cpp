#include "features/rentacar/presentation/desk_gate.h"

#include <QVBoxLayout>

#include "ui/error_view.h"
#include "ui/skeleton.h"

namespace vt {

DeskGate::DeskGate(ProviderContainer& container, QString name, std::function<void()> retry, QWidget* content,
                   QWidget* parent)
    : QWidget(parent), content_(content) {
  setObjectName(name);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  loading_ = new QWidget(this);
  loading_->setObjectName(name + QStringLiteral("Loading"));
  auto* placeholders = new QVBoxLayout(loading_);
  placeholders->setContentsMargins(0, 0, 0, 0);
  placeholders->setSpacing(12);
  placeholders->addWidget(new Skeleton(std::nullopt, 72, 16, loading_));
  for (int i = 0; i < 3; ++i) placeholders->addWidget(new SkeletonCard(110, loading_));
  column->addWidget(loading_);
  failed_ = new ErrorView(container, {}, this);
  failed_->setObjectName(name + QStringLiteral("Failed"));
  failed_->setRetry(std::move(retry));
  column->addWidget(failed_);
  content_->setParent(this);
  column->addWidget(content_, 1);
  show(false, nullptr);
}

void DeskGate::show(bool ready, std::exception_ptr failure) {
  const bool failed = !ready && failure;
  if (failed) failed_->setError(failure);
  failed_->setVisible(failed);
  loading_->setVisible(!ready && !failed);
  content_->setVisible(ready);
}

}  // namespace vt
