/*
 * Builds a pseudo-random double-entry journal in memory and writes it out in two forms, JSON rows
 * and plain ledger text. generateJournal draws accounts from accountCodes and companies from
 * companyIds, then adds entries until the requested line count is reached. Both writers take the
 * finished list and change nothing in it, so their outputs describe the same entries. Amounts are
 * drawn and split as integer cents, stored as doubles, and rounded back to cents for the text.
 */
#include "journal_generator.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "features/ledger/data/journal_entry_codec.h"
#include "features/ledger/domain/kosovo_chart.h"

namespace vt::bench {

namespace {

// The chart's posting accounts first, then sub-accounts of them ("5100-07"),
// which lie outside the chart.
QStringList accountCodes(int count) {
  QStringList codes;
  const auto& posting = KosovoChart::postingAccounts();
  for (const Account& account : posting) {
    if (codes.size() == count) break;
    codes.append(account.code);
  }
  for (int i = 0; codes.size() < count; ++i) {
    // The suffix grows by one after each full pass over the chart, so codes stay distinct: the
    // first pass gives "-01", the second "-02".
    codes.append(posting[static_cast<std::size_t>(i) % posting.size()].code + u'-' +
                 QString::number(i / static_cast<int>(posting.size()) + 1).rightJustified(2, u'0'));
  }
  return codes;
}

// Amounts in whole cents written with two decimals.
QByteArray amountText(qint64 cents) {
  // The sign is taken off first because -5 / 100 is 0 and would lose it; -5 cents becomes "-0.05".
  const qint64 magnitude = cents < 0 ? -cents : cents;
  QByteArray text = cents < 0 ? "-" : "";
  text += QByteArray::number(magnitude / 100) + '.' + QByteArray::number(magnitude % 100).rightJustified(2, '0');
  return text;
}

// Rounds because the product can fall just short: 0.29 * 100 is slightly under 29 and truncation
// would give 28.
qint64 centsOf(double amount) { return std::llround(amount * 100); }

}  // namespace

QStringList companyIds(const JournalShape& shape) {
  QStringList ids;
  for (int c = 1; c <= shape.companies; ++c) ids.append(QStringLiteral("company-%1").arg(c, 2, 10, QLatin1Char('0')));
  return ids;
}

QList<JournalEntry> generateJournal(const JournalShape& shape) {
  // The fixed seed makes runs repeatable. Adding, removing or reordering a draw below changes the
  // entries that follow.
  std::mt19937_64 random(20250331);
  const auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };

  const QStringList codes = accountCodes(shape.accounts);
  const QStringList companies = companyIds(shape);
  const QList<JournalSource> sources{JournalSource::manual,  JournalSource::saleInvoice, JournalSource::purchaseInvoice,
                                     JournalSource::payment, JournalSource::payroll,     JournalSource::depreciation,
                                     JournalSource::rent,    JournalSource::transfer,    JournalSource::compensation};
  const QDate first(shape.firstYear, 1, 1);
  // The end date is exclusive: 2023 with 3 years gives 1096 days, so the largest offset is 1095,
  // which is 31 December 2025.
  const int days = static_cast<int>(first.daysTo(QDate(shape.firstYear + shape.years, 1, 1)));
  std::vector<int> numbers(static_cast<std::size_t>(shape.companies), 0);

  QList<JournalEntry> entries;
  entries.reserve(shape.lines / 3);
  int lines = 0;
  int serial = 0;
  while (lines < shape.lines) {
    // Never leave a single line for the last entry.
    const int remaining = shape.lines - lines;
    int lineCount = std::min(between(2, 6), std::max(remaining, 2));
    // With 7 lines remaining, a draw of 6 becomes 5 and leaves 2; with 3 remaining, a draw of 2
    // becomes 3.
    if (remaining - lineCount == 1) lineCount = lineCount == 2 ? 3 : lineCount - 1;
    // Stopping at lineCount - 1 leaves at least one credit line to balance the debits.
    const int debits = between(1, lineCount - 1);
    const int company = between(0, shape.companies - 1);
    const QString partner = QStringLiteral("partner-%1").arg(between(1, 500));

    JournalEntry entry;
    entry.id = QStringLiteral("je-%1").arg(++serial);
    entry.companyId = companies[company];
    // Dates rise with the entry count, as the books fill up over the years.
    entry.date = first.addDays(static_cast<qint64>(lines) * days / shape.lines);
    entry.source = sources[between(0, static_cast<int>(sources.size()) - 1)];
    // Manual entries count from 1 within their company; other sources keep 0 and carry a sourceId
    // instead.
    entry.number = entry.source == JournalSource::manual ? ++numbers[static_cast<std::size_t>(company)] : 0;
    if (entry.source != JournalSource::manual) entry.sourceId = QStringLiteral("doc-%1").arg(serial);
    entry.description = QStringLiteral("Dokumenti %1 · Partneri %2").arg(serial).arg(partner);

    qint64 total = 0;
    for (int d = 0; d < debits; ++d) {
      const qint64 amount = between(1, 2'000'000);
      total += amount;
      entry.lines.append({.account = codes[between(0, shape.accounts - 1)], .debit = amount / 100.0});
    }
    // The credits split the total.
    qint64 left = total;
    for (int c = debits; c < lineCount; ++c) {
      const bool last = c == lineCount - 1;
      // The last credit takes the remainder, so the entry balances exactly: 1000 cents may split
      // into 600, 150 and 250. A credit can be zero once earlier ones have used up the total.
      const qint64 amount = last ? left : std::uniform_int_distribution<qint64>(0, left)(random);
      left -= amount;
      JournalLine line{.account = codes[between(0, shape.accounts - 1)], .credit = amount / 100.0};
      if (between(0, 2) == 0) {
        line.description = QStringLiteral("Partneri");
        line.partnerId = partner;
      }
      entry.lines.append(line);
    }
    lines += lineCount;
    entries.append(std::move(entry));
  }
  return entries;
}

QByteArray toRowsJson(const QList<JournalEntry>& entries) {
  const JournalEntryCodec codec;
  Json rows = Json::array();
  for (const JournalEntry& entry : entries) rows.push_back(codec.toRow(entry));
  return QByteArray::fromStdString(rows.dump());
}

QByteArray toPlainText(const QList<JournalEntry>& entries) {
  QByteArray text;
  text.reserve(static_cast<qsizetype>(entries.size()) * 160);
  for (const JournalEntry& entry : entries) {
    text += entry.date.toString(Qt::ISODate).toUtf8() + ' ' + entry.description.toUtf8() + '\n';
    text += "    ; company: " + entry.companyId.toUtf8() + '\n';
    for (const JournalLine& line : entry.lines) {
      // Each side is rounded before subtracting, so the difference is exact in cents. The two
      // spaces matter: ledger's format needs them to tell the account from the amount.
      text += "    " + line.account.toUtf8() + "  " + amountText(centsOf(line.debit) - centsOf(line.credit)) + '\n';
    }
    text += '\n';
  }
  return text;
}

}  // namespace vt::bench
