#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/async/future.h"
#include "platform/async/stream.h"
#include "platform/data/row_list.h"

namespace vt {

// The generic per-company repository of one entity table, on either backend.
// Streams are live: a new list after every change. Failed writes throw.
template <class T>
class EntityRepository {
 public:
  virtual ~EntityRepository() = default;
  // The company's entities.
  virtual Stream<QList<T>> watch(const QString& companyId) = 0;
  // The entities of all these companies together.
  virtual Stream<QList<T>> watchMany(const QStringList& companyIds) = 0;
  // As watch, in a list whose versions share their rows: following a large
  // table costs per change what the change touches, not the table's size.
  virtual Stream<RowList<T>> watchRowList(const QString& companyId) {
    return watch(companyId).map([](const QList<T>& rows) { return RowList<T>(rows); });
  }
  // Inserts, or replaces the stored entity with the same identifier.
  virtual Future<void> upsert(const T& entity) = 0;
  virtual Future<void> remove(const QString& id) = 0;
  // Releases the change feed; called when the repository's provider goes.
  virtual void dispose() = 0;
};

}  // namespace vt
