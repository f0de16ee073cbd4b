/*
 * Turns one item of statement data, such as a loan payment or a closing stock, into a balanced
 * journal entry. The kind selects the accounts and the sides, and its name is stored as the
 * entry's source id, which statementDataKindFromName() can turn back into the kind. Amounts are
 * rounded to cents before any line is made, so both sides work from the same figures.
 */
#include "features/reports/domain/statement_data.h"

#include <array>

#include "platform/utils/id.h"
#include "platform/utils/money_format.h"

namespace vt {

namespace {

// Read in both directions by the two functions below, so kinds and names must each stay unique.
constexpr std::array<std::pair<StatementDataKind, const char*>, 9> kNames{{
    {StatementDataKind::openingStock, "openingStock"},
    {StatementDataKind::closingStock, "closingStock"},
    {StatementDataKind::capitalPaid, "capitalPaid"},
    {StatementDataKind::dividend, "dividend"},
    {StatementDataKind::loanReceived, "loanReceived"},
    {StatementDataKind::loanPayment, "loanPayment"},
    {StatementDataKind::taxPaid, "taxPaid"},
    {StatementDataKind::otherAsset, "otherAsset"},
    {StatementDataKind::otherLiability, "otherLiability"},
}};

}  // namespace

QString toName(StatementDataKind kind) {
  for (const auto& [value, name] : kNames) {
    if (value == kind) return QString::fromLatin1(name);
  }
  return {};
}

// The match is exact, letter case included.
std::optional<StatementDataKind> statementDataKindFromName(const QString& name) {
  for (const auto& [value, text] : kNames) {
    if (name == QLatin1String(text)) return value;
  }
  return std::nullopt;
}

JournalEntry StatementData::post(const QString& companyId, const QDate& date, StatementDataKind kind,
                                 const QString& description, bool viaBank, double given, double givenInterest) {
  const double amount = cents(given);
  // Used by loanPayment alone; the other kinds ignore it.
  const double interest = cents(givenInterest);
  const QString money = viaBank ? QStringLiteral("1100") : QStringLiteral("1000");
  const auto s = [](const char* code) { return QString::fromLatin1(code); };
  QList<JournalLine> lines;
  switch (kind) {
    case StatementDataKind::openingStock:
      lines = {debitLine(s("1300"), amount), creditLine(s("3100"), amount)};
      break;
    case StatementDataKind::closingStock:
      if (amount > 0) {
        lines = {debitLine(s("1300"), amount), creditLine(s("5000"), amount)};
      } else if (amount < 0) {
        // A negative amount swaps the sides, so that both lines still carry a positive figure.
        lines = {creditLine(s("1300"), -amount), debitLine(s("5000"), -amount)};
      } else {
        // Zero still yields an entry with both accounts, their lines without an amount.
        lines = {JournalLine{s("1300")}, JournalLine{s("5000")}};
      }
      break;
    case StatementDataKind::capitalPaid:
      lines = {debitLine(money, amount), creditLine(s("3000"), amount)};
      break;
    case StatementDataKind::dividend:
      lines = {debitLine(s("3500"), amount), creditLine(money, amount)};
      break;
    case StatementDataKind::loanReceived:
      lines = {debitLine(money, amount), creditLine(s("2400"), amount)};
      break;
    case StatementDataKind::loanPayment:
      // Written as a negation so that NaN, for which >= 0 is false, is refused too. Interest equal
      // to the whole amount is accepted.
      if (!(interest >= 0) || interest > amount) throw InvalidInterest();
      // The credit covers the full payment and the debits split it: 100.00 with 8.00 interest
      // debits 92.00 to 2400 and 8.00 to 5950. Rounding again clears the binary remainder of the
      // subtraction.
      lines = {debitLine(s("2400"), cents(amount - interest))};
      if (interest > 0) lines.append(debitLine(s("5950"), interest));
      lines.append(creditLine(money, amount));
      break;
    case StatementDataKind::taxPaid:
      lines = {debitLine(s("2300"), amount), creditLine(money, amount)};
      break;
    case StatementDataKind::otherAsset:
      lines = {debitLine(s("1500"), amount), creditLine(s("3100"), amount)};
      break;
    case StatementDataKind::otherLiability:
      lines = {debitLine(s("3100"), amount), creditLine(s("2500"), amount)};
      break;
  }
  // An empty description falls back to the kind's name, which is not translated.
  return JournalEntry{.id = newId(),
                      .companyId = companyId,
                      .date = date,
                      .description = description.isEmpty() ? toName(kind) : description,
                      .lines = lines,
                      .source = JournalSource::statement,
                      .sourceId = toName(kind),
                      .number = 0};
}

}  // namespace vt
