#pragma once

#include <QList>
#include <QString>

#include "features/ledger/domain/account_codes.h"
#include "features/tax/domain/vat_rate.h"
#include "platform/data/json.h"

namespace vt {

// One extra barcode of an item.
struct ItemBarcode {
  QString code{};
  // What one scan stands for: 6 for a six-pack.
  double qty = 1;

  // {"code", "qty"}, in this order.
  Json toJson() const;

  bool operator==(const ItemBarcode&) const = default;
};

// One good or service a company sells or buys. Prices are per unit, without
// VAT, in euros.
struct Item {
  QString id{};
  QString companyId{};
  QString name{};
  // The item's own code (article number or main barcode); may be empty.
  QString code{};
  // A free unit word: "copë", "kg", "orë".
  QString unit = QStringLiteral("copë");
  double salePrice = 0;
  double purchasePrice = 0;
  VatRate vatRate = VatRate::standard;
  bool isService = false;
  bool tracksStock = false;
  // In the item's unit; may be fractional and may go below 0.
  double stock = 0;
  // Goods use 7000/5000, services 7100/5700; the writers set the pair from
  // the service flag.
  QString revenueAccount = accounts::kGoodsRevenue;
  QString expenseAccount = accounts::kCostOfGoodsSold;
  // Hidden from the items list and the stock list.
  bool isArchived = false;
  // The item's group on the till's buttons ("Kafe", "Pica").
  QString category{};
  // Where it is prepared: "" (sold as is), "kitchen" or "bar".
  QString station{};
  QList<ItemBarcode> barcodes{};
  // The tax office's unit code; "" takes it from the unit word.
  QString atkUnit{};
  // The tax office's item category code; "" is "TT" (others).
  QString atkCategory{};

  bool operator==(const Item&) const = default;
};

}  // namespace vt
