/*
 * Maps a company to and from its database row, applies edits, and answers questions about its tax
 * regime, sector, images and modules. A row comes in through fromRow, copyWith makes an edited
 * value without touching the original, and toRow gives the row to store. The chosen regime and the
 * regime in effect are separate: the field may hold auto, and regime() resolves it at each call,
 * so the tax questions built on it follow a changed legal form. Images stay Base64 text in the
 * struct and are decoded when asked for.
 */
#include "features/companies/domain/company.h"

#include <QRegularExpression>

#include "platform/data/row_reader.h"

#include <stdexcept>
#include <string>

namespace vt {

namespace {









// An absent text and an empty one both give no bytes. The decoding is repeated at each call, so
// keep the result where it is needed often. By default fromBase64 skips characters outside its
// alphabet, so damaged text gives other bytes, not an error.
std::optional<QByteArray> decoded(const std::optional<QString>& base64) {
  if (!base64 || base64->isEmpty()) return std::nullopt;
  return QByteArray::fromBase64(base64->toLatin1());
}

// Must stay the same test as the one in decoded: that way hasLogo is true exactly when logoBytes
// returns a value, without decoding the image. The stamp and the signature work alike.
bool present(const std::optional<QString>& text) { return text && !text->isEmpty(); }

}  // namespace

// These names are not the stored ones: presumptiveTrade is "presumptiveTrade" here but
// "presumptive_trade" in toStored, and auto_ is "auto" here but empty there. Text from one must
// not be read with the other's counterpart.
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
  // The switch has no default, so a compiler can warn when a new regime is not handled; this line
  // answers for a value outside the enumeration.
  return {};
}

// Reverses toName by trying each regime, so the spellings live in one place. A new regime has to
// be added to this list as well, or its name is not recognised. The comparison is case-sensitive.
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
  // auto_ is left out because the last line yields it anyway, for the empty text as for an unknown
  // one. "presumptiveTrade", the toName spelling, matches nothing here and so reads as auto.
  for (TaxRegime regime : {TaxRegime::real, TaxRegime::presumptiveTrade, TaxRegime::presumptiveServices}) {
    if (toStored(regime) == stored) return regime;
  }
  return TaxRegime::auto_;
}

Company Company::fromRow(const Json& row) {
  const RowReader read(row, "companies");
  // Designated initializers must follow the order in which the struct declares its members, so a
  // new column belongs at its member's place. Rental settings that are not an object become {},
  // and toRow applies the same rule on the way out.
  return Company{
      .id = read.requiredText("id"),
      .firmId = read.requiredText("firm_id"),
      .name = read.requiredText("name"),
      .nui = read.optionalText("nui").value_or(QString()),
      .fiscalNumber = read.optionalText("fiscal_number").value_or(QString()),
      .vatNumber = read.optionalText("vat_number").value_or(QString()),
      .isVatRegistered = read.flag("is_vat_registered", true),
      .address = read.optionalText("address").value_or(QString()),
      .city = read.optionalText("city").value_or(QString()),
      .email = read.optionalText("email").value_or(QString()),
      .phone = read.optionalText("phone").value_or(QString()),
      .bankName = read.optionalText("bank_name").value_or(QString()),
      .iban = read.optionalText("iban").value_or(QString()),
      .invoicePrefix = read.optionalText("invoice_prefix").value_or(QString()),
      .legalForm = read.optionalText("legal_form").value_or(QStringLiteral("SH.P.K.")),
      .fiscalYearStartMonth = read.wholeNumber("fiscal_year_start_month", 1),
      .logoPath = read.optionalText("logo_path"),
      .logoBase64 = read.optionalText("logo_base64"),
      .invoiceDesign = InvoiceDesign::fromJson(read.column("invoice_design")),
      .rentalSettings = read.column("rental_settings").is_object() ? read.column("rental_settings") : Json::object(),
      .invoiceFooter = read.optionalText("invoice_footer").value_or(QString()),
      .stampBase64 = read.optionalText("stamp_base64"),
      .signatureBase64 = read.optionalText("signature_base64"),
      .declarationDefaults = DeclarationDefaults::fromJson(read.column("declaration_defaults")),
      .isArchived = read.flag("is_archived", false),
      .sector = read.optionalText("sector").value_or(QString()),
      .tradeName = read.optionalText("trade_name").value_or(QString()),
      .representative = read.optionalText("representative").value_or(QString()),
      .taxRegime = taxRegimeFromStored(read.column("tax_regime")),
      .fiscalizationCode = read.optionalText("fiscalization_code").value_or(QString()),
      .allowNegativeStock = read.flag("allow_negative_stock", false),
      .units = BusinessUnit::listFrom(read.column("units")),
      .modules = CompanyModuleSet::parseAll(read.column("modules")),
  };
}

// Gives the whole company, not just what changed, so the result carries along the values of the
// last read. An absent image still gets its key, by way of textOrNull, instead of being left out.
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
  // Starting from a full copy carries over the members that CompanyChanges does not offer.
  Company copy = *this;
  // Assigns when the change holds a value. An empty text or false is a value, so it overwrites;
  // that is how a field is blanked. A field added to CompanyChanges has no effect until it gets
  // its own line below.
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
  // The flags exist because a missing image in the changes means "keep" and cannot mean "remove".
  // They come after the assignments so that they win: a new logo given together with clearLogo
  // still ends as no logo.
  if (changes.clearLogo) copy.logoBase64.reset();
  if (changes.clearStamp) copy.stampBase64.reset();
  if (changes.clearSignature) copy.signatureBase64.reset();
  return copy;
}

TaxRegime Company::regime() const {
  // An explicit choice beats the legal form: a "B.I." set to real stays real. Since auto_ is
  // resolved below, it is never returned.
  if (taxRegime != TaxRegime::auto_) return taxRegime;
  return legalForm == QLatin1String("B.I.") ? TaxRegime::presumptiveServices : TaxRegime::real;
}

// Because regime() does not return auto_, this is the exact opposite of filesCorporate.
bool Company::isPresumptive() const { return regime() != TaxRegime::real; }

bool Company::filesCorporate() const { return regime() == TaxRegime::real; }

std::optional<double> Company::presumptiveRate() const {
  // The rate is a fraction, not a percentage: a turnover of 10,000 gives 300 at 0.03 and 900 at
  // 0.09. An auto company with the legal form "B.I." arrives here as presumptiveServices and gets
  // 0.09.
  switch (regime()) {
    case TaxRegime::presumptiveTrade:
      return 0.03;
    case TaxRegime::presumptiveServices:
      return 0.09;
    // regime() does not yield auto_; it is listed so that the switch names each regime.
    case TaxRegime::auto_:
    case TaxRegime::real:
      break;
  }
  return std::nullopt;
}

// The sector is one text compared exactly, so at most one of these three tests is true, and none
// for a general company.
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
  // Without this line the loop would not run for an empty set, and the answer would be false.
  if (wanted.isEmpty()) return true;
  for (CompanyModule module : wanted) {
    if (modules.contains(module)) return true;
  }
  return false;
}

QString companyInitials(const QString& name) {
  // Skipping empty parts keeps spaces at either end from counting as words; a name of spaces alone
  // gives "".
  const QStringList words = name.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  QString initials;
  // "agro  trade group" gives "AT": the double space separates once and the third word is ignored.
  // A single word gives one letter.
  for (qsizetype i = 0; i < words.size() && i < 2; ++i) initials += words[i].left(1).toUpper();
  return initials;
}

}  // namespace vt
