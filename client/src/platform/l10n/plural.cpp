#include "platform/l10n/plural.h"

#include <cstdlib>

namespace vt {
namespace {

bool isSerbianFew(int count) {
  const long long magnitude = std::llabs(static_cast<long long>(count));
  const long long lastDigit = magnitude % 10;
  const long long lastTwo = magnitude % 100;
  return lastDigit >= 2 && lastDigit <= 4 && (lastTwo < 12 || lastTwo > 14);
}

const QString& formFor(const QString& localeName, int count, const PluralForms& forms) {
  if (count == 0 && forms.zero) return *forms.zero;
  if (count == 1) return forms.one;
  if (localeName == u"sr" && forms.few && isSerbianFew(count)) return *forms.few;
  return forms.other;
}

}  // namespace

QString plural(const QString& localeName, int count, const PluralForms& forms) {
  QString text = formFor(localeName, count, forms);
  return text.replace(QStringLiteral("%n"), QString::number(count));
}

}  // namespace vt
