// The stock list workbook and the stock card export, opened by LibreOffice
// and saved again: every cell keeps its value. Needs soffice, like the other
// external tests.

#include <gtest/gtest.h>

#include <cmath>

#include "features/items/domain/stock_list.h"
#include "features/items/presentation/stock_card_sheet.h"
#include "office_round_trip.h"
#include "platform/l10n/app_l10n_sq.h"
#include "platform/utils/xlsx.h"

namespace vt {
namespace {

// A cell as the workbook reader gives a saved cell back.
QString shown(const QVariant& value) {
  if (value.isNull()) return {};
  if (value.typeId() == QMetaType::QDate) return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
  if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int ||
      value.typeId() == QMetaType::LongLong)
    return QString::number(value.toDouble(), 'g', 15);
  return value.toString();
}

XlsxRows expected(const XlsxSheet& sheet) {
  XlsxRows rows;
  for (const QVariantList& row : sheet.rows) {
    QStringList cells;
    for (const QVariant& cell : row) cells << shown(cell).trimmed();
    while (!cells.isEmpty() && cells.last().isEmpty()) cells.removeLast();
    if (!cells.isEmpty()) rows << cells;
  }
  return rows;
}

XlsxRows trimmed(const XlsxRows& rows) {
  XlsxRows kept;
  for (QStringList row : rows) {
    while (!row.isEmpty() && row.last().isEmpty()) row.removeLast();
    if (!row.isEmpty()) kept << row;
  }
  return kept;
}

using StockWorkbooksOffice = OfficeRoundTrip;

Invoice document(InvoiceKind kind, const char* number, QDate date, double qty, double price) {
  Invoice invoice;
  invoice.kind = kind;
  invoice.number = QString::fromUtf8(number);
  invoice.partnerName = "Furnitori Ç & \"Co\"";
  invoice.date = date;
  invoice.status = InvoiceStatus::issued;
  invoice.lines.push_back(InvoiceLine{.itemId = "i1", .quantity = qty, .unitPrice = price});
  return invoice;
}

TEST_F(StockWorkbooksOffice, TheStockListAndTheStockCardKeepTheirValues) {
  const QDate today = QDate::currentDate();
  const Item oil{.id = "i1", .companyId = "c1", .name = "Vaj ulliri 1 L", .code = "VU-1", .salePrice = 6.5,
                 .purchasePrice = 4.2, .tracksStock = true, .stock = 12.5, .category = "Ushqimore",
                 .barcodes = {{"3830001234567", 1}}};
  const Item flour{.id = "i2", .companyId = "c1", .name = "Miell", .unit = "thes", .salePrice = 14,
                   .purchasePrice = 10.5, .vatRate = VatRate::reduced, .tracksStock = true, .stock = -3};
  const QList<Invoice> invoices{document(InvoiceKind::purchase, "B-1", today.addDays(-5), 20, 4.1),
                                document(InvoiceKind::sale, "F-1", today.addDays(-2), 7.5, 6.5)};
  Company company;
  company.isVatRegistered = true;
  const XlsxSheet list = StockList::sheet(company, invoices, {oil, flour});
  const QList<XlsxRows> listBack = roundTrip("stoku", buildXlsx({list}));
  ASSERT_EQ(listBack.size(), 1);
  ASSERT_EQ(expected(list).size(), 4) << "header, two goods, total";
  EXPECT_EQ(trimmed(listBack[0]), expected(list));

  const AppL10nSq sq;
  const ReportTable card = stockCardTable(oil, stockCardOf(oil, invoices, today), sq);
  const XlsxSheet cardSheet = card.toSheet();
  const QList<XlsxRows> cardBack = roundTrip("kartela", card.toXlsx());
  ASSERT_EQ(cardBack.size(), 1);
  ASSERT_EQ(expected(cardSheet).size(), 6) << "title, subtitle, labels, two moves, totals";
  EXPECT_EQ(trimmed(cardBack[0]), expected(cardSheet));
}

}  // namespace
}  // namespace vt
