#pragma once

#include <functional>

#include "features/compliance/domain/compliance_issue.h"
#include "platform/l10n/app_l10n.h"

class QWidget;

namespace vt {

// One finding: its severity's icon, the message and the law it breaks; a tap
// runs `open`.
QWidget* findingCard(const AppL10n& l10n, const ComplianceIssue& issue, std::function<void()> open);
// The card shown when the books pass every check.
QWidget* cleanBooksCard(const AppL10n& l10n);

}  // namespace vt
