#pragma once

#include <QString>

#include "features/tax/domain/vat_rate.h"
#include "platform/l10n/app_l10n.h"

namespace vt {

// The rate as a window or a document of that language shows it: a
// percentage, or "No VAT" in its language. label(VatRate) is the form the
// books and files keep ("Pa TVSH"), the same in every language.
QString label(VatRate vatRate, AppLanguage language);
QString label(VatRate vatRate, const AppL10n& l10n);

}  // namespace vt
