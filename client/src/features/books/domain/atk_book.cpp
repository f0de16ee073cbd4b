#include "features/books/domain/atk_book.h"

#include <QRegularExpression>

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

QString bookFileName(const AtkBook& book) {
  static const QRegularExpression others(QStringLiteral("[^A-Za-z0-9_]+"));
  QString name = book.companyName;
  name.replace(others, QStringLiteral("_"));
  const QString kind = book.kind == BookKind::sales ? QStringLiteral("Libri-i-Shitjes") : QStringLiteral("Libri-i-Blerjes");
  return kind + QLatin1Char('-') + name + QLatin1Char('-') + book.period;
}

}  // namespace vt
