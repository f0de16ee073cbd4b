#include "features/books/domain/book_list.h"

#include <algorithm>

namespace vt {

QList<AtkBook> listedBooks(const QList<AtkBook>& books, std::optional<BookKind> kind, const QString& search) {
  const QString query = search.trimmed().toLower();
  QList<AtkBook> shown;
  for (const AtkBook& book : books) {
    if (kind && book.kind != *kind) continue;
    if (!query.isEmpty() && !book.companyName.toLower().contains(query) && !book.period.toLower().contains(query)) {
      continue;
    }
    shown.append(book);
  }
  std::stable_sort(shown.begin(), shown.end(), [](const AtkBook& a, const AtkBook& b) {
    if (!a.createdAt || !b.createdAt) return a.createdAt.has_value() && !b.createdAt.has_value();
    return *a.createdAt > *b.createdAt;
  });
  return shown;
}

}  // namespace vt
