#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "platform/l10n/app_l10n.h"

namespace vt {

// The VAT rates a line can carry; stored by name. zero and exempt both charge
// nothing but are different supplies and are kept apart in the books.
enum class VatRate { standard, reduced, zero, exempt };

// Every rate in declaration order.
const std::vector<VatRate>& allVatRates();

QString toName(VatRate vatRate);
std::optional<VatRate> vatRateFromName(const QString& name);

// The fraction applied to a net amount.
double rate(VatRate vatRate);
// The rate as the books and files keep it ("18 %", "Pa TVSH"), the same in
// every language.
QString label(VatRate vatRate);
// The rate as a window or a document of that language shows it: a
// percentage, or "No VAT" in its language.
QString label(VatRate vatRate, AppLanguage language);
QString label(VatRate vatRate, const AppL10n& l10n);

}  // namespace vt
