/*
 * Translates an Item to a table row and back. Writing fills each column directly from the item;
 * reading passes the row through a RowReader, which supplies fallbacks for optional columns and
 * refuses values of the wrong kind. Code following a refuse call relies on it not returning.
 */
#include "features/items/data/items_codec.h"

#include <stdexcept>
#include <string>

#include "platform/data/column_values.h"
#include "platform/data/row_reader.h"

namespace vt {

namespace {

// A null column means no barcodes, while one malformed element refuses the whole row instead of
// being skipped.
QList<ItemBarcode> barcodesOf(const RowReader& read) {
  const Json& column = read.column("barcodes");
  QList<ItemBarcode> barcodes;
  if (column.is_null()) return barcodes;
  if (!column.is_array()) read.refuse("barcodes", "expected a list, got " + column.dump());
  for (const Json& element : column) {
    if (!element.is_object()) read.refuse("barcodes", "expected a map, got " + element.dump());
    ItemBarcode barcode{.code = textAt(element, "code")};
    const auto qty = element.find("qty");
    // A missing or null quantity leaves the default that ItemBarcode itself gives; only a present
    // value of another kind is refused.
    if (qty != element.end() && !qty->is_null()) {
      if (!qty->is_number()) read.refuse("barcodes", "expected a quantity, got " + qty->dump());
      barcode.qty = qty->get<double>();
    }
    barcodes.append(barcode);
  }
  return barcodes;
}

}  // namespace

// The rate is written by name, the form fromRow looks up again, so renaming a rate affects rows
// already stored.
Json ItemCodec::toRow(const Item& item) const {
  Json barcodes = Json::array();
  for (const ItemBarcode& barcode : item.barcodes) barcodes.push_back(barcode.toJson());
  return Json{
      {"id", toJson(item.id)},
      {"company_id", toJson(item.companyId)},
      {"name", toJson(item.name)},
      {"code", toJson(item.code)},
      {"unit", toJson(item.unit)},
      {"sale_price", item.salePrice},
      {"purchase_price", item.purchasePrice},
      {"vat_rate", toJson(toName(item.vatRate))},
      {"is_service", item.isService},
      {"tracks_stock", item.tracksStock},
      {"stock", item.stock},
      {"revenue_account", toJson(item.revenueAccount)},
      {"expense_account", toJson(item.expenseAccount)},
      {"is_archived", item.isArchived},
      {"category", toJson(item.category)},
      {"station", toJson(item.station)},
      {"barcodes", std::move(barcodes)},
      {"atk_unit", toJson(item.atkUnit)},
      {"atk_category", toJson(item.atkCategory)},
  };
}

Item ItemCodec::fromRow(const Json& row) const {
  const RowReader read(row, "items");
  // A row without a rate gets the standard one, but an unknown name is refused and does not fall
  // back. This check comes before the required texts, so a row with both a bad rate and no id is
  // refused for its rate.
  VatRate vatRate = VatRate::standard;
  if (const std::optional<QString> name = read.optionalText("vat_rate")) {
    const std::optional<VatRate> named = vatRateFromName(*name);
    if (!named) read.refuse("vat_rate", "no such rate: " + name->toStdString());
    vatRate = *named;
  }
  // Supplies the fallback unit and accounts from the domain type, so these defaults are kept in
  // one place. The designated initialisers below must stay in the order in which Item declares its
  // fields.
  const Item defaults;
  return Item{
      .id = read.requiredText("id"),
      .companyId = read.requiredText("company_id"),
      .name = read.requiredText("name"),
      .code = read.textOr("code"),
      .unit = read.textOr("unit", defaults.unit),
      .salePrice = read.number("sale_price"),
      .purchasePrice = read.number("purchase_price"),
      .vatRate = vatRate,
      .isService = read.flag("is_service", false),
      .tracksStock = read.flag("tracks_stock", false),
      .stock = read.number("stock"),
      .revenueAccount = read.textOr("revenue_account", defaults.revenueAccount),
      .expenseAccount = read.textOr("expense_account", defaults.expenseAccount),
      .isArchived = read.flag("is_archived", false),
      .category = read.textOr("category"),
      .station = read.textOr("station"),
      .barcodes = barcodesOf(read),
      .atkUnit = read.textOr("atk_unit"),
      .atkCategory = read.textOr("atk_category"),
  };
}

}  // namespace vt
