#pragma once

#include <memory>

#include "features/books/domain/atk_book.h"
#include "features/declarations/domain/declaration.h"
#include "features/firm/data/books_repository.h"
#include "features/firm/domain/period_closing.h"
#include "platform/data/entity_repository.h"
#include "platform/state/provider.h"

namespace vt {

// The office's declarations, tax-office books and month-end closings:
// hosted over "declarations", "atk_books" and "period_closings", or in
// memory on the local backend, where they start empty. Kept alive. The
// books' lists come without the books' rows (see BooksRepository).
extern const Provider<std::shared_ptr<EntityRepository<Declaration>>> declarationsRepositoryProvider;
extern const Provider<std::shared_ptr<BooksRepository>> booksRepositoryProvider;
extern const Provider<std::shared_ptr<EntityRepository<PeriodClosing>>> closingsRepositoryProvider;

}  // namespace vt
