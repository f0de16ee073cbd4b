/*
 * Defines the single provider instance behind the header's extern declaration.
 */
#include "features/invoices/presentation/pending_doc_type.h"

namespace vt {

const NotifierProvider<PendingDocType> pendingDocTypeProvider({.name = "pendingDocTypeProvider", .keepAlive = true});

}  // namespace vt
