/*
 * Fills a month with partners, items and then invoices, drawing from one random generator with a
 * fixed seed. Invoices point to partners and items by the ids built in the first two loops. Sales
 * are drawn before purchases from the same sequence, so a different invoice count also changes the
 * purchases. Adding, removing or reordering a draw changes everything drawn after it.
 */
#include "book_month.h"

#include <random>

namespace vt::bench {

// Values are taken with % straight from mt19937, whose sequence the standard fixes; library
// distributions may differ between platforms.
Month month(int invoices) {
  std::mt19937 random(20250301);
  Month made;
  constexpr int kPartners = 2000;
  constexpr int kItems = 200;
  for (int i = 0; i < kPartners; ++i) {
    Partner partner;
    partner.id = QStringLiteral("p%1").arg(i);
    partner.name = QStringLiteral("Partneri %1 sh.p.k.").arg(i);
    partner.country = i % 5 == 0 ? QStringLiteral("Shqipëri") : QStringLiteral("Kosovë");
    if (i % 3 != 0) partner.nui = QString::number(810000000 + i);
    partner.vatNumber = i % 2 == 0 ? QString::number(330000000 + i) : QString();
    made.partners.insert(partner.id, partner);
  }
  for (int i = 0; i < kItems; ++i) {
    Item item;
    item.id = QStringLiteral("i%1").arg(i);
    item.isService = i % 4 == 0;
    made.items.insert(item.id, item);
  }
  // The standard rate is listed twice, so about two lines in five get it.
  const VatRate rates[] = {VatRate::standard, VatRate::standard, VatRate::reduced, VatRate::zero, VatRate::exempt};
  const QString accounts[] = {QStringLiteral("5000"), QStringLiteral("1300"), QStringLiteral("6100"),
                              QStringLiteral("0200"), QStringLiteral("5900")};
  for (int kind = 0; kind < 2; ++kind) {
    const bool sale = kind == 0;
    QList<Invoice>& list = sale ? made.sales : made.purchases;
    list.reserve(invoices);
    for (int n = 0; n < invoices; ++n) {
      Invoice invoice;
      invoice.companyId = QStringLiteral("c1");
      invoice.kind = sale ? InvoiceKind::sale : InvoiceKind::purchase;
      invoice.number = QStringLiteral("%1-2025-%2").arg(sale ? "F" : "B").arg(n + 1, 6, 10, QLatin1Char('0'));
      if (!sale) invoice.supplierNumber = QStringLiteral("S%1").arg(n + 1);
      const int partner = static_cast<int>(random() % kPartners);
      invoice.partnerId = QStringLiteral("p%1").arg(partner);
      invoice.partnerName = made.partners.value(invoice.partnerId).name;
      invoice.date = QDate(2025, 3, static_cast<int>(random() % 31) + 1);
      invoice.status = InvoiceStatus::issued;
      // Reverse charge falls on n = 0, 50, 100 and the non-deductible mark on n = 1, 41, 81, so no
      // purchase has both.
      invoice.reverseCharge = !sale && n % 50 == 0;
      if (!sale && n % 40 == 1) invoice.extra = Json::object({{"vat_deductible", false}});
      for (int l = 0; l < 5; ++l) {
        InvoiceLine line;
        line.description = QStringLiteral("Artikulli");
        line.quantity = static_cast<double>(random() % 9 + 1);
        line.unitPrice = static_cast<double>(random() % 100000) / 100.0;
        line.discountPercent = l == 4 ? 5 : 0;
        line.vatRate = rates[random() % 5];
        line.account = accounts[random() % 5];
        // About a third of the lines name no item, and those skip the second draw.
        if (random() % 3 != 0) line.itemId = QStringLiteral("i%1").arg(random() % kItems);
        invoice.lines.push_back(line);
      }
      list.append(invoice);
    }
  }
  return made;
}

}  // namespace vt::bench
