/*
 * Switches a list between four pages: loading, failure, empty and the cards in a scroll area. The
 * owner reports each stage of its read through one of the show functions. For a filled list,
 * showCards must come first and the cards be added to cards() afterwards, because it clears the
 * column.
 */
#include "ui/card_list_faces.h"

#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/clear_layout.h"
#include "ui/empty_state.h"
#include "ui/error_view.h"
#include "ui/progress_ring.h"

namespace vt {

CardListFaces::CardListFaces(ProviderContainer& container, const QString& name, AppIcon emptyIcon,
                             std::function<void()> retry, QWidget* parent)
    : QStackedWidget(parent) {
  loading_ = new QWidget;
  auto* loadingLayout = new QVBoxLayout(loading_);
  loadingLayout->addWidget(new ProgressRing(28, loading_), 0, Qt::AlignCenter);
  failure_ = new ErrorView(container);
  failure_->setObjectName(name + QStringLiteral("Failure"));
  failure_->setRetry(std::move(retry));
  empty_ = new EmptyState(emptyIcon, QString(), QString());
  QString capital = name;
  // An empty name has no first letter to change. The name "orders" gives "noOrders" here and
  // "ordersFailure" above.
  if (!capital.isEmpty()) capital[0] = capital[0].toUpper();
  empty_->setObjectName(QStringLiteral("no") + capital);
  auto* list = new QWidget;
  cards_ = new QVBoxLayout(list);
  cards_->setContentsMargins(16, 16, 16, 16);
  cards_->setSpacing(8);
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(list);
  list_ = scroll;
  // The stack takes ownership of the pages, and the first one added is the one shown at the start.
  addWidget(loading_);
  addWidget(failure_);
  addWidget(empty_);
  addWidget(list_);
}

void CardListFaces::showLoading() { setCurrentWidget(loading_); }

void CardListFaces::showError(std::exception_ptr error) {
  failure_->setError(std::move(error));
  setCurrentWidget(failure_);
}

void CardListFaces::showCards(int count, const QString& emptyTitle) {
  empty_->setTitle(emptyTitle);
  // Also done for a count of 0, so no old cards are kept behind the empty state.
  clearLayout(cards_);
  setCurrentWidget(count == 0 ? static_cast<QWidget*>(empty_) : list_);
}

}  // namespace vt
