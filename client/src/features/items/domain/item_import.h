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
  // in row order, and the number of rows left out. Prices are amounts
  // (whole cents) and stock a number; a blank one reads as 0. Each header
  // fills one field only.
  static std::pair<QList<Item>, int> parse(const ImportedTable& table, const QString& companyId);
  // The 1-based row numbers of the rows parse skips, among the table's rows
  // (the header row is 1; blank rows are not counted).
  static QList<int> skippedRows(const ImportedTable& table);
  // The price and stock cells parse could not read; their rows are left
  // out.
  static QList<UnreadableCell> unreadableCells(const ImportedTable& table);
  // The parsed items that are not yet among `existing` nor earlier in
  // `parsed`: the same code when both have one, else the same name folded
  // like headers. Importing a file twice adds nothing the second time.
  static QList<Item> newOnly(const QList<Item>& parsed, const QList<Item>& existing);
};

}  // namespace vt
