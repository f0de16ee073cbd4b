#pragma once

#include <QList>

#include "features/companies/domain/company.h"
#include "features/invoices/domain/invoice.h"
#include "features/items/domain/item.h"
#include "platform/utils/xlsx.h"

namespace vt {

// The stock list workbook's sheet "Stoku": one row per good (services left
// out) with stock, average cost, sale prices, stock values without and with
// VAT, gross margin and the last purchase, then a total row. Texts are
// Albanian whatever the interface language.
class StockList {
 public:
  static XlsxSheet sheet(const Company& company, const QList<Invoice>& invoices, const QList<Item>& items);
  // The same sheet made into `out` row by row.
  static void write(XlsxSheetSink& out, const Company& company, const QList<Invoice>& invoices,
                    const QList<Item>& items);
};

}  // namespace vt
