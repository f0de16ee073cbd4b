#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "features/books/domain/atk_book.h"

namespace vt {

// The stored books a list shows: of `kind` (all kinds for none) whose
// company name or period, lower-cased, holds the trimmed lower-cased search
// (letters not folded), newest first; a book without a creation time last.
QList<AtkBook> listedBooks(const QList<AtkBook>& books, std::optional<BookKind> kind, const QString& search);

}  // namespace vt
