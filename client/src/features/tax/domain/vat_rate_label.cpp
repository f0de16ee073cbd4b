/*
 * Picks a text by language for the exempt rate alone and leaves percentages to the one-argument
 * label; a language other than sr and sq gets the English text.
 */
#include "features/tax/domain/vat_rate_label.h"

#include "features/tax/tax_texts.h"

namespace vt {

QString label(VatRate vatRate, AppLanguage language) {
  if (vatRate != VatRate::exempt) return label(vatRate);
  const InlineText& text = tax_texts::noVat;
  return QString::fromUtf8(language == AppLanguage::sr   ? text.sr
                           : language == AppLanguage::sq ? text.sq
                                                         : text.en);
}

QString label(VatRate vatRate, const AppL10n& l10n) { return label(vatRate, l10n.appLanguage()); }

}  // namespace vt
