#pragma once

#include <QString>

#include "features/compliance/domain/compliance_issue.h"
#include "navigation/route_name.h"
#include "platform/l10n/app_l10n.h"

namespace vt {

// The message of one finding in the active language.
QString issueText(const AppL10n& l10n, const ComplianceIssue& issue);
// The law a kind of finding breaks, in the active language.
QString legalBasis(const AppL10n& l10n, IssueKind kind);
// The screen where a kind of finding is put right.
RouteName routeFor(IssueKind kind);
// "Checks · 3 warnings": the title over the findings, counting all of them.
QString checksTitle(const AppL10n& l10n, int findings);

}  // namespace vt
