/*
 * Holds the decisions behind the assistant's tools as free functions that work on their arguments
 * alone: finding a company or partner, building an invoice line, numbering an invoice and checking
 * contact details. Callers pass in the lists to search, and nothing is stored here.
 */
#include "features/assistant/domain/tool_rules.h"

#include <QRegularExpression>
#include <algorithm>

namespace vt {

QList<Company> matchingClients(const QList<Company>& companies, const QString& query) {
  const QString wanted = query.trimmed().toLower();
  QList<Company> matches;
  for (const Company& company : companies) {
    // The cap holds for a blank query too, which gives the first 8 companies.
    if (matches.size() == 8) break;
    if (wanted.isEmpty() || company.name.toLower().contains(wanted) || company.nui.contains(wanted))
      matches << company;
  }
  return matches;
}

std::optional<Partner> customerNamed(const QList<Partner>& partners, const QString& name) {
  const QString wanted = name.toLower();
  // Equal names get a full pass of their own first. Otherwise "ABC" would find "ABC Trade"
  // whenever that partner stands earlier in the list.
  for (const Partner& partner : partners)
    if (partner.name.toLower() == wanted) return partner;
  for (const Partner& partner : partners)
    if (partner.name.toLower().contains(wanted)) return partner;
  return std::nullopt;
}

InvoiceLine assistantLine(const ToolInput& line, bool vatRegistered) {
  const QString rate = line.text("vat_rate");
  // Stays in force when the rate is missing or is a text not known below.
  VatRate vatRate = vatRegistered ? VatRate::standard : VatRate::exempt;
  if (rate == QLatin1String("reduced")) vatRate = VatRate::reduced;
  else if (rate == QLatin1String("zero")) vatRate = VatRate::zero;
  else if (rate == QLatin1String("exempt")) vatRate = VatRate::exempt;
  double price = line.number("unit_price", 0);
  if (line.flag("price_includes_vat")) {
    // A price of 118 at the standard rate becomes 100, as does 108 at the reduced one. Zero and
    // exempt lines contain no VAT to take out.
    if (vatRate == VatRate::standard) price /= 1.18;
    if (vatRate == VatRate::reduced) price /= 1.08;
  }
  InvoiceLine made;
  made.description = line.text("description").trimmed();
  made.quantity = line.number("quantity", 1);
  made.unitPrice = price;
  made.vatRate = vatRate;
  made.account = QStringLiteral("7100");
  return made;
}

QString assistantInvoiceNumber(const QList<Invoice>& invoices, bool proforma, const QString& companyPrefix, int year) {
  const QString start = (proforma ? QStringLiteral("PF-") : companyPrefix.isEmpty() ? QStringLiteral("F-") : companyPrefix) +
                        QString::number(year) + QLatin1Char('-');
  QSet<QString> taken;
  qlonglong highest = 0;
  for (const Invoice& invoice : invoices) {
    if (invoice.kind != InvoiceKind::sale) continue;
    taken.insert(invoice.number);
    if (!invoice.number.startsWith(start)) continue;
    bool whole = false;
    const qlonglong value = invoice.number.mid(start.size()).toLongLong(&whole);
    // Only endings that are whole numbers count. With "F-2025-007" and "F-2025-abc" the highest is
    // 7, which makes the next number "F-2025-008".
    if (whole) highest = std::max(highest, value);
  }
  for (qlonglong next = highest + 1;; ++next) {
    // Pads to three digits but does not cut: 999 is followed by 1000.
    const QString number = start + QStringLiteral("%1").arg(next, 3, 10, QLatin1Char('0'));
    if (!taken.contains(number)) return number;
  }
}

std::optional<QString> chatPhoneDigits(const QString& phone) {
  QString digits;
  for (const QChar c : phone)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
  if (digits.startsWith(QLatin1Char('0'))) digits = QStringLiteral("383") + digits.mid(1);
  // Tested after the replacement: a 0 and six more digits become 383 and those six, which just
  // reaches 9.
  if (digits.size() < 9) return std::nullopt;
  return digits;
}

bool isMailAddress(const QString& text) {
  // Static, so the pattern is built once and reused by later calls.
  static const QRegularExpression pattern(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
  return pattern.match(text).hasMatch();
}

}  // namespace vt
