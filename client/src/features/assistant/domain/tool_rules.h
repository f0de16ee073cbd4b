#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "features/assistant/domain/tool_input.h"
#include "features/companies/domain/company.h"
#include "features/invoices/domain/invoice.h"
#include "features/partners/domain/partner.h"

namespace vt {

// The rules the assistant's tools decide by, apart from the data they read.

// The first 8 companies whose lower-cased name or NUI contains `query`
// (trimmed, lower-cased); every company for an empty query.
QList<Company> matchingClients(const QList<Company>& companies, const QString& query);

// The partner named `name`: equal ignoring letter case first, else the first
// whose name contains it; none when nothing matches.
std::optional<Partner> customerNamed(const QList<Partner>& partners, const QString& name);

// A line of a create_invoice call: its rate ("reduced", "zero", "exempt",
// else standard for a VAT-registered company and exempt otherwise), a price
// given with VAT made net for the standard and reduced rates. Wrong types
// throw ToolInputError.
InvoiceLine assistantLine(const ToolInput& line, bool vatRegistered);

// The next number of the assistant's invoice among a company's `invoices`:
// "PF-" for a pro-forma, else the company prefix or "F-", then the year and
// "-", then one more than the highest sequence of the sales carrying that
// start, at least three digits, skipping numbers already taken.
QString assistantInvoiceNumber(const QList<Invoice>& invoices, bool proforma, const QString& companyPrefix, int year);

// The digits of a phone number for a chat link: non-digits dropped, one
// leading 0 replaced by Kosovo's 383; none when fewer than 9 digits remain.
std::optional<QString> chatPhoneDigits(const QString& phone);

// A whole-text e-mail address: something@something.something, no blanks.
bool isMailAddress(const QString& text);

}  // namespace vt
