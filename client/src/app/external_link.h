#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace vt {

// The location of a link from outside the program (an invitation "/ftesa/"
// or a phone capture "/capture/" followed by its token), given as a path or
// as a "vantorel:" address ("vantorel:/ftesa/t", "vantorel://ftesa/t").
// Anything else is no such link: none.
std::optional<QString> externalLinkLocation(const QString& argument);

// The first argument that is such a link (the program's own name first, as
// QCoreApplication::arguments gives it).
std::optional<QString> externalLinkFromArguments(const QStringList& arguments);

}  // namespace vt
