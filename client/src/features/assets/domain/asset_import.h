#pragma once

#include <QList>
#include <QString>
#include <utility>

#include "features/assets/domain/fixed_asset.h"
#include "platform/tables/imported_table.h"
#include "platform/tables/imported_values.h"
#include "platform/utils/xlsx.h"

namespace vt {

// A company's asset register read from a spreadsheet or CSV file.
struct AssetImport {
  // New assets of the company, one per usable row in row order, and every
  // row left out: no name, a cost that is blank, not an amount or not above
  // 0, a purchase date that is blank or no day, or a life, rate or residual
  // value that is written but not a number. Columns are found by their
  // headers, under the row that names them (underHeaderNaming); a table
  // whose header names no asset is refused (LeftOutRow::Reason::noColumns),
  // never read by position.
  static ImportedRows<FixedAsset> parse(const ImportedTable& table, const QString& companyId);

  // The template offered for download, "Asetet-shablloni".
  static XlsxSheet templateSheet();
  static QString templateFileName() { return QStringLiteral("Asetet-shablloni"); }
};

}  // namespace vt
