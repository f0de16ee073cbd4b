/*
 * Checks the value type that carries a business between a stored JSON row and the program: reading
 * a row, writing it back, copying it with changes, and the answers derived from its fields. Many
 * tests start from a row with nothing but the identity and add the columns they examine, so the
 * result shows how the reader treats those columns. A richly filled company serves the round trip,
 * the copying and the image tests, where a dropped field has to show as a difference. Most rules
 * with several variants run as a table through one loop that prints the failing case.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "features/companies/domain/company.h"

namespace vt {

namespace {

// These three keys are what a readable row cannot do without; a column a test does not add reads
// as its default.
Json minimalRow() { return Json{{"id", "c-1"}, {"firm_id", "f-1"}, {"name", "Alfa SH.P.K."}}; }

// The logo path stays unset because toRow does not write it, so a value here would be lost in the
// round trip and the comparison would fail.
Company fullCompany() {
  // The stamp is an empty string and the signature is nullopt. These are different values that
  // must both survive a round trip, yet both count as having no image.
  Company company{
      .id = "c-1",
      .firmId = "f-1",
      .name = "Alfa",
      .nui = "810000001",
      .fiscalNumber = "600000001",
      .vatNumber = "330000001",
      .isVatRegistered = false,
      .address = "Rr. Nëna Terezë 1",
      .city = "Prishtinë",
      .email = "info@alfa.test",
      .phone = "+383 44 000 000",
      .bankName = "Banka",
      .iban = "XK051212012345678906",
      .invoicePrefix = "ALF-",
      .legalForm = "B.I.",
      .fiscalYearStartMonth = 1,
      .logoPath = std::nullopt,
      .logoBase64 = "aGVsbG8=",
      .invoiceDesign = InvoiceDesign{}.copyWith({.layout = "band", .accent = 0xFF000000u}),
      .rentalSettings = Json{{"locations", Json::array({"Aeroporti"})}, {"km_per_day", 300}},
      .invoiceFooter = "Faleminderit",
      .stampBase64 = "",
      .signatureBase64 = std::nullopt,
      .declarationDefaults = DeclarationDefaults{.zero = true, .wrZero = true},
      .isArchived = true,
      .sector = "rentacar",
      .tradeName = "Alfa Rent",
      .representative = "Arben",
      .taxRegime = TaxRegime::presumptiveTrade,
      .fiscalizationCode = "FC-1",
      .allowNegativeStock = true,
      .units = {BusinessUnit{.name = "Dyqani", .activities = {"retail"}}},
      .modules = {CompanyModule::rent, CompanyModule::accounting},
  };
  return company;
}

}  // namespace

TEST(Company, RowRoundTripKeepsEveryWrittenField) {
  const Company company = fullCompany();
  // Equality covers the whole company, so a column that the writer omits or the reader ignores
  // shows up as soon as its value here differs from the default.
  EXPECT_EQ(Company::fromRow(company.toRow()), company);
}

TEST(Company, RowHasTheThirtyTwoColumnsInOrderAndNeverTheLogoPath) {
  // The row carries a logo path and the reader accepts it, so its absence from the written keys
  // shows that the writer leaves it out.
  Json row = minimalRow();
  row["logo_path"] = "logos/c-1.png";
  const Company company = Company::fromRow(row);
  EXPECT_EQ(company.logoPath, QStringLiteral("logos/c-1.png"));

  const Json written = company.toRow();
  std::vector<std::string> keys;
  for (auto it = written.begin(); it != written.end(); ++it) keys.push_back(it.key());
  // The comparison covers order as well as names, so it relies on Json keeping keys as they were
  // inserted. Sorted keys would put "address" first instead of "id".
  const std::vector<std::string> expected{
      "id",           "firm_id",        "name",           "nui",
      "fiscal_number", "vat_number",    "is_vat_registered", "address",
      "city",         "email",          "phone",          "bank_name",
      "iban",         "invoice_prefix", "legal_form",     "fiscal_year_start_month",
      "logo_base64",  "invoice_design", "rental_settings", "invoice_footer",
      "stamp_base64", "declaration_defaults", "signature_base64", "is_archived",
      "sector",       "trade_name",     "representative", "tax_regime",
      "fiscalization_code", "allow_negative_stock", "units", "modules",
  };
  EXPECT_EQ(keys, expected);
  // Values that were never set are still written: an absent image as null, the automatic regime as
  // an empty string, no units as an empty array. A row of four keys therefore comes back with all
  // thirty-two columns.
  EXPECT_TRUE(written["logo_base64"].is_null());
  EXPECT_EQ(written["tax_regime"], "");
  EXPECT_EQ(written["modules"], Json::array({"accounting"}));
  EXPECT_EQ(written["units"], Json::array());
  EXPECT_TRUE(written["invoice_design"].is_object());
  EXPECT_TRUE(written["declaration_defaults"].is_object());
}

TEST(Company, MissingAndNullColumnsReadAsTheirDefaults) {
  // Sets each column except the three of identity to null, so that a null column and a missing one
  // can be held against the same expectation.
  Json nulls = minimalRow();
  for (const char* key :
       {"nui", "fiscal_number", "vat_number", "is_vat_registered", "address", "city", "email", "phone", "bank_name",
        "iban", "invoice_prefix", "legal_form", "fiscal_year_start_month", "logo_path", "logo_base64",
        "invoice_design", "rental_settings", "invoice_footer", "stamp_base64", "declaration_defaults",
        "signature_base64", "is_archived", "sector", "trade_name", "representative", "tax_regime",
        "fiscalization_code", "allow_negative_stock", "units", "modules"}) {
    nulls[key] = nullptr;
  }
  // Built from the struct's own member defaults, which ties the reader's fallbacks to them. The
  // single checks in the loop then pin the values themselves, since both sides could otherwise
  // change together.
  const Company expected{.id = "c-1", .firmId = "f-1", .name = "Alfa SH.P.K."};
  for (const Json& row : {minimalRow(), nulls}) {
    const Company company = Company::fromRow(row);
    EXPECT_EQ(company, expected);
    EXPECT_TRUE(company.isVatRegistered);
    EXPECT_EQ(company.legalForm, QStringLiteral("SH.P.K."));
    EXPECT_EQ(company.fiscalYearStartMonth, 1);
    EXPECT_FALSE(company.isArchived);
    EXPECT_FALSE(company.allowNegativeStock);
    EXPECT_FALSE(company.logoBase64);
    EXPECT_EQ(company.taxRegime, TaxRegime::auto_);
    EXPECT_EQ(company.modules, CompanyModuleSet{CompanyModule::accounting});
    EXPECT_EQ(company.invoiceDesign, InvoiceDesign{});
    EXPECT_EQ(company.rentalSettings, Json::object());
  }
}

TEST(Company, RowsWithMissingIdentityOrMistypedColumnsFailToRead) {
  struct Case {
    const char* key;
    Json value;
  };
  // Null is refused for the identity, though it means the default elsewhere. Mistyped values are
  // not converted: the text "true" is no boolean, 0 is not false and "1" is no month.
  const Case cases[] = {
      {"id", nullptr},          {"firm_id", 7},        {"name", Json::array()},    {"nui", 810000001},
      {"legal_form", false},    {"logo_base64", 1},    {"is_vat_registered", "true"},
      {"is_archived", 0},       {"fiscal_year_start_month", "1"},
  };
  for (const Case& c : cases) {
    // A fresh row for each case leaves its own column as the only possible cause of the exception.
    Json row = minimalRow();
    row[c.key] = c.value;
    EXPECT_THROW(Company::fromRow(row), std::invalid_argument) << c.key << " = " << c.value.dump();
  }
  // A key that is absent takes a different path from one that is null or mistyped, so it is tried
  // separately, as is a row that is no object at all.
  Json withoutName = minimalRow();
  withoutName.erase("name");
  EXPECT_THROW(Company::fromRow(withoutName), std::invalid_argument);
  EXPECT_THROW(Company::fromRow(Json::array()), std::invalid_argument);
}

TEST(Company, TaxRegimeReadsOnlyTheThreeStoredNames) {
  struct Case {
    Json stored;
    TaxRegime regime;
  };
  // The match is exact in case and spelling. "Real" and the name form "presumptiveTrade" fall back
  // to auto_, and so does the number 3, where a mistyped legal form would throw.
  const Case cases[] = {
      {"real", TaxRegime::real},
      {"presumptive_trade", TaxRegime::presumptiveTrade},
      {"presumptive_services", TaxRegime::presumptiveServices},
      {"", TaxRegime::auto_},
      {nullptr, TaxRegime::auto_},
      {"Real", TaxRegime::auto_},
      {"presumptiveTrade", TaxRegime::auto_},
      {"auto", TaxRegime::auto_},
      {3, TaxRegime::auto_},
  };
  for (const Case& c : cases) {
    Json row = minimalRow();
    row["tax_regime"] = c.stored;
    const Company company = Company::fromRow(row);
    EXPECT_EQ(company.taxRegime, c.regime) << c.stored.dump();
    // Text that is not recognised does not survive: "Real" reads as auto_ and is written back as
    // an empty string.
    EXPECT_EQ(company.toRow()["tax_regime"], toStored(c.regime).toStdString());
  }
  EXPECT_EQ(toStored(TaxRegime::auto_), QString());
  // Names are a second spelling beside the stored one: presumptiveServices against
  // presumptive_services, and "auto" against the empty string.
  EXPECT_EQ(taxRegimeFromName(QStringLiteral("presumptiveServices")), TaxRegime::presumptiveServices);
  EXPECT_EQ(toName(TaxRegime::auto_), QStringLiteral("auto"));
}

TEST(Company, RegimeFollowsTheLegalFormOnlyWhenAuto) {
  struct Case {
    TaxRegime taxRegime;
    const char* legalForm;
    TaxRegime regime;
    std::optional<double> rate;
  };
  // With auto_ the legal form decides, and only the exact "B.I." counts: it gives services at
  // 0.09, while "B.I" without the last dot gives real and no rate. A regime set explicitly wins
  // over the form, so trade keeps its 0.03 and real stays real for a "B.I.".
  const Case cases[] = {
      {TaxRegime::auto_, "B.I.", TaxRegime::presumptiveServices, 0.09},
      {TaxRegime::auto_, "B.I", TaxRegime::real, std::nullopt},
      {TaxRegime::auto_, "SH.P.K.", TaxRegime::real, std::nullopt},
      {TaxRegime::presumptiveTrade, "B.I.", TaxRegime::presumptiveTrade, 0.03},
      {TaxRegime::presumptiveServices, "SH.P.K.", TaxRegime::presumptiveServices, 0.09},
      {TaxRegime::real, "B.I.", TaxRegime::real, std::nullopt},
  };
  for (const Case& c : cases) {
    const Company company{.id = "c", .firmId = "f", .name = "n", .legalForm = c.legalForm, .taxRegime = c.taxRegime};
    EXPECT_EQ(company.regime(), c.regime) << c.legalForm;
    EXPECT_EQ(company.presumptiveRate(), c.rate) << c.legalForm;
    // Both answers follow the effective regime, not the stored field: a stored auto_ with
    // "SH.P.K." files as corporate.
    EXPECT_EQ(company.filesCorporate(), c.regime == TaxRegime::real);
    EXPECT_EQ(company.isPresumptive(), c.regime != TaxRegime::real);
  }
}

TEST(Company, ModulesAndUnitsColumnsAreReadTolerantly) {
  Json row = minimalRow();
  // The unknown "bookkeeping" is dropped without an error. Accounting is not added, because one
  // known module is left.
  row["modules"] = Json::array({"pos", "bookkeeping"});
  // The first unit is an empty object without a name and is skipped, which leaves one of the two.
  row["units"] = Json::array({Json::object(), Json{{"name", "Dyqani"}, {"activities", Json::array({"retail"})}}});
  Company company = Company::fromRow(row);
  EXPECT_EQ(company.modules, CompanyModuleSet{CompanyModule::pos});
  EXPECT_FALSE(company.has(CompanyModule::accounting));
  ASSERT_EQ(company.units.size(), 1u);
  EXPECT_EQ(company.units[0].name, QStringLiteral("Dyqani"));

  // An empty module list reads as accounting, just as null does, and a units column that is no
  // array reads as no units instead of throwing.
  row["modules"] = Json::array();
  row["units"] = "Dyqani";
  company = Company::fromRow(row);
  EXPECT_EQ(company.modules, CompanyModuleSet{CompanyModule::accounting});
  EXPECT_TRUE(company.units.empty());

  // Writing drops a unit whose name is only spaces. The unit that is kept gets all its keys, with
  // empty strings for what was not set.
  company.units = {BusinessUnit{.name = "  "}, BusinessUnit{.name = "Depo", .activities = {"warehouse"}}};
  EXPECT_EQ(company.toRow()["units"],
            Json::array({Json{{"name", "Depo"},
                              {"city", ""},
                              {"address", ""},
                              {"number", ""},
                              {"activities", Json::array({"warehouse"})}}}));
}

TEST(Company, EmbeddedDocumentsAreReadThroughTheirOwnReaders) {
  Json row = minimalRow();
  // 4279463755 is 0xFF136F4B, the former default accent. In a design without a version it reads as
  // the current default, 4291404327 or 0xFFC9A227.
  row["invoice_design"] = Json{{"accent", 4279463755u}};
  // The text "true" reads as false here, while the same text in is_vat_registered makes the whole
  // row fail.
  row["declaration_defaults"] = Json{{"zero", "true"}, {"zero_wages", true}};
  row["rental_settings"] = Json::array({1});
  Company company = Company::fromRow(row);
  EXPECT_EQ(company.invoiceDesign.accent, 4291404327u);
  EXPECT_FALSE(company.declarationDefaults.zero);
  EXPECT_TRUE(company.declarationDefaults.zeroWages);
  EXPECT_EQ(company.rentalSettings, Json::object());

  // Any other accent, here 0xFF0000FF, has to pass through unchanged.
  row["invoice_design"] = Json{{"accent", 4278190335u}};
  EXPECT_EQ(Company::fromRow(row).invoiceDesign.accent, 4278190335u);
}

TEST(Company, CopyWithChangesOnlyWhatIsGiven) {
  const Company company = fullCompany();
  EXPECT_EQ(company.copyWith({}), company);

  // The empty module set is a given value and is applied as it stands; copying does not turn it
  // into accounting as reading an empty column does.
  const Company renamed = company.copyWith({.name = "Beta", .taxRegime = TaxRegime::real, .modules = CompanyModuleSet{}});
  EXPECT_EQ(renamed.name, QStringLiteral("Beta"));
  EXPECT_EQ(renamed.taxRegime, TaxRegime::real);
  EXPECT_TRUE(renamed.modules.isEmpty());
  // Putting the three fields back restores equality, which shows that the first copy touched
  // nothing else.
  EXPECT_EQ(renamed.copyWith({.name = "Alfa", .taxRegime = TaxRegime::presumptiveTrade,
                              .modules = company.modules}),
            company);

  // An omitted field means no change, so removing an image needs its own flag. The flag wins when
  // a new image is given in the same call.
  const Company stamped = company.copyWith({.stampBase64 = "c3RhbXA=", .clearStamp = true});
  EXPECT_FALSE(stamped.stampBase64);
  EXPECT_FALSE(stamped.hasStamp());
  const Company cleared = company.copyWith({.clearLogo = true, .clearSignature = true});
  EXPECT_FALSE(cleared.logoBase64);
  EXPECT_FALSE(cleared.signatureBase64);
  EXPECT_EQ(company.copyWith({.signatureBase64 = "c2ln"}).signatureBase64, QStringLiteral("c2ln"));
}

TEST(Company, ImagesDecodeOnlyWhenPresentAndNotEmpty) {
  // The logo "aGVsbG8=" decodes to "hello". The empty stamp and the unset signature both give no
  // bytes.
  const Company company = fullCompany();
  EXPECT_TRUE(company.hasLogo());
  EXPECT_EQ(company.logoBytes(), QByteArray("hello"));
  EXPECT_FALSE(company.hasStamp());
  EXPECT_FALSE(company.stampBytes());
  EXPECT_FALSE(company.hasSignature());
  EXPECT_FALSE(company.signatureBytes());
}

TEST(Company, SectorAndModuleQuestions) {
  Company company{.id = "c", .firmId = "f", .name = "n", .modules = {CompanyModule::pos, CompanyModule::rent}};
  // The comparison is exact, so "Pharmacy" with a capital and the empty sector match none of the
  // three.
  for (const char* sector : {"pharmacy", "weapons", "rentacar", "", "Pharmacy"}) {
    company.sector = sector;
    EXPECT_EQ(company.isPharmacy(), company.sector == "pharmacy");
    EXPECT_EQ(company.isWeapons(), company.sector == "weapons");
    EXPECT_EQ(company.isRentACar(), company.sector == "rentacar");
  }
  EXPECT_TRUE(company.has(CompanyModule::rent));
  EXPECT_FALSE(company.has(CompanyModule::accounting));
  // An empty question is answered with true, so asking for no module excludes nobody; otherwise
  // one shared module is enough.
  EXPECT_TRUE(company.hasAny({}));
  EXPECT_TRUE(company.hasAny({CompanyModule::clinic, CompanyModule::pos}));
  EXPECT_FALSE(company.hasAny({CompanyModule::clinic, CompanyModule::accounting}));
}

TEST(Company, InitialsOfTheFirstTwoWords) {
  // Leading and repeated spaces make no words, small letters are raised, and a third word is
  // ignored.
  EXPECT_EQ(companyInitials(QStringLiteral("  drini   trade  ")), "DT");
  EXPECT_EQ(companyInitials(QStringLiteral("Alfa Beta Gama")), "AB");
  EXPECT_EQ(companyInitials(QStringLiteral("Solo")), "S");
  EXPECT_EQ(companyInitials(QString()), "");
}

}  // namespace vt
