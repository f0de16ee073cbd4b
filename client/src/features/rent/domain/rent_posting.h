#pragma once

#include <QDate>

#include "features/ledger/domain/journal_entry.h"
#include "features/rent/domain/rent.h"

namespace vt::posting {

// "je-rent-<contract>-<year>-<month>": one month's rent (`month` is any day
// in it), dated the month's last day, with 9 % withheld when the contract
// says so.
JournalEntry forRent(const RentContract& contract, const QDate& month);

}  // namespace vt::posting
