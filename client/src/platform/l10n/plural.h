#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace vt {

// The versions of a counted text. "%n" in a form stands for the count.
struct PluralForms {
  QString one;
  QString other;
  std::optional<QString> zero = std::nullopt;
  std::optional<QString> few = std::nullopt;  // Serbian only
};

// Picks the form for count by the plural rule of the locale ("en", "sq" or
// "sr") and writes the count into it with the locale's digit grouping
// ("199,000" in English):
// 0 takes the zero form when there is one; in English and Albanian exactly 1
// takes the one form; in Serbian every count ending in 1 but not in 11 does
// (1, 21, 101), and a count ending in 2, 3 or 4 but not in 12, 13 or 14
// takes the few form when there is one; every other count takes the other
// form.
QString plural(const QString& localeName, qint64 count, const PluralForms& forms);

}  // namespace vt
