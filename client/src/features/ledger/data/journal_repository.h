#pragma once

#include <QList>
#include <memory>

#include "features/ledger/domain/journal_entry.h"
#include "platform/data/entity_repository.h"
#include "platform/state/provider.h"
#include "platform/state/stream_provider.h"

namespace vt {

// The journal of every company: hosted over "journal_entries", or in memory
// on the local backend, which starts from the demonstration journal. Writers
// upsert under fixed identifiers, so writing an entry again replaces it, lines
// included. Lives as long as the container and is disposed with it.
extern const Provider<std::shared_ptr<EntityRepository<JournalEntry>>> journalRepositoryProvider;

// The selected company's entries, oldest first (equal dates keep the order
// the backend gave); one empty list when no company is selected. A failed
// read (a row the codec cannot read fails the whole read) is an error of the
// stream, never an empty journal.
extern const StreamProvider<QList<JournalEntry>> journalStreamProvider;

}  // namespace vt
