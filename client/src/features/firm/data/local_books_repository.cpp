/*
 * Serves books from memory: the lists overridden here pass the base class's streams through a step
 * that drops the rows, while `book` searches the stored table and returns the book whole.
 */
#include "features/firm/data/local_books_repository.h"

namespace vt {
namespace {

// Takes the list by value, so clearing changes a copy and the stored books keep their rows.
QList<AtkBook> withoutRows(QList<AtkBook> books) {
  for (AtkBook& book : books) book.rows.clear();
  return books;
}

}  // namespace

Stream<QList<AtkBook>> LocalBooksRepository::watch(const QString& companyId) {
  return LocalEntityRepository::watch(companyId).map(&withoutRows);
}

Stream<QList<AtkBook>> LocalBooksRepository::watchMany(const QStringList& companyIds) {
  return LocalEntityRepository::watchMany(companyIds).map(&withoutRows);
}

Future<std::optional<AtkBook>> LocalBooksRepository::book(const QString& id) {
  for (const AtkBook& stored : table_.rows())
    if (stored.id == id) return Future<std::optional<AtkBook>>::value(stored);
  return Future<std::optional<AtkBook>>::value(std::nullopt);
}

}  // namespace vt
