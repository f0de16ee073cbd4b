#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "features/companies/domain/business_unit.h"
#include "features/companies/domain/company_module.h"
#include "features/companies/domain/invoice_design.h"
#include "features/tax/domain/declaration_defaults.h"
#include "platform/data/json.h"

namespace vt {

// A company's tax regime. auto lets the legal form decide (see
// Company::regime); the presumptive regimes tax turnover at 3 % (trade) and
// 9 % (services).
enum class TaxRegime { auto_, real, presumptiveTrade, presumptiveServices };

QString toName(TaxRegime regime);
std::optional<TaxRegime> taxRegimeFromName(const QString& name);
// The text of the "tax_regime" column: "" for auto, else "real",
// "presumptive_trade" or "presumptive_services".
QString toStored(TaxRegime regime);
// Any text but the three stored names, and any other value, reads as auto.
TaxRegime taxRegimeFromStored(const Json& value);

struct CompanyChanges;

// One client company or business. The defaults are the values a row reads as
// when their column is missing. Every member has an initializer so that
// designated initializers may leave any of them out without a warning.
struct Company {
  QString id{};
  // The owning firm: the creating user's team, or the user himself.
  QString firmId{};
  QString name{};
  QString nui{};
  QString fiscalNumber{};
  QString vatNumber{};
  bool isVatRegistered = true;
  QString address{};
  QString city{};
  QString email{};
  QString phone{};
  QString bankName{};
  QString iban{};
  QString invoicePrefix{};
  // "SH.P.K.", "B.I.", "SH.A.", "O.P." or "OJQ".
  QString legalForm = QStringLiteral("SH.P.K.");
  int fiscalYearStartMonth = 1;
  // Read and carried along, never written.
  std::optional<QString> logoPath{};
  // Images in standard Base64.
  std::optional<QString> logoBase64{};
  InvoiceDesign invoiceDesign{};
  // The rent-a-car settings document as stored; an empty object stands for
  // the default settings.
  Json rentalSettings = Json::object();
  QString invoiceFooter{};
  std::optional<QString> stampBase64{};
  std::optional<QString> signatureBase64{};
  DeclarationDefaults declarationDefaults{};
  bool isArchived = false;
  // "" (general), "pharmacy", "weapons" or "rentacar".
  QString sector{};
  QString tradeName{};
  QString representative{};
  TaxRegime taxRegime = TaxRegime::auto_;
  QString fiscalizationCode{};
  bool allowNegativeStock = false;
  std::vector<BusinessUnit> units{};
  CompanyModuleSet modules{CompanyModule::accounting};

  // Reads one "companies" row; throws std::invalid_argument when "id",
  // "firm_id" or "name" is not a text or a column holds a value of the wrong
  // type.
  static Company fromRow(const Json& row);
  // The row of 32 columns; "logo_path" is never written.
  Json toRow() const;

  // id, firmId, fiscalYearStartMonth and logoPath cannot be changed.
  Company copyWith(const CompanyChanges& changes) const;

  // The regime in effect: for auto, presumptiveServices when the legal form is
  // exactly "B.I.", else real.
  TaxRegime regime() const;
  bool isPresumptive() const;
  // Files corporate income tax.
  bool filesCorporate() const;
  // 0.03 for presumptiveTrade, 0.09 for presumptiveServices.
  std::optional<double> presumptiveRate() const;

  bool isPharmacy() const;
  bool isWeapons() const;
  bool isRentACar() const;

  std::optional<QByteArray> logoBytes() const;
  std::optional<QByteArray> stampBytes() const;
  std::optional<QByteArray> signatureBytes() const;
  bool hasLogo() const;
  bool hasStamp() const;
  bool hasSignature() const;

  bool has(CompanyModule module) const;
  // True for the empty set, else whether any of the given modules is on.
  bool hasAny(const CompanyModuleSet& wanted) const;

  bool operator==(const Company&) const = default;
};

// Arguments of Company::copyWith; a value left out keeps the current one. A
// clear flag removes its image whatever image is given.
struct CompanyChanges {
  std::optional<QString> name{};
  std::optional<QString> nui{};
  std::optional<QString> fiscalNumber{};
  std::optional<QString> vatNumber{};
  std::optional<bool> isVatRegistered{};
  std::optional<QString> address{};
  std::optional<QString> city{};
  std::optional<QString> email{};
  std::optional<QString> phone{};
  std::optional<QString> bankName{};
  std::optional<QString> iban{};
  std::optional<QString> invoicePrefix{};
  std::optional<QString> legalForm{};
  std::optional<QString> logoBase64{};
  std::optional<InvoiceDesign> invoiceDesign{};
  std::optional<Json> rentalSettings{};
  std::optional<QString> invoiceFooter{};
  std::optional<QString> stampBase64{};
  std::optional<QString> signatureBase64{};
  std::optional<DeclarationDefaults> declarationDefaults{};
  std::optional<bool> isArchived{};
  std::optional<QString> sector{};
  std::optional<QString> tradeName{};
  std::optional<QString> representative{};
  std::optional<TaxRegime> taxRegime{};
  std::optional<QString> fiscalizationCode{};
  std::optional<bool> allowNegativeStock{};
  std::optional<std::vector<BusinessUnit>> units{};
  std::optional<CompanyModuleSet> modules{};
  bool clearLogo = false;
  bool clearStamp = false;
  bool clearSignature = false;
};

// The first letters, upper-cased, of the first two words of a name.
QString companyInitials(const QString& name);

}  // namespace vt
