#pragma once

#include <QList>
#include <QString>
#include <utility>

#include "features/partners/domain/partner.h"
#include "platform/tables/imported_table.h"
#include "platform/tables/imported_values.h"
#include "platform/utils/xlsx.h"

namespace vt {

// Customers and suppliers from a spreadsheet in Albanian, English or
// Serbian.
class PartnerImport {
 public:
  // A name column and also an identity or contact column.
  static bool looksLike(const ImportedTable& table);
  // One new partner of `companyId` per row with a name, in row order, and
  // the rows without one. The header is the row that names the columns
  // (underHeaderNaming); without a name column the file is refused
  // (LeftOutRow::Reason::noColumns).
  static ImportedRows<Partner> parse(const ImportedTable& table, const QString& companyId);
  // The parsed partners that are not yet among `existing` nor earlier in
  // `parsed`: the same NUI when both have one, else the same name folded
  // like headers. Importing a file twice adds nothing the second time.
  static QList<Partner> newOnly(const QList<Partner>& parsed, const QList<Partner>& existing);
  // The sheet offered for download: the header of the columns read.
  static XlsxSheet templateSheet();
};

}  // namespace vt
