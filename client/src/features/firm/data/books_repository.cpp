/*
 * Defines the provider of the office's books and names a local and a hosted repository class,
 * since `book` and lists without rows go beyond the plain entity interface.
 */
#include "features/firm/data/firm_repository.h"

#include "features/firm/data/firm_codecs.h"
#include "features/firm/data/local_books_repository.h"
#include "features/firm/data/supabase_books_repository.h"
#include "platform/data/entity_repository_provider.h"

namespace vt {

const Provider<std::shared_ptr<BooksRepository>> booksRepositoryProvider =
    entityRepositoryProvider<AtkBook, AtkBookCodec, BooksRepository, LocalBooksRepository, SupabaseBooksRepository>(
        "booksRepositoryProvider");

}  // namespace vt
