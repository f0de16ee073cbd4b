/*
 * Fills the empty-state panel from an exception and the active language. The texts are all set in
 * refresh, which runs at construction, after a new error or retry, and when the watcher calls
 * back.
 */
#include "ui/error_view.h"

#include <QPushButton>

#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/inline_text.h"

namespace vt {

ErrorView::ErrorView(ProviderContainer& container, std::exception_ptr error, QWidget* parent)
    : EmptyState(icons::cloudOff, {}, {}, nullptr, parent),
      watcher_(container, [this] { refresh(); }),
      error_(std::move(error)) {
  setObjectName(QStringLiteral("errorView"));
  refresh();
}

void ErrorView::setError(std::exception_ptr error) {
  error_ = std::move(error);
  refresh();
}

void ErrorView::setRetry(std::function<void()> retry) {
  retry_ = std::move(retry);
  if (!retry_) {
    setAction(nullptr);
    // setAction has just deleted the button, so the pointer is cleared: refresh then skips it and
    // a later retry builds a new one.
    retryButton_ = nullptr;
    return;
  }
  // An existing button is kept when the retry changes, since its click handler reads retry_ at the
  // moment of the click.
  if (!retryButton_) {
    retryButton_ = new QPushButton;
    retryButton_->setObjectName(QStringLiteral("errorRetry"));
    connect(retryButton_, &QPushButton::clicked, this, [this] {
      if (retry_) retry_();
    });
    setAction(retryButton_);
  }
  refresh();
}

void ErrorView::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  setTitle(tr3(l10n, QStringLiteral("Something went wrong"), QStringLiteral("Diçka shkoi keq"),
               QStringLiteral("Nešto nije u redu")));
  setMessage(error_ ? errorMessage(error_) : QString());
  if (retryButton_)
    retryButton_->setText(tr3(l10n, QStringLiteral("Try again"), QStringLiteral("Provo përsëri"),
                              QStringLiteral("Pokušaj ponovo")));
}

}  // namespace vt
