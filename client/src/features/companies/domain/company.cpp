#include "features/companies/domain/company.h"

#include <stdexcept>
#include <string>

namespace vt {

namespace {

const Json* column(const Json& row, const char* key) {
  auto it = row.find(key);
  if (it == row.end() || it->is_null()) return nullptr;
  return &*it;
}

[[noreturn]] void wrongType(const char* key, const char* expected, const Json& value) {
  throw std::invalid_argument(std::string("companies.") + key + ": expected " + expected + ", got " + value.dump());
}

QString requiredText(const Json& row, const char* key) {
  const Json* value = column(row, key);
  if (value == nullptr) throw std::invalid_argument(std::string("companies.") + key + " is missing");
  if (!value->is_string()) wrongType(key, "a text", *value);
  return QString::fromStdString(value->get<std::string>());
}

std::optional<QString> optionalText(const Json& row, const char* key) {
  const Json* value = column(row, key);
  if (value == nullptr) return std::nullopt;
  if (!value->is_string()) wrongType(key, "a text", *value);
  return QString::fromStdString(value->get<std::string>());
}

QString text(const Json& row, const char* key, const QString& fallback = {}) {
  return optionalText(row, key).value_or(fallback);
}

bool flag(const Json& row, const char* key, bool fallback) {
  const Json* value = column(row, key);
  if (value == nullptr) return fallback;
  if (!value->is_boolean()) wrongType(key, "a boolean", *value);
  return value->get<bool>();
}

int wholeNumber(const Json& row, const char* key, int fallback) {
  const Json* value = column(row, key);
  if (value == nullptr) return fallback;
  if (!value->is_number_integer()) wrongType(key, "a whole number", *value);
  return value->get<int>();
}

Json textOrNull(const std::optional<QString>& value) {
  return value ? Json(value->toStdString()) : Json(nullptr);
}

std::optional<QByteArray> decoded(const std::optional<QString>& base64) {
  if (!base64 || base64->isEmpty()) return std::nullopt;
  return QByteArray::fromBase64(base64->toLatin1());
}

bool present(const std::optional<QString>& text) { return text && !text->isEmpty(); }

}  // namespace

QString toName(TaxRegime regime) {
  switch (regime) {
    case TaxRegime::auto_:
      return QStringLiteral("auto");
    case TaxRegime::real:
      return QStringLiteral("real");
    case TaxRegime::presumptiveTrade:
      return QStringLiteral("presumptiveTrade");
    case TaxRegime::presumptiveServices:
      return QStringLiteral("presumptiveServices");
  }
  return {};
}

std::optional<TaxRegime> taxRegimeFromName(const QString& name) {
  for (TaxRegime regime :
       {TaxRegime::auto_, TaxRegime::real, TaxRegime::presumptiveTrade, TaxRegime::presumptiveServices}) {
    if (toName(regime) == name) return regime;
  }
  return std::nullopt;
}

QString toStored(TaxRegime regime) {
  switch (regime) {
    case TaxRegime::auto_:
      return {};
    case TaxRegime::real:
      return QStringLiteral("real");
    case TaxRegime::presumptiveTrade:
      return QStringLiteral("presumptive_trade");
    case TaxRegime::presumptiveServices:
      return QStringLiteral("presumptive_services");
  }
  return {};
}

TaxRegime taxRegimeFromStored(const Json& value) {
  if (!value.is_string()) return TaxRegime::auto_;
  const QString stored = QString::fromStdString(value.get<std::string>());
  for (TaxRegime regime : {TaxRegime::real, TaxRegime::presumptiveTrade, TaxRegime::presumptiveServices}) {
    if (toStored(regime) == stored) return regime;
  }
  return TaxRegime::auto_;
}

Company Company::fromRow(const Json& row) {
  if (!row.is_object()) throw std::invalid_argument("a companies row must be an object, got " + row.dump());
  const Json missing;
  auto valueOf = [&](const char* key) -> const Json& {
    const Json* value = column(row, key);
    return value != nullptr ? *value : missing;
  };
  return Company{
      .id = requiredText(row, "id"),
      .firmId = requiredText(row, "firm_id"),
      .name = requiredText(row, "name"),
      .nui = text(row, "nui"),
      .fiscalNumber = text(row, "fiscal_number"),
      .vatNumber = text(row, "vat_number"),
      .isVatRegistered = flag(row, "is_vat_registered", true),
      .address = text(row, "address"),
      .city = text(row, "city"),
      .email = text(row, "email"),
      .phone = text(row, "phone"),
      .bankName = text(row, "bank_name"),
      .iban = text(row, "iban"),
      .invoicePrefix = text(row, "invoice_prefix"),
      .legalForm = text(row, "legal_form", QStringLiteral("SH.P.K.")),
      .fiscalYearStartMonth = wholeNumber(row, "fiscal_year_start_month", 1),
      .logoPath = optionalText(row, "logo_path"),
      .logoBase64 = optionalText(row, "logo_base64"),
      .invoiceDesign = InvoiceDesign::fromJson(valueOf("invoice_design")),
      .rentalSettings = valueOf("rental_settings").is_object() ? valueOf("rental_settings") : Json::object(),
      .invoiceFooter = text(row, "invoice_footer"),
      .stampBase64 = optionalText(row, "stamp_base64"),
      .signatureBase64 = optionalText(row, "signature_base64"),
      .declarationDefaults = DeclarationDefaults::fromJson(valueOf("declaration_defaults")),
      .isArchived = flag(row, "is_archived", false),
      .sector = text(row, "sector"),
      .tradeName = text(row, "trade_name"),
      .representative = text(row, "representative"),
      .taxRegime = taxRegimeFromStored(valueOf("tax_regime")),
      .fiscalizationCode = text(row, "fiscalization_code"),
      .allowNegativeStock = flag(row, "allow_negative_stock", false),
      .units = BusinessUnit::listFrom(valueOf("units")),
      .modules = CompanyModuleSet::parseAll(valueOf("modules")),
  };
}

Json Company::toRow() const {
  return Json{
      {"id", id.toStdString()},
      {"firm_id", firmId.toStdString()},
      {"name", name.toStdString()},
      {"nui", nui.toStdString()},
      {"fiscal_number", fiscalNumber.toStdString()},
      {"vat_number", vatNumber.toStdString()},
      {"is_vat_registered", isVatRegistered},
      {"address", address.toStdString()},
      {"city", city.toStdString()},
      {"email", email.toStdString()},
      {"phone", phone.toStdString()},
      {"bank_name", bankName.toStdString()},
      {"iban", iban.toStdString()},
      {"invoice_prefix", invoicePrefix.toStdString()},
      {"legal_form", legalForm.toStdString()},
      {"fiscal_year_start_month", fiscalYearStartMonth},
      {"logo_base64", textOrNull(logoBase64)},
      {"invoice_design", invoiceDesign.toJson()},
      {"rental_settings", rentalSettings.is_object() ? rentalSettings : Json::object()},
      {"invoice_footer", invoiceFooter.toStdString()},
      {"stamp_base64", textOrNull(stampBase64)},
      {"declaration_defaults", declarationDefaults.toJson()},
      {"signature_base64", textOrNull(signatureBase64)},
      {"is_archived", isArchived},
      {"sector", sector.toStdString()},
      {"trade_name", tradeName.toStdString()},
      {"representative", representative.toStdString()},
      {"tax_regime", toStored(taxRegime).toStdString()},
      {"fiscalization_code", fiscalizationCode.toStdString()},
      {"allow_negative_stock", allowNegativeStock},
      {"units", BusinessUnit::listTo(units)},
      {"modules", modules.toJson()},
  };
}

Company Company::copyWith(const CompanyChanges& changes) const {
  Company copy = *this;
  auto take = [](auto& field, const auto& change) {
    if (change) field = *change;
  };
  take(copy.name, changes.name);
  take(copy.nui, changes.nui);
  take(copy.fiscalNumber, changes.fiscalNumber);
  take(copy.vatNumber, changes.vatNumber);
  take(copy.isVatRegistered, changes.isVatRegistered);
  take(copy.address, changes.address);
  take(copy.city, changes.city);
  take(copy.email, changes.email);
  take(copy.phone, changes.phone);
  take(copy.bankName, changes.bankName);
  take(copy.iban, changes.iban);
  take(copy.invoicePrefix, changes.invoicePrefix);
  take(copy.legalForm, changes.legalForm);
  take(copy.logoBase64, changes.logoBase64);
  take(copy.invoiceDesign, changes.invoiceDesign);
  take(copy.rentalSettings, changes.rentalSettings);
  take(copy.invoiceFooter, changes.invoiceFooter);
  take(copy.stampBase64, changes.stampBase64);
  take(copy.signatureBase64, changes.signatureBase64);
  take(copy.declarationDefaults, changes.declarationDefaults);
  take(copy.isArchived, changes.isArchived);
  take(copy.sector, changes.sector);
  take(copy.tradeName, changes.tradeName);
  take(copy.representative, changes.representative);
  take(copy.taxRegime, changes.taxRegime);
  take(copy.fiscalizationCode, changes.fiscalizationCode);
  take(copy.allowNegativeStock, changes.allowNegativeStock);
  take(copy.units, changes.units);
  take(copy.modules, changes.modules);
  if (changes.clearLogo) copy.logoBase64.reset();
  if (changes.clearStamp) copy.stampBase64.reset();
  if (changes.clearSignature) copy.signatureBase64.reset();
  return copy;
}

TaxRegime Company::regime() const {
  if (taxRegime != TaxRegime::auto_) return taxRegime;
  return legalForm == QLatin1String("B.I.") ? TaxRegime::presumptiveServices : TaxRegime::real;
}

bool Company::isPresumptive() const { return regime() != TaxRegime::real; }

bool Company::filesCorporate() const { return regime() == TaxRegime::real; }

std::optional<double> Company::presumptiveRate() const {
  switch (regime()) {
    case TaxRegime::presumptiveTrade:
      return 0.03;
    case TaxRegime::presumptiveServices:
      return 0.09;
    case TaxRegime::auto_:
    case TaxRegime::real:
      break;
  }
  return std::nullopt;
}

bool Company::isPharmacy() const { return sector == QLatin1String("pharmacy"); }
bool Company::isWeapons() const { return sector == QLatin1String("weapons"); }
bool Company::isRentACar() const { return sector == QLatin1String("rentacar"); }

std::optional<QByteArray> Company::logoBytes() const { return decoded(logoBase64); }
std::optional<QByteArray> Company::stampBytes() const { return decoded(stampBase64); }
std::optional<QByteArray> Company::signatureBytes() const { return decoded(signatureBase64); }
bool Company::hasLogo() const { return present(logoBase64); }
bool Company::hasStamp() const { return present(stampBase64); }
bool Company::hasSignature() const { return present(signatureBase64); }

bool Company::has(CompanyModule module) const { return modules.contains(module); }

bool Company::hasAny(const CompanyModuleSet& wanted) const {
  if (wanted.isEmpty()) return true;
  for (CompanyModule module : wanted) {
    if (modules.contains(module)) return true;
  }
  return false;
}

}  // namespace vt
