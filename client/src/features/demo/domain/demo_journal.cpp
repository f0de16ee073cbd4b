/*
 * Derives the demonstration journal from the other demonstration data instead of listing entries
 * by hand, so the books agree with the invoices, payslips, bank accounts and leases. Entries are
 * collected source by source, then sorted by date and numbered, in that order. Both companies
 * share the one list.
 */
#include <QHash>
#include <algorithm>

#include "features/bank/domain/bank_account.h"
#include "features/demo/domain/demo_seed.h"
#include "features/invoices/domain/invoice_posting.h"
#include "features/ledger/domain/account_codes.h"
#include "features/ledger/domain/operations.h"
#include "features/payroll/domain/payroll_posting.h"
#include "features/rent/domain/rent_posting.h"
#include "platform/utils/date_format.h"

namespace vt {

namespace {

// The account's opening balance against share capital.
JournalEntry openingEntry(const BankAccount& account, int year) {
  // Debit and credit carry the same amount, so the entry balances.
  return JournalEntry{
      .id = QStringLiteral("je-open-") + account.id,
      .companyId = account.companyId,
      .date = QDate(year, 1, 1),
      .description = QStringLiteral("Gjendja fillestare ") + account.name,
      .lines = Operations::opening({{account.ledgerAccount, {.debit = account.openingBalance}},
                                    {accounts::kShareCapital, {.credit = account.openingBalance}}}),
      .source = JournalSource::opening,
  };
}

}  // namespace

QList<JournalEntry> DemoSeed::journal(const QDate& today) {
  QHash<QString, BankAccount> accountsById;
  for (const BankAccount& account : bankAccounts()) accountsById.insert(account.id, account);

  QList<JournalEntry> entries;
  for (const Invoice& invoice : invoices(today)) {
    // An invoice that does not post yields no entry and is passed over, but its payments are still
    // posted below.
    if (std::optional<JournalEntry> entry = posting::forInvoice(invoice)) entries.append(*entry);
    for (const Payment& payment : invoice.payments) {
      // Stays empty when the payment names no bank account or an unknown one; the posting then
      // gets no account to work with.
      std::optional<BankAccount> via;
      if (payment.bankAccountId && accountsById.contains(*payment.bankAccountId))
        via = accountsById.value(*payment.bankAccountId);
      entries.append(posting::forPayment(invoice, payment, AccountMapping::empty(), via));
    }
  }

  const QList<Payslip> allPayslips = payslips(today);
  for (const QString& companyId : {demoTradeId, demoConsultingId}) {
    // Months in the order they first occur.
    QList<QList<Payslip>> months;
    for (const Payslip& payslip : allPayslips) {
      if (payslip.companyId != companyId) continue;
      // A group is created with its first payslip and so is never empty, which makes first() valid
      // here.
      auto month = std::find_if(months.begin(), months.end(), [&payslip](const QList<Payslip>& group) {
        return group.first().year == payslip.year && group.first().month == payslip.month;
      });
      if (month == months.end())
        months.append({payslip});
      else
        month->append(payslip);
    }
    // One entry covers a whole month of one company, however many employees were paid.
    for (const QList<Payslip>& month : months) entries.append(posting::forPayroll(month, companyId));
  }

  for (const BankAccount& account : bankAccounts()) entries.append(openingEntry(account, today.year()));

  // Each lease's rent from its first month through its last posted one.
  for (const RentContract& lease : rents(today)) {
    // A lease with nothing posted yet adds no entries.
    if (!lease.postedThrough) continue;
    // Steps from the first of the starting month, with the last posted date included; months the
    // lease does not cover are skipped.
    for (QDate month = startOfMonth(lease.startsOn); month <= *lease.postedThrough; month = month.addMonths(1))
      if (lease.covers(month)) entries.append(posting::forRent(lease, month));
  }

  // The stable sort keeps entries of one day in the order they were added: invoices and payments,
  // payroll, opening balances, then rent.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const JournalEntry& a, const JournalEntry& b) { return a.date < b.date; });
  // Numbers start at 1 and must be given after sorting, or they would not follow the dates.
  for (qsizetype i = 0; i < entries.size(); ++i) entries[i].number = int(i + 1);
  return entries;
}

}  // namespace vt
