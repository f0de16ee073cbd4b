#pragma once

#include <memory>

#include "features/firm/data/books_repository.h"
#include "platform/data/supabase_entity_repository.h"

namespace vt {

// The books of the hosted backend over "atk_books". The live lists select
// every column but "rows" and read changed rows without it; `book` is one
// read by id, which the table's row rules limit to the caller's companies.
class SupabaseBooksRepository : public SupabaseEntityRepository<AtkBook, BooksRepository> {
 public:
  SupabaseBooksRepository(std::shared_ptr<HostedData> client, std::shared_ptr<const EntityCodec<AtkBook>> codec,
                          StreamController<RefreshEvent> changes);

  Stream<QList<AtkBook>> watchMany(const QStringList& companyIds) override;
  Stream<RowList<AtkBook>> watchRowList(const QString& companyId) override;
  Future<std::optional<AtkBook>> book(const QString& id) override;

 private:
  Stream<RowList<AtkBook>> listed(RestQuery query, LiveRowsOptions options);

  std::shared_ptr<const EntityCodec<AtkBook>> listCodec_;
};

}  // namespace vt
