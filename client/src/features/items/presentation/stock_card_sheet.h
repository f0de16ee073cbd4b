#pragma once

#include <QDate>
#include <QWidget>

#include "features/items/domain/item.h"
#include "features/reports/domain/item_card.h"
#include "platform/async/future.h"
#include "platform/l10n/app_l10n.h"
#include "platform/state/watcher.h"
#include "platform/tables/report_table.h"

class QLabel;
class QPushButton;

namespace vt {

class AppRouter;
class EmptyState;
class ReportGrid;

// The stock card of an item from 1 January 2000 to tomorrow.
ItemCard stockCardOf(const Item& item, const QList<Invoice>& invoices, const QDate& today);

// The stock card as a table: one row per move with purchase or sale value,
// quantities in and out and the running balance, and a totals row. With
// `forScreen` the money cells are texts without the euro sign.
ReportTable stockCardTable(const Item& item, const ItemCard& card, const AppL10n& l10n, bool forScreen = false);

// The file name of the export: "kartela-" and the item's code, or its name
// when it has none.
QString stockCardFileName(const Item& item);

// Opens the stock card of `item` in a form sheet; a tap on a move closes it
// and opens the document. Completes when the sheet closes.
Future<void> showStockCard(QWidget* context, ProviderContainer& container, AppRouter& router, Item item);

// The content of the stock card sheet.
class StockCardSheet : public QWidget {
  Q_OBJECT

 public:
  StockCardSheet(ProviderContainer& container, Item item, std::function<void(const ItemMove&)> onOpen,
                 QWidget* parent = nullptr);

  const ItemCard& card() const { return card_; }

 private:
  void refresh();
  Future<void> exportCard();

  Watcher watcher_;
  Item item_;
  std::function<void(const ItemMove&)> onOpen_;
  ItemCard card_;
  QLabel* heading_ = nullptr;
  QLabel* detail_ = nullptr;
  QPushButton* export_ = nullptr;
  ReportGrid* grid_ = nullptr;
  EmptyState* empty_ = nullptr;
};

}  // namespace vt
