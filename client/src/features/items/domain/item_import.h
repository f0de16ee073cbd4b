#pragma once

#include <QList>
#include <QString>
#include <utility>

#include "features/items/domain/item.h"
#include "platform/tables/imported_table.h"
#include "platform/tables/imported_values.h"

namespace vt {

// Goods and services from a spreadsheet in Albanian, English or Serbian.
class ItemImport {
 public:
  // A name column and also a price, code, stock or unit column.
  static bool looksLike(const ImportedTable& table);
  // One new item of `companyId` per row with a name and readable numbers,
  // in row order, and every row left out: without a name, or with a price
  // that is not one (four decimals at most), a stock or VAT rate that is not
  // a number, each such cell named. A unit one of whose words is an hour or
  // a service makes the item a service. A blank price or stock reads as 0, a
  // blank rate as 18 %. Each header fills one field only. The header is the
  // row that names the columns (underHeaderNaming), title lines above it
  // left out; without a name column nothing is read and the file is
  // refused (LeftOutRow::Reason::noColumns).
  static ImportedRows<Item> parse(const ImportedTable& table, const QString& companyId);
  // The parsed items that are not yet among `existing` nor earlier in
  // `parsed`: the same code when both have one, else the same name folded
  // like headers. Importing a file twice adds nothing the second time.
  static QList<Item> newOnly(const QList<Item>& parsed, const QList<Item>& existing);
};

}  // namespace vt
