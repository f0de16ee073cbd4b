#pragma once

#include <QList>
#include <QWidget>

#include "features/items/domain/item.h"
#include "platform/async/future.h"
#include "platform/state/watcher.h"

class QPushButton;
class QVBoxLayout;

namespace vt {

class AppRouter;
class EmptyState;
class ErrorView;
class PageHeader;

// The items the items screen lists: not archived, by name in character-code
// order.
QList<Item> listedItems(const QList<Item>& items);

// The page of the selected company's goods and services: a card per item
// that opens the item editor, the stock card of a tracked item, the item
// card of the reports, the stock list workbook and the item import.
class ItemsScreen : public QWidget {
  Q_OBJECT

 public:
  ItemsScreen(ProviderContainer& container, AppRouter& router, QWidget* parent = nullptr);

  Future<void> downloadStockList();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();
  Future<void> importItems();

  Watcher watcher_;
  AppRouter& router_;
  bool wide_ = true;
  QString shownKey_;
  QList<Item> listed_;

  PageHeader* header_ = nullptr;
  QPushButton* stockList_ = nullptr;
  QPushButton* import_ = nullptr;
  QPushButton* add_ = nullptr;
  ErrorView* failed_ = nullptr;
  EmptyState* empty_ = nullptr;
  QWidget* list_ = nullptr;
  QVBoxLayout* rows_ = nullptr;
};

}  // namespace vt
