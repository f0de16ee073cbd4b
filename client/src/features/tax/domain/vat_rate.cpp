/*
 * Maps each VAT rate to its stored name, its fraction and its printed label, and finds a rate
 * again by comparing a name with the names of the listed rates.
 */
#include "features/tax/domain/vat_rate.h"

namespace vt {

const std::vector<VatRate>& allVatRates() {
  static const std::vector<VatRate> rates{VatRate::standard, VatRate::reduced, VatRate::zero, VatRate::exempt};
  return rates;
}

QString toName(VatRate vatRate) {
  switch (vatRate) {
    case VatRate::standard:
      return QStringLiteral("standard");
    case VatRate::reduced:
      return QStringLiteral("reduced");
    case VatRate::zero:
      return QStringLiteral("zero");
    case VatRate::exempt:
      return QStringLiteral("exempt");
  }
  return {};
}

std::optional<VatRate> vatRateFromName(const QString& name) {
  for (VatRate vatRate : allVatRates()) {
    // The match is exact: "reduced" gives a rate, "Reduced" or an empty name gives none.
    if (toName(vatRate) == name) return vatRate;
  }
  return std::nullopt;
}

double rate(VatRate vatRate) {
  switch (vatRate) {
    case VatRate::standard:
      return 0.18;
    case VatRate::reduced:
      return 0.08;
    // Both give 0.0, so the rate cannot be told from its fraction; keep the VatRate itself.
    case VatRate::zero:
    case VatRate::exempt:
      return 0.0;
  }
  return 0.0;
}

QString label(VatRate vatRate) {
  switch (vatRate) {
    case VatRate::standard:
      return QStringLiteral("18 %");
    case VatRate::reduced:
      return QStringLiteral("8 %");
    case VatRate::zero:
      return QStringLiteral("0 %");
    case VatRate::exempt:
      return QStringLiteral("Pa TVSH");
  }
  return {};
}

}  // namespace vt
