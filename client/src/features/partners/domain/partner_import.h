#pragma once

#include <QList>
#include <QString>
#include <utility>

#include "features/partners/domain/partner.h"
#include "platform/tables/imported_table.h"

namespace vt {

// A data row an import could not take: its 1-based row number among the
// table's rows (the header row is row 1; blank rows are not counted) and why.
struct SkippedRow {
  int row = 0;
  QString reason;

  bool operator==(const SkippedRow&) const = default;
};

// Customers and suppliers from a spreadsheet in Albanian, English or
// Serbian.
class PartnerImport {
 public:
  // A name column and also an identity or contact column.
  static bool looksLike(const ImportedTable& table);
  // One new partner of `companyId` per row with a name, in row order, and the
  // number of rows without one.
  static std::pair<QList<Partner>, int> parse(const ImportedTable& table, const QString& companyId);
  // The rows parse skips, each with its number and the reason (the text
  // given by `missingName`).
  static QList<SkippedRow> skippedRows(const ImportedTable& table, const QString& missingName);
  // The parsed partners that are not yet among `existing` nor earlier in
  // `parsed`: the same NUI when both have one, else the same name folded
  // like headers. Importing a file twice adds nothing the second time.
  static QList<Partner> newOnly(const QList<Partner>& parsed, const QList<Partner>& existing);
};

}  // namespace vt
