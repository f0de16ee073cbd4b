#include "features/tax/domain/vat_rate.h"

#include "features/tax/tax_texts.h"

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

QString label(VatRate vatRate, AppLanguage language) {
  if (vatRate != VatRate::exempt) return label(vatRate);
  const InlineText& text = tax_texts::noVat;
  return QString::fromUtf8(language == AppLanguage::sr   ? text.sr
                           : language == AppLanguage::sq ? text.sq
                                                         : text.en);
}

QString label(VatRate vatRate, const AppL10n& l10n) { return label(vatRate, l10n.appLanguage()); }

}  // namespace vt
