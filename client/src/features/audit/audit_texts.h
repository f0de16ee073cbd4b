#pragma once

#include "platform/l10n/inline_text.h"

// The interface texts of the audit log: English, Albanian, Serbian.
namespace vt::audit_texts {

inline constexpr InlineText auditLog{"Audit log", "Auditimi", "Revizija"};
inline constexpr InlineText auditLogTab{"Audit log", "Kontrolli i librave", "Kontrola knjiga"};

}  // namespace vt::audit_texts
