#pragma once

#include <QString>

#include "features/invoices/domain/doc_type.h"

namespace vt {

class AppL10n;

// A document type's name as the screens show it, in the window's language.
// The Albanian name is the type's own label, which journal entries carry.
QString docTypeLabel(DocType type, const AppL10n& l10n);

}  // namespace vt
