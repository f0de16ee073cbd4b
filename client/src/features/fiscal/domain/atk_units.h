#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "features/fiscal/domain/atk_category.h"

namespace vt {

// A unit of measure of the tax office's list: its code, Albanian name and
// the lower-case words that mean it.
struct AtkUnit {
  QString code;
  QString name;
  QStringList aliases;
};

// The tax office's unit and item-category lists, and the unit code of a
// free unit word.
class AtkUnits {
 public:
  // The 31 units, in the list's order (which decides ties).
  static const QList<AtkUnit>& units();
  // The 53 categories, "TT" (others) first.
  static const QList<AtkCategory>& categories();
  // The unit code of a word such as "copë", "kg" or "kuti e madhe"; "CP"
  // when nothing matches. Codes are tried before aliases, then aliases and
  // names unit by unit, then the word's first piece.
  static QString codeFor(const QString& word);
  // The category whose code is `code` trimmed and upper-cased.
  static std::optional<AtkCategory> categoryByCode(const QString& code);
};

}  // namespace vt
