/*
 * Turns an asset into the two journal entries it can give rise to: one month's depreciation, and
 * its removal from the books when sold. Nothing is stored here; callers write the entry.
 * Identifiers come from the asset, and for depreciation also from the month, so building an entry
 * again gives the same identifier.
 */
#include "features/assets/domain/asset_posting.h"

#include "features/ledger/domain/account_codes.h"
#include "features/ledger/domain/posted_amount.h"
#include "features/ledger/domain/posting_period.h"
#include "platform/utils/date_format.h"
#include "platform/utils/money_format.h"

namespace vt::posting {

JournalEntry forDepreciation(const FixedAsset& asset, const QDate& month) {
  // One rounded amount feeds both lines, so debit and credit can't differ. The schedule gives 0
  // for a month outside it, and an entry is still built then.
  const double amount = postedAmount(asset.amountFor(month));
  return JournalEntry{
      .id = QStringLiteral("je-dep-") + asset.id + u'-' + yearMonth(month.year(), month.month()),
      .companyId = asset.companyId,
      .date = endOfMonth(month),
      .description = QStringLiteral("Zhvlerësimi ") + asset.name + u' ' + monthText(month.year(), month.month()),
      .lines = {debitLine(accounts::kDepreciation, amount), creditLine(accounts::kAccumulatedDepreciation, amount)},
      .source = JournalSource::depreciation,
      .sourceId = asset.id,
      .number = 0,
  };
}

JournalEntry forDisposal(const FixedAsset& asset, const QDate& date) {
  // The accumulated depreciation of a schedule may hold fractions of a cent;
  // the book value is taken from the rounded figures so the entry balances.
  const double accumulated = postedAmount(asset.accumulated);
  const double cost = postedAmount(asset.cost);
  // Cost 1000.00 with 333.333 accumulated gives 333.33 and a book value of 666.67, and the two
  // debits add up to the credited 1000.00.
  const double bookValue = cents(cost - accumulated);
  QList<JournalLine> lines;
  // An asset sold before its first posting has no accumulated line, and one written down to
  // nothing has no expense line.
  if (accumulated > 0) {
    lines.append(debitLine(accounts::kAccumulatedDepreciation, accumulated, QStringLiteral("Zhvlerësimi i akumuluar")));
  }
  if (bookValue > 0) {
    lines.append(debitLine(accounts::kOtherExpenses, bookValue, QStringLiteral("Vlera kontabël e asetit të shitur")));
  }
  lines.append(creditLine(asset.account, cost, asset.title()));
  return JournalEntry{
      .id = QStringLiteral("je-disp-") + asset.id,
      .companyId = asset.companyId,
      .date = date,
      .description = QStringLiteral("Shitja e asetit ") + asset.title(),
      .lines = std::move(lines),
      .source = JournalSource::depreciation,
      .sourceId = asset.id,
      .number = 0,
  };
}

}  // namespace vt::posting
