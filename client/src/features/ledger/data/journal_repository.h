#pragma once

#include <QList>
#include <memory>

#include "core/data/entity_repository.h"
#include "core/state/provider.h"
#include "core/state/stream_provider.h"
#include "features/ledger/domain/journal_entry.h"

namespace vt {

// The journal of every company: hosted over "journal_entries", or in memory
// on the local backend. Writers upsert under fixed identifiers, so writing an
// entry again replaces it, lines included. Lives as long as the container and
// is disposed with it.
extern const Provider<std::shared_ptr<EntityRepository<JournalEntry>>> journalRepositoryProvider;

// The selected company's entries, oldest first (equal dates keep the order
// the backend gave); one empty list when no company is selected. A failed
// read (a row the codec cannot read fails the whole read) is an error of the
// stream, never an empty journal.
extern const StreamProvider<QList<JournalEntry>> journalStreamProvider;

}  // namespace vt
