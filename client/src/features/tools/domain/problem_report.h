#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/data/json.h"

namespace vt {

class AppL10n;
struct AppUser;

// The kinds of problem a report names, in the order offered, in the active
// language: a report carries the label its sender read.
QStringList problemKinds(const AppL10n& l10n);

// The body of the "contact" function for a report, or none when nothing is to
// be sent: no user, or a description shorter than two characters once
// trimmed. A user without a name is named by the e-mail address.
std::optional<Json> problemReportBody(const std::optional<AppUser>& user, const QString& kind,
                                      const QString& description);

}  // namespace vt
