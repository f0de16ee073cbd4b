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

QList<AtkBook> clientBooks(const QList<AtkBook>& books, const QString& companyId) {
  QList<AtkBook> own;
  for (const AtkBook& book : books)
    if (book.companyId == companyId) own.append(book);
  std::stable_sort(own.begin(), own.end(), [](const AtkBook& a, const AtkBook& b) {
    if (a.period != b.period) return a.period > b.period;
    return a.kind < b.kind;
  });
  return own;
}

int issuedInvoiceCount(const QList<Invoice>& invoices, const QString& companyId) {
  return static_cast<int>(std::count_if(invoices.begin(), invoices.end(), [&companyId](const Invoice& invoice) {
    return invoice.companyId == companyId && invoice.status != InvoiceStatus::draft;
  }));
}

}  // namespace vt
