#pragma once

#include <QString>
#include <optional>
#include <vector>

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
// The text printed on documents and in lists, the same in every language.
QString label(VatRate vatRate);

}  // namespace vt
