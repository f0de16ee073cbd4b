/*
 * Builds the stock list as a sheet in two passes. The first goes through the purchases and keeps
 * the newest one of each item; the second writes a row per good, looks its purchase up by item id
 * and adds to the three value sums that end in the total row. Rows go to the sink as they are
 * made, after the header. Titles, widths, row cells and total positions are tied together by
 * column order alone.
 */
#include "features/items/domain/stock_list.h"

#include <QHash>
#include <cmath>

#include "platform/utils/money_format.h"

namespace vt {
namespace {

// What the last columns show about an item; an item without an entry leaves those cells empty.
struct LastPurchase {
  double price = 0;
  QString partner;
  QDate date;
};

// Feeds the "T18", "T8" or "T0" text of the rate column; a rate other than standard or reduced
// gives 0.
int wholePercent(VatRate rate) {
  switch (rate) {
    case VatRate::standard:
      return 18;
    case VatRate::reduced:
      return 8;
    default:
      return 0;
  }
}

// Half away from zero, two decimals.
double twoDecimals(double value) { return std::round(value * 100) / 100; }

}  // namespace

// Runs write against the sink that heldSheet passes in, so both entry points share one way of
// making rows.
XlsxSheet StockList::sheet(const Company& company, const QList<Invoice>& invoices, const QList<Item>& items) {
  return heldSheet([&](XlsxSheetSink& out) { write(out, company, invoices, items); });
}

void StockList::write(XlsxSheetSink& out, const Company& company, const QList<Invoice>& invoices,
                      const QList<Item>& items) {
  QHash<QString, LastPurchase> last;
  for (const Invoice& invoice : invoices) {
    if (invoice.kind != InvoiceKind::purchase) continue;
    if (invoice.status == InvoiceStatus::draft || invoice.status == InvoiceStatus::cancelled) continue;
    for (const InvoiceLine& line : invoice.lines) {
      if (!line.itemId) continue;
      const auto found = last.constFind(*line.itemId);
      // Only a strictly later date replaces an entry, so the invoices may come in any order. On
      // equal dates the first one met stays, and so does the first of two lines of one item in the
      // same invoice.
      if (found != last.constEnd() && found->date >= invoice.date) continue;
      last.insert(*line.itemId, {line.unitPrice, invoice.partnerName, invoice.date});
    }
  }

  XlsxSheet sheet{.name = QStringLiteral("Stoku"), .headerRows = 1};
  const char* titles[] = {"Shifra",
                          "Barkodi",
                          "Emërtimi",
                          "Njësia matëse",
                          "Kategoria",
                          "Tarifa",
                          "Stoku",
                          "Kostoja mesatare",
                          "Vlera (kosto)",
                          "Çmimi shitës pa TVSH",
                          "Vlera shitëse pa TVSH",
                          "Bruto fitimi",
                          "Bruto fitimi %",
                          "Çmimi shitës me TVSH",
                          "Vlera shitëse me TVSH",
                          "Çmimi i fundit furnizues",
                          "Çmimi i fundit furnizues me TVSH",
                          "Furnitori i fundit",
                          "Data e blerjes së fundit"};
  const double widths[] = {10, 16, 42, 10, 16, 7, 9, 12, 12, 12, 14, 11, 10, 12, 14, 14, 16, 26, 12};
  QVariantList header;
  // The count 19 must match both arrays, the row list and the total row. Column widths are keyed
  // from 1, while the arrays count from 0.
  for (int i = 0; i < 19; ++i) {
    header << QString::fromUtf8(titles[i]);
    sheet.colWidths.insert(i + 1, widths[i]);
  }
  sheet.rows.append(header);
  out.beginSheet(sheet);

  double costSum = 0;
  double saleSum = 0;
  double grossSum = 0;
  for (const Item& item : items) {
    if (item.isService) continue;
    // A company that is not registered for VAT gets the same sale price in the columns with and
    // without VAT.
    const bool addsVat =
        company.isVatRegistered && (item.vatRate == VatRate::standard || item.vatRate == VatRate::reduced);
    const double vat = addsVat ? rate(item.vatRate) : 0.0;
    // A good that does not track stock still gets a row, with stock and values of 0.
    const double stock = item.tracksStock ? item.stock : 0.0;
    const double costValue = cents(stock * item.purchasePrice);
    const double saleValue = cents(stock * item.salePrice);
    const double margin = cents(item.salePrice - item.purchasePrice);
    // The margin is a share of the sale price, not of the cost: sold at 10 and bought at 7.5 gives
    // 2.5 and 25 %. A sale price of 0 would divide by zero, so it gives 0.
    const double marginPercent = item.salePrice != 0 ? twoDecimals(margin / item.salePrice * 100) : 0.0;
    const double grossPrice = addsVat ? cents(item.salePrice * (1 + vat)) : item.salePrice;
    // Uses the gross price after its rounding, so the value agrees with the price shown: 1.99 plus
    // 18 % is 2.35, and ten pieces give 23.50, not 23.48.
    const double grossValue = cents(stock * grossPrice);
    const auto bought = last.constFind(item.id);
    const bool hasLast = bought != last.constEnd();
    QVariantList row{item.code,
                     item.barcodes.isEmpty() ? QString() : item.barcodes.front().code,
                     item.name,
                     item.unit,
                     item.category,
                     QStringLiteral("T") + QString::number(wholePercent(item.vatRate)),
                     stock,
                     item.purchasePrice,
                     costValue,
                     item.salePrice,
                     saleValue,
                     margin,
                     marginPercent,
                     grossPrice,
                     grossValue,
                     hasLast ? QVariant(bought->price) : QVariant(),
                     hasLast ? QVariant(addsVat ? cents(bought->price * (1 + vat)) : bought->price) : QVariant(),
                     hasLast ? bought->partner : QString(),
                     hasLast ? bought->date.toString(QStringLiteral("dd.MM.yyyy")) : QString()};
    out.addRow(row);
    costSum += costValue;
    saleSum += saleValue;
    grossSum += grossValue;
  }
  // The sums add the rounded row values, so the totals match the column above them. Positions 8,
  // 10 and 14 are the cost value, the sale value and the value with VAT; cells not set stay empty.
  QVariantList total(19);
  total[0] = QStringLiteral("Gjithsej");
  total[8] = cents(costSum);
  total[10] = cents(saleSum);
  total[14] = cents(grossSum);
  out.addRow(total);
}

}  // namespace vt
