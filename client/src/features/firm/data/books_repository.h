#pragma once

#include <QString>
#include <optional>

#include "features/books/domain/atk_book.h"
#include "platform/async/future.h"
#include "platform/data/entity_repository.h"

namespace vt {

// The office's stored tax-office books. A book's rows are its bulk, so the
// lists (watch, watchMany, watchRowList) give every book without them, its
// rowsCount and total still set; `book` reads one book whole, for a
// download.
class BooksRepository : public EntityRepository<AtkBook> {
 public:
  // The book stored under `id` with its rows; nullopt when none is stored
  // there or the caller may not see it. Fails when the read fails.
  virtual Future<std::optional<AtkBook>> book(const QString& id) = 0;
};

}  // namespace vt
