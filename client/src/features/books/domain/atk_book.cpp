#include "features/books/domain/atk_book.h"

namespace vt {

QString toName(BookKind kind) {
  return kind == BookKind::purchases ? QStringLiteral("purchases") : QStringLiteral("sales");
}

std::optional<BookKind> bookKindFromName(const QString& name) {
  for (BookKind kind : {BookKind::sales, BookKind::purchases})
    if (toName(kind) == name) return kind;
  return std::nullopt;
}

QString AtkBook::idFor(const QString& companyId, BookKind kind, const QString& period) {
  return companyId + QLatin1Char(':') + toName(kind) + QLatin1Char(':') + period;
}

}  // namespace vt
