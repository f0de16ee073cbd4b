#include "features/invoices/domain/invoice_posting.h"

#include <cmath>
#include <vector>

#include "features/invoices/domain/import_costing.h"
#include "features/invoices/domain/partner_amount.h"
#include "features/ledger/domain/posted_amount.h"
#include "platform/utils/money_format.h"

namespace vt::posting {

namespace {

// A debit of the amount in cents, or a credit of its absolute value when it
// is negative.
JournalLine dr(const QString& account, double amount, const QString& description = {},
               std::optional<QString> partnerId = std::nullopt) {
  amount = postedAmount(amount);
  if (amount >= 0) return debitLine(account, amount, description, std::move(partnerId));
  return creditLine(account, -amount, description, std::move(partnerId));
}

// A credit of the amount in cents, or a debit of its absolute value when it
// is negative.
JournalLine cr(const QString& account, double amount, const QString& description = {},
               std::optional<QString> partnerId = std::nullopt) {
  return dr(account, -amount, description, std::move(partnerId));
}

// An invoice without a partner record has the empty partner identifier.
std::optional<QString> partnerOf(const Invoice& invoice) {
  if (invoice.partnerId.isEmpty()) return std::nullopt;
  return invoice.partnerId;
}

QString orDefault(const QString& account, const QString& fallback) { return account.isEmpty() ? fallback : account; }

QList<JournalLine> saleLines(const Invoice& invoice, DocType type, const AccountMapping& map) {
  const QString revenue = facts(type).defaultAccount.value_or(map.of(AccountPurpose::revenueGoods));
  const double vat = invoice.vat();
  QList<JournalLine> lines;
  lines.append(dr(map.of(AccountPurpose::receivables), partnerAmount(invoice), invoice.partnerName, partnerOf(invoice)));
  for (const InvoiceLine& line : invoice.lines)
    lines.append(cr(orDefault(line.account, revenue), line.net(), line.description));
  if (vat != 0) lines.append(cr(map.of(AccountPurpose::salesVat), vat));
  return lines;
}

// VAT that may not be deducted is part of what each line cost. Every line
// carries its own VAT in cents; the largest line (by net) takes whatever the
// invoice's VAT differs from their sum, so the supplier's credit still
// balances to the cent.
std::vector<double> vatInLineCosts(const Invoice& invoice) {
  std::vector<double> shares;
  std::size_t largest = 0;
  double sum = 0.0;
  for (std::size_t i = 0; i < invoice.lines.size(); ++i) {
    const InvoiceLine& line = invoice.lines[i];
    shares.push_back(line.vat());
    sum += shares.back();
    if (std::abs(line.net()) > std::abs(invoice.lines[largest].net())) largest = i;
  }
  if (!shares.empty()) shares[largest] = cents(shares[largest] + invoice.vat() - sum);
  return shares;
}

// The lines are at landed cost; what the supplier, customs and carriers are
// owed is credited from the costing, and the rounding line takes up whatever
// cents are left so the entry balances.
QList<JournalLine> importLines(const Invoice& invoice, const AccountMapping& map) {
  const ImportCosting costing = ImportCosting::fromExtra(invoice.extra);
  const QString purchases = map.of(AccountPurpose::purchases);
  const double vat = invoice.vat();
  const double supplierValue = costing.supplierValue(invoice.lines);
  const double duty = costing.duty(invoice.lines);
  const double excise = costing.excise;
  const double costs = cents(costing.transport + costing.surcharge + costing.afterCosts);

  // Import VAT that may not be deducted is part of what the goods cost, as
  // on any other purchase; customs is owed it all the same.
  const bool claimsVat = vat != 0 && invoice.vatDeductible();
  const std::vector<double> lineVat = vat != 0 && !claimsVat ? vatInLineCosts(invoice) : std::vector<double>();

  QList<JournalLine> lines;
  for (std::size_t i = 0; i < invoice.lines.size(); ++i) {
    const InvoiceLine& line = invoice.lines[i];
    const double cost = lineVat.empty() ? line.net() : cents(line.net() + lineVat[i]);
    lines.append(dr(orDefault(line.account, purchases), cost, line.description));
  }
  if (claimsVat) lines.append(dr(map.of(AccountPurpose::customsVat), vat));
  lines.append(cr(map.of(AccountPurpose::payables), supplierValue, invoice.partnerName, partnerOf(invoice)));
  if (duty != 0 || vat != 0) {
    lines.append(cr(map.of(AccountPurpose::customs), cents(duty + vat), QStringLiteral("Dogana dhe TVSH në import")));
  }
  if (excise != 0) lines.append(cr(map.of(AccountPurpose::excise), excise, QStringLiteral("Akciza")));
  if (costs != 0) {
    lines.append(cr(map.of(AccountPurpose::payables), costs, QStringLiteral("Transporti dhe shpenzimet e importit")));
  }
  double difference = 0.0;
  for (const JournalLine& line : lines) difference += line.debit - line.credit;
  const double rounding = cents(difference);
  if (rounding != 0) lines.append(cr(purchases, rounding, QStringLiteral("Rrumbullakim")));
  return lines;
}

QList<JournalLine> purchaseLines(const Invoice& invoice, DocType type, const AccountMapping& map) {
  const DocTypeFacts& typeFacts = facts(type);
  const QString expense = typeFacts.defaultAccount.value_or(map.of(AccountPurpose::purchases));
  const double net = invoice.net();
  const double vat = invoice.vat();
  const double withholding = cents(net * typeFacts.withholding);

  // Input VAT is claimed only when the purchase allows it; otherwise it is
  // posted with the lines, as the VAT return leaves such invoices out.
  const bool billedVat = vat != 0 && !invoice.reverseCharge;
  const bool claimsVat = billedVat && invoice.vatDeductible();
  const std::vector<double> lineVat = billedVat && !claimsVat ? vatInLineCosts(invoice) : std::vector<double>();

  QList<JournalLine> lines;
  for (std::size_t i = 0; i < invoice.lines.size(); ++i) {
    const InvoiceLine& line = invoice.lines[i];
    const double cost = lineVat.empty() ? line.net() : cents(line.net() + lineVat[i]);
    lines.append(dr(orDefault(line.account, expense), cost, line.description));
  }
  if (claimsVat) lines.append(dr(map.of(AccountPurpose::purchaseVat), vat));
  if (withholding != 0) {
    lines.append(cr(map.of(AccountPurpose::withholding), withholding, QStringLiteral("Tatimi në burim 9 %")));
  }
  // Less the tax withheld; under reverse charge the supplier bills no VAT,
  // which the buyer accounts for on the VAT return, not here.
  lines.append(cr(map.of(AccountPurpose::payables), partnerAmount(invoice), invoice.partnerName, partnerOf(invoice)));
  return lines;
}

QString invoiceWord(DocType type) {
  if (type == DocType::saleLocal) return QStringLiteral("Faturë");
  if (type == DocType::purchaseLocal) return QStringLiteral("Blerje");
  return facts(type).label;
}

}  // namespace

std::optional<JournalEntry> forInvoice(const Invoice& invoice, const AccountMapping& map) {
  if (!invoice.posts()) return std::nullopt;
  const DocType type = invoice.type();

  const bool sale = invoice.kind == InvoiceKind::sale;
  QList<JournalLine> lines;
  if (sale) {
    lines = saleLines(invoice, type, map);
  } else if (type == DocType::purchaseImport) {
    lines = importLines(invoice, map);
  } else {
    lines = purchaseLines(invoice, type, map);
  }
  return JournalEntry{
      .id = QStringLiteral("je-inv-") + invoice.id,
      .companyId = invoice.companyId,
      .date = invoice.date,
      .description = invoiceWord(type) + u' ' + invoice.number + QStringLiteral(" · ") + invoice.partnerName,
      .lines = std::move(lines),
      .source = sale ? JournalSource::saleInvoice : JournalSource::purchaseInvoice,
      .sourceId = invoice.id,
      .number = 0,
  };
}

JournalEntry forPayment(const Invoice& invoice, const Payment& payment, const AccountMapping& map,
                                 const std::optional<BankAccount>& via) {
  const QString money =
      via ? via->ledgerAccount
          : map.of(payment.method == QStringLiteral("cash") ? AccountPurpose::cash : AccountPurpose::bank);
  const double amount = payment.amount;
  const bool sale = invoice.kind == InvoiceKind::sale;
  QList<JournalLine> lines;
  if (sale) {
    lines = {dr(money, amount), cr(map.of(AccountPurpose::receivables), amount, QString(), partnerOf(invoice))};
  } else {
    lines = {dr(map.of(AccountPurpose::payables), amount, QString(), partnerOf(invoice)), cr(money, amount)};
  }
  return JournalEntry{
      .id = QStringLiteral("je-pay-") + payment.id,
      .companyId = invoice.companyId,
      .date = payment.date,
      .description = (sale ? QStringLiteral("Arkëtim") : QStringLiteral("Pagesë")) + u' ' + invoice.number +
                     QStringLiteral(" · ") + invoice.partnerName,
      .lines = std::move(lines),
      .source = JournalSource::payment,
      .sourceId = payment.id,
      .number = 0,
  };
}

}  // namespace vt::posting
