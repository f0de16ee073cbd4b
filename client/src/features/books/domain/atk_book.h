#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <variant>

namespace vt {

// Stored by name.
enum class BookKind { sales, purchases };

QString toName(BookKind kind);
std::optional<BookKind> bookKindFromName(const QString& name);

// One cell of a book's sheet: empty, a text or a number.
using BookCell = std::variant<std::monostate, QString, double>;
using BookRow = QList<BookCell>;

// A produced tax-office book of one company, kind and period. Its
// identifier is made of the three, so producing it again replaces it.
struct AtkBook {
  QString id{};
  QString companyId{};
  QString companyName{};
  BookKind kind = BookKind::sales;
  // A month (2025-03) or quarter (2025-T1) key.
  QString period{};
  // Every row of the sheet, its header rows included.
  QList<BookRow> rows{};
  int rowsCount = 0;
  double total = 0;
  // "registered" or "upload".
  QString source = QStringLiteral("registered");
  // Produced in the full layouts of a VAT-registered company.
  bool vat = true;
  std::optional<QDateTime> createdAt{};

  static QString idFor(const QString& companyId, BookKind kind, const QString& period);

  bool operator==(const AtkBook&) const = default;
};

// The name a stored book is downloaded under, without extension:
// "Libri-i-Shitjes" or "Libri-i-Blerjes", the company's name with every run
// of characters other than ASCII letters, digits and "_" made one "_", and
// the period, joined by "-".
QString bookFileName(const AtkBook& book);

}  // namespace vt
