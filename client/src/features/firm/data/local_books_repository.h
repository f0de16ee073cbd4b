#pragma once

#include "features/firm/data/books_repository.h"
#include "platform/data/local_entity_repository.h"

namespace vt {

// The books of the local backend, kept whole in memory; the lists hand
// them out without their rows, as the hosted lists do.
class LocalBooksRepository : public LocalEntityRepository<AtkBook, BooksRepository> {
 public:
  using LocalEntityRepository::LocalEntityRepository;

  Stream<QList<AtkBook>> watch(const QString& companyId) override;
  Stream<QList<AtkBook>> watchMany(const QStringList& companyIds) override;
  Future<std::optional<AtkBook>> book(const QString& id) override;
};

}  // namespace vt
