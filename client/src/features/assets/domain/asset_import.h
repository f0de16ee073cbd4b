#pragma once

#include <QList>
#include <QString>
#include <utility>

#include "features/assets/domain/fixed_asset.h"
#include "platform/tables/imported_table.h"
#include "platform/utils/xlsx.h"

namespace vt {

// A company's asset register read from a spreadsheet or CSV file.
struct AssetImport {
  // New assets of the company, one per usable row in row order, and the
  // number of rows skipped (no name, no cost above 0 or no readable date).
  // Columns are found by their headers; when none names the asset, by the
  // template's positions. Never fails on cell contents.
  static std::pair<QList<FixedAsset>, int> parse(const ImportedTable& table, const QString& companyId);

  // The template offered for download, "Asetet-shablloni".
  static XlsxSheet templateSheet();
  static QString templateFileName() { return QStringLiteral("Asetet-shablloni"); }
};

}  // namespace vt
