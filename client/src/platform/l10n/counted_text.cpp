/*
 * Resolves both wordings in the current language, then leaves the choice of form and the number to
 * plural().
 */
#include "platform/l10n/counted_text.h"

#include "platform/l10n/plural.h"

namespace vt {

QString CountedText::of(const AppL10n& l10n, qint64 count) const {
  PluralForms forms{.one = one.in(l10n), .other = other.in(l10n)};
  // Left unset, few sends a Serbian count such as 3 to the other form.
  if (srFew && l10n.appLanguage() == AppLanguage::sr) forms.few = QString::fromUtf8(srFew);
  return plural(l10n.localeName(), count, forms);
}

}  // namespace vt
