#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/data/entity_codec.h"
#include "platform/data/entity_repository.h"
#include "platform/data/in_memory_table.h"

namespace vt {

// An entity table of the local backend. Entities are stored as they are; the
// codec only tells their identifier and company. Nothing here fails.
// `Interface` is the repository interface it implements: a feature whose
// repository has methods of its own derives from it with that interface.
template <class T, class Interface = EntityRepository<T>>
class LocalEntityRepository : public Interface {
 public:
  explicit LocalEntityRepository(std::shared_ptr<const EntityCodec<T>> codec, const QList<T>& initialRows = {})
      : codec_(std::move(codec)), table_(initialRows) {}

  // The company's entities in table order.
  Stream<QList<T>> watch(const QString& companyId) override {
    return table_.watch().map([codec = codec_, companyId](const QList<T>& rows) {
      QList<T> selected;
      for (const T& row : rows)
        if (codec->companyId(row) == companyId) selected.append(row);
      return selected;
    });
  }

  // An empty list of companies gives an empty list for every snapshot.
  Stream<QList<T>> watchMany(const QStringList& companyIds) override {
    const QSet<QString> wanted(companyIds.begin(), companyIds.end());
    return table_.watch().map([codec = codec_, wanted](const QList<T>& rows) {
      QList<T> selected;
      for (const T& row : rows)
        if (wanted.contains(codec->companyId(row))) selected.append(row);
      return selected;
    });
  }

  Future<void> upsert(const T& entity) override {
    const QString id = codec_->id(entity);
    table_.upsert([this, &id](const T& row) { return codec_->id(row) == id; }, entity);
    return Future<void>::value();
  }

  // One snapshot with every entity.
  Future<void> upsertAll(const QList<T>& entities) override {
    table_.upsertAll(entities, [this](const T& row) { return codec_->id(row); });
    return Future<void>::value();
  }

  Future<void> remove(const QString& id) override {
    table_.remove([this, &id](const T& row) { return codec_->id(row) == id; });
    return Future<void>::value();
  }

  void dispose() override { table_.dispose(); }

 protected:
  std::shared_ptr<const EntityCodec<T>> codec_;
  InMemoryTable<T> table_;
};

}  // namespace vt
