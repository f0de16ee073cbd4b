/*
 * Checks the two calculations behind the partner list: which partners are listed and in what
 * order, and how much is open with one of them. The filter runs a table of side and search
 * combinations over one shared set of partners and compares ids. The balance is taken from
 * invoices built by a small helper, whose net price, status and payment decide what is still open.
 */
#include <gtest/gtest.h>

#include "features/partners/domain/partner_list.h"

namespace vt {
namespace {

Partner partner(const char* id, const char* name, PartnerKind kind, const char* nui = "") {
  return Partner{.id = QString::fromUtf8(id), .companyId = QStringLiteral("c1"), .name = QString::fromUtf8(name),
                 .kind = kind, .nui = QString::fromUtf8(nui)};
}

QStringList ids(const QList<Partner>& partners) {
  QStringList out;
  for (const Partner& p : partners) out << p.id;
  return out;
}

// Builds one line of quantity 1 at the standard rate, so a net of 100 is 118 gross. The payment is
// added only for a non-zero amount, leaving unpaid invoices with an empty list.
Invoice invoice(InvoiceKind kind, const char* partnerId, double net, InvoiceStatus status, double paid = 0) {
  Invoice result;
  result.kind = kind;
  result.partnerId = QString::fromUtf8(partnerId);
  result.status = status;
  result.lines.push_back(InvoiceLine{.quantity = 1, .unitPrice = net, .vatRate = VatRate::standard});
  if (paid != 0) result.payments.push_back(Payment{.amount = paid});
  return result;
}

TEST(PartnerList, FiltersBySideArchiveAndSearchAndSortsByCharacterCode) {
  Partner archived = partner("x", "Arkiv", PartnerKind::both, "123");
  archived.isArchived = true;
  // The expected order s, b, c follows character codes: "Both Co" comes before "beta" because
  // capital B sorts ahead of small b. Ignoring case would swap them.
  const QList<Partner> all{partner("c", "beta", PartnerKind::customer, "81000111"),
                           partner("s", "Alfa", PartnerKind::supplier, "81000222"),
                           partner("b", "Both Co", PartnerKind::both), archived};
  struct Case {
    std::optional<PartnerKind> side;
    QString search;
    QStringList expected;
  };
  // "0002" is found in the middle of 81000222, and "Ark" finds nothing because its partner is
  // archived. Spaces in the search count: " co" is part of "Both Co", but no name contains "
  // beta".
  const QList<Case> cases{
      {std::nullopt, "", {"s", "b", "c"}},
      {PartnerKind::customer, "", {"b", "c"}},
      {PartnerKind::supplier, "", {"s", "b"}},
      {std::nullopt, "BET", {"c"}},
      {std::nullopt, "0002", {"s"}},
      {std::nullopt, "Ark", {}},
      {std::nullopt, " co", {"b"}},
      {std::nullopt, " beta", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ids(listedPartners(all, c.side, c.search)), c.expected) << c.search.toStdString();
}

TEST(PartnerList, BalanceIsOpenSalesLessOpenPurchasesInCents) {
  const Partner customer = partner("p1", "Klient", PartnerKind::customer);
  // 118 gross less the 18 paid leaves 100.
  EXPECT_DOUBLE_EQ(partnerBalance(customer, {invoice(InvoiceKind::sale, "p1", 100, InvoiceStatus::partiallyPaid, 18)}),
                   100.0);
  // The draft, the cancelled sale and the sale to p2 would each add 118 if they counted; the paid
  // one has nothing left open.
  EXPECT_DOUBLE_EQ(partnerBalance(customer, {invoice(InvoiceKind::sale, "p1", 100, InvoiceStatus::paid, 118),
                                             invoice(InvoiceKind::sale, "p1", 100, InvoiceStatus::draft),
                                             invoice(InvoiceKind::sale, "p1", 100, InvoiceStatus::cancelled),
                                             invoice(InvoiceKind::sale, "p2", 100, InvoiceStatus::issued)}),
                   0.0);
  // 50.00 open on sales and 80.00 on purchases, both gross.
  const Partner both = partner("p3", "Both", PartnerKind::both);
  Invoice sale = invoice(InvoiceKind::sale, "p3", 50, InvoiceStatus::issued);
  // Exempt keeps gross equal to net. At the helper's standard rate the two would be 59.00 and
  // 94.40, and the balance no longer -30.
  sale.lines.front().vatRate = VatRate::exempt;
  Invoice purchase = invoice(InvoiceKind::purchase, "p3", 80, InvoiceStatus::issued);
  purchase.lines.front().vatRate = VatRate::exempt;
  EXPECT_DOUBLE_EQ(partnerBalance(both, {sale, purchase}), -30.0);
}

}  // namespace
}  // namespace vt
