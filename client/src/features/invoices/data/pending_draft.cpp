/*
 * Defines the provider that gives access to the PendingDraft slot.
 */
#include "features/invoices/data/pending_draft.h"

namespace vt {

const NotifierProvider<PendingDraft> pendingDraftProvider({.name = "pendingDraftProvider", .keepAlive = true});

}  // namespace vt
