/*
 * Builds the journal entry for one month of a lease: the rent is debited to the lease's account,
 * and the withheld tax and the remainder are credited. The identifier depends on the lease and the
 * month alone, so building the same month again gives the same one, which isRentDue looks for in
 * the journal.
 */
#include "features/rent/domain/rent_posting.h"

#include "features/ledger/domain/account_codes.h"
#include "features/ledger/domain/posted_amount.h"
#include "features/ledger/domain/posting_period.h"
#include "platform/utils/date_format.h"
#include "platform/utils/money_format.h"

namespace vt::posting {

JournalEntry forRent(const RentContract& contract, const QDate& month) {
  const double rent = postedAmount(contract.monthlyRent);
  const double withheld = postedAmount(contract.withholding());
  // A landlord without a partner record has the empty partner identifier.
  const std::optional<QString> partner =
      contract.partnerId.isEmpty() ? std::nullopt : std::optional<QString>(contract.partnerId);

  QList<JournalLine> lines;
  lines.append(debitLine(contract.account, rent, contract.partnerName));
  // Left out when nothing is withheld, so the entry has no tax line of zero.
  if (withheld > 0) lines.append(creditLine(accounts::kWithholdingTax, withheld, QStringLiteral("Tatimi në burim 9 %")));
  // The remainder is taken from the two amounts already used above, which keeps debit and credits
  // equal: 1000 debited with 90 withheld leaves 910 here.
  lines.append(creditLine(accounts::kPayables, cents(rent - withheld), contract.partnerName, partner));

  const QString what = contract.description.isEmpty() ? contract.partnerName : contract.description;
  return JournalEntry{
      .id = QStringLiteral("je-rent-") + contract.id + u'-' + yearMonth(month.year(), month.month()),
      .companyId = contract.companyId,
      .date = endOfMonth(month),
      .description = QStringLiteral("Qiraja ") + what + u' ' + monthText(month.year(), month.month()),
      .lines = std::move(lines),
      .source = JournalSource::rent,
      .sourceId = contract.id,
      .number = 0,
  };
}

}  // namespace vt::posting
