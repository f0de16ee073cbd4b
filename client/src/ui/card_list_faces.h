#pragma once

#include <QStackedWidget>
#include <QString>
#include <exception>
#include <functional>

#include "ui/app_icon.h"

class QVBoxLayout;

namespace vt {

class EmptyState;
class ErrorView;
class ProviderContainer;

// A list of cards read at once: a spinning ring while the first read runs,
// the error with "Try again" when it fails (never an empty list), an empty
// state, or the cards in a scrolling column. Objects are named after
// `name`: name + "Failure" for the error, "no" + Name for the empty state.
class CardListFaces : public QStackedWidget {
 public:
  CardListFaces(ProviderContainer& container, const QString& name, AppIcon emptyIcon, std::function<void()> retry,
                QWidget* parent = nullptr);

  void showLoading();
  void showError(std::exception_ptr error);
  // The empty state with `title` when `count` is 0; else the cards, which
  // the caller adds to `cards()` after this call.
  void showCards(int count, const QString& emptyTitle);
  QVBoxLayout* cards() const { return cards_; }

 private:
  QWidget* loading_ = nullptr;
  ErrorView* failure_ = nullptr;
  EmptyState* empty_ = nullptr;
  QWidget* list_ = nullptr;
  QVBoxLayout* cards_ = nullptr;
};

}  // namespace vt
