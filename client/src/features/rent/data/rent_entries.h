#pragma once

#include <QSet>
#include <QString>

#include "platform/state/stream_provider.h"

namespace vt {

// The identifiers of the selected company's rent entries in the journal
// (source "rent"): what the leases page and the monthly run count as posted.
// The hosted backend reads only those rows' identifiers, never the whole
// journal, again after every change of the company's journal. Empty without
// a selected company; a failed read is an error of the stream. Kept alive.
extern const StreamProvider<QSet<QString>> rentEntriesStreamProvider;

}  // namespace vt
