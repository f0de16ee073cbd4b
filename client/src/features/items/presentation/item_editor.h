#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "features/items/domain/item.h"
#include "platform/async/future.h"
#include "platform/l10n/inline_text.h"
#include "platform/state/watcher.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vt {

class AppSwitch;

// Opens the item editor in a form sheet for `item`, or for a new item of the
// selected company; does nothing without a selected company. Completes when
// the sheet closes.
Future<void> showItemEditor(QWidget* context, ProviderContainer& container, std::optional<Item> item = std::nullopt);

// The stock field's text of a quantity: German digits, no decimals when
// whole, else as many as it has (up to six).
QString stockText(double stock);

// The form of one item. Saving writes the item and calls `onSaved`; a failed
// write shows why and keeps everything typed.
class ItemEditor : public QWidget {
  Q_OBJECT

 public:
  ItemEditor(ProviderContainer& container, QString companyId, std::optional<Item> item, std::function<void()> onSaved,
             QWidget* parent = nullptr);

  // The item the form would save now, over `stored`, the latest stored
  // version of the item (stock and purchase price that documents changed
  // while the form was open are kept unless the user typed new ones).
  Item item(const std::optional<Item>& stored = std::nullopt) const;
  Future<void> save();

 private:
  void refresh();

  Watcher watcher_;
  QString companyId_;
  std::optional<Item> original_;
  std::function<void()> onSaved_;
  QString openedSale_;
  QString openedPurchase_;
  QString openedStock_;
  bool saving_ = false;
  bool attempted_ = false;

  QLabel* title_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLineEdit* code_ = nullptr;
  QLineEdit* barcodes_ = nullptr;
  QLineEdit* group_ = nullptr;
  QComboBox* station_ = nullptr;
  QLineEdit* sale_ = nullptr;
  QLineEdit* purchase_ = nullptr;
  QLineEdit* unit_ = nullptr;
  QComboBox* atkUnit_ = nullptr;
  QComboBox* atkCategory_ = nullptr;
  QLabel* couponHint_ = nullptr;
  QComboBox* vat_ = nullptr;
  AppSwitch* service_ = nullptr;
  QLabel* serviceLabel_ = nullptr;
  QWidget* trackRow_ = nullptr;
  AppSwitch* track_ = nullptr;
  QLabel* trackLabel_ = nullptr;
  QWidget* stockBox_ = nullptr;
  QLineEdit* stock_ = nullptr;
  QLabel* nameError_ = nullptr;
  QLabel* saleError_ = nullptr;
  QLabel* barcodesHint_ = nullptr;
  QLabel* groupHint_ = nullptr;
  QLabel* failure_ = nullptr;
  QPushButton* save_ = nullptr;
  QList<std::pair<QLabel*, const InlineText*>> captions_;
};

}  // namespace vt
