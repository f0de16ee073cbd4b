#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <exception>
#include <memory>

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
  // Upserts every entity; the backends write them together (the hosted one
  // in few requests), this default one after the other. The first failed
  // write fails the whole; what was written before it stays.
  virtual Future<void> upsertAll(const QList<T>& entities);
  virtual Future<void> remove(const QString& id) = 0;
  // Releases the change feed; called when the repository's provider goes.
  virtual void dispose() = 0;
};

namespace detail {

// Upserts entities[at], then the rest, one after the other; not a coroutine,
// so that an entity type local to a file makes no frame type of wider
// linkage.
template <class T>
void upsertFrom(EntityRepository<T>* repository, std::shared_ptr<const QList<T>> entities, qsizetype at,
                Completer<void> done) {
  if (at == entities->size()) {
    done.complete();
    return;
  }
  repository->upsert(entities->at(at))
      .then([repository, entities, at, done] { upsertFrom(repository, entities, at + 1, done); },
            [done](std::exception_ptr error) { done.completeError(std::move(error)); });
}

}  // namespace detail

template <class T>
Future<void> EntityRepository<T>::upsertAll(const QList<T>& entities) {
  Completer<void> done;
  detail::upsertFrom(this, std::make_shared<const QList<T>>(entities), 0, done);
  return done.future();
}

}  // namespace vt
