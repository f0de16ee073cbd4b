/*
 * Turns a count into a phrase by choosing one of the given forms and replacing "%n" in it with the
 * grouped number.
 */
#include "platform/l10n/plural.h"

#include <cstdlib>

#include "platform/l10n/app_locale.h"

namespace vt {
namespace {

// Accepts a last digit within lowest to highest unless the last two digits lie within notBelow to
// notAbove. With 2, 4, 12, 14, a count of 22 passes, but 112 fails because its last two digits are
// 12. The sign is ignored.
bool endsIn(qint64 count, int lowest, int highest, int notBelow, int notAbove) {
  const long long magnitude = std::llabs(static_cast<long long>(count));
  const long long lastDigit = magnitude % 10;
  const long long lastTwo = magnitude % 100;
  return lastDigit >= lowest && lastDigit <= highest && (lastTwo < notBelow || lastTwo > notAbove);
}

const QString& formFor(const QString& localeName, qint64 count, const PluralForms& forms) {
  if (count == 0 && forms.zero) return *forms.zero;
  if (localeName != u"sr") return count == 1 ? forms.one : forms.other;
  if (endsIn(count, 1, 1, 11, 11)) return forms.one;
  if (forms.few && endsIn(count, 2, 4, 12, 14)) return *forms.few;
  return forms.other;
}

}  // namespace

QString plural(const QString& localeName, qint64 count, const PluralForms& forms) {
  // A copy, because replace() edits in place and formFor() returns a reference into the caller's
  // forms.
  QString text = formFor(localeName, count, forms);
  return text.replace(QStringLiteral("%n"), countText(localeName, count));
}

}  // namespace vt
