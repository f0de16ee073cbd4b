#pragma once

#include <QString>
#include <QStringList>

namespace vt {

// The edits of a firm's bank list. Each takes the list shown and gives the
// list to save. Names are compared exactly (a different case is another
// name); an added or renamed name sorts the whole list by its lower-cased
// entries, a deletion keeps the order.
namespace bank_list {

// The name trimmed; blank changes nothing, nor does a name already listed.
QStringList added(const QStringList& banks, const QString& name);
// The first entry equal to `current` becomes `name` trimmed; blank, or a
// `current` no longer listed, changes nothing.
QStringList renamed(const QStringList& banks, const QString& current, const QString& name);
// Without the first entry equal to `name`.
QStringList deleted(const QStringList& banks, const QString& name);

}  // namespace bank_list
}  // namespace vt
