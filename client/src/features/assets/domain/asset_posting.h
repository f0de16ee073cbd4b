#pragma once

#include <QDate>

#include "features/assets/domain/fixed_asset.h"
#include "features/ledger/domain/journal_entry.h"

namespace vt::posting {

// "je-dep-<asset>-<year>-<month>": the month's scheduled depreciation of
// the asset (`month` is any day in it), dated the month's last day.
JournalEntry forDepreciation(const FixedAsset& asset, const QDate& month);

// "je-disp-<asset>": the asset taken off the books on the day of sale. The
// sale price is posted by the sale invoice, not here.
JournalEntry forDisposal(const FixedAsset& asset, const QDate& date);

}  // namespace vt::posting
