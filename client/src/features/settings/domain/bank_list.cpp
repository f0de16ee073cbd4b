/*
 * Edits a bank list by value: each function copies its input, changes the copy and returns it, so
 * the caller's list stays as it was until the result is saved.
 */
#include "features/settings/domain/bank_list.h"

#include <algorithm>

namespace vt::bank_list {
namespace {

QStringList sortedIgnoringCase(QStringList banks) {
  // Stable, so names that differ only in case keep their relative order.
  std::stable_sort(banks.begin(), banks.end(),
                   [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
  return banks;
}

}  // namespace

QStringList added(const QStringList& banks, const QString& name) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) return banks;
  QStringList next = banks;
  // A name already listed is not appended, but the list is still sorted below.
  if (!next.contains(trimmed, Qt::CaseSensitive)) next.append(trimmed);
  return sortedIgnoringCase(std::move(next));
}

QStringList renamed(const QStringList& banks, const QString& current, const QString& name) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) return banks;
  const qsizetype at = banks.indexOf(current);
  if (at < 0) return banks;
  QStringList next = banks;
  next[at] = trimmed;
  return sortedIgnoringCase(std::move(next));
}

QStringList deleted(const QStringList& banks, const QString& name) {
  QStringList next = banks;
  next.removeOne(name);
  return next;
}

}  // namespace vt::bank_list
