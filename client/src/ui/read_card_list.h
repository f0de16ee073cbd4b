#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QVBoxLayout>
#include <functional>
#include <utility>

#include "platform/async/future.h"
#include "ui/card_list_faces.h"

namespace vt {

// CardListFaces over a list read in one go: `read` gives the list, `card`
// makes a card of each entry, `emptyTitle` names the empty state. "Try again"
// reads anew; showAgain() lays the last list out again (the language
// changed) without reading it.
template <class T>
class ReadCardList : public CardListFaces {
 public:
  struct Sources {
    std::function<Future<QList<T>>()> read;
    std::function<QWidget*(const T&)> card;
    std::function<QString()> emptyTitle;
  };

  ReadCardList(ProviderContainer& container, const QString& name, AppIcon emptyIcon, Sources sources,
               QWidget* parent = nullptr)
      : CardListFaces(container, name, emptyIcon, [this] { reload(); }, parent), sources_(std::move(sources)) {}

  Future<void> reload() {
    QPointer<ReadCardList> self(this);
    if (!loaded_) showLoading();
    Future<QList<T>> reading = sources_.read();
    try {
      const QList<T> entries = co_await reading;
      if (self) show(entries);
    } catch (...) {
      if (self) {
        loaded_ = false;
        showError(std::current_exception());
      }
    }
  }

  void showAgain() {
    if (loaded_) show(shown_);
  }

 private:
  void show(const QList<T>& entries) {
    loaded_ = true;
    shown_ = entries;
    showCards(static_cast<int>(entries.size()), sources_.emptyTitle());
    if (entries.isEmpty()) return;
    for (const T& entry : entries) cards()->addWidget(sources_.card(entry));
    cards()->addStretch();
  }

  Sources sources_;
  bool loaded_ = false;
  QList<T> shown_;
};

}  // namespace vt
