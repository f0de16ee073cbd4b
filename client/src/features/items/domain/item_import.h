#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <utility>

#include "features/items/domain/item.h"
#include "platform/tables/imported_table.h"
#include "platform/tables/imported_values.h"
#include "platform/utils/xlsx.h"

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
  // a service makes the item a service. A blank price or stock reads as 0.
  // A rate is a percentage ("8", "8 %"), or without "%" a fraction between
  // 0 and 1 ("0.08"); from 15 it is 18 %, from 5 8 %, at 0 exempt. A blank
  // rate, or one no band names (below 5 but 0), is taken for 18 %, and the
  // ids of those items go to `guessedRates` so that the user is told (a
  // list without a VAT column names no rate: 18 % for all, untold); the
  // tax office's tariffs ("T18", "T8", "T0") are read too. A barcode column
  // beside the code column gives the item its barcode. A total row
  // ("Gjithsej", "Total", ... as its name or code, without unit) is no item. The stock
  // list this program writes reads back as its items. Each header fills one field only. The header is the
  // row that names the columns (underHeaderNaming), title lines above it
  // left out; without a name column nothing is read and the file is
  // refused (LeftOutRow::Reason::noColumns).
  static ImportedRows<Item> parse(const ImportedTable& table, const QString& companyId,
                                  QSet<QString>* guessedRates = nullptr);
  // The parsed items that are not yet among `existing` nor earlier in
  // `parsed`: the same code when both have one, else the same name folded
  // like headers. Importing a file twice adds nothing the second time.
  static QList<Item> newOnly(const QList<Item>& parsed, const QList<Item>& existing);
  // The sheet offered for download: the header of the columns read.
  static XlsxSheet templateSheet();
  // How many of `items` have their id in `ids`.
  static qsizetype countAmong(const QList<Item>& items, const QSet<QString>& ids);
};

}  // namespace vt
