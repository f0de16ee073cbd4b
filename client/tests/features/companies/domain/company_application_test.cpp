/*
 * Checks CompanyApplication in three directions: reading a stored row, writing one back, and
 * turning a Company into the draft an application carries. Reading fills in defaults but insists
 * on the identifying columns, while writing leaves out some fields the object holds. The key
 * checks compare arrays, so the order of columns matters as well as their names.
 */
#include "features/companies/domain/company_application.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace vt {
namespace {

TEST(CompanyApplication, AMinimalRowReadsWithDefaultsAndUnreadableTimesAsNone) {
  const CompanyApplication application = CompanyApplication::fromRow(
      Json{{"id", "a1"}, {"firm_id", "f1"}, {"company", "not a map"}, {"created_at", "yesterday"}});
  // With no kind or status in the row, the application is a pending one for a client.
  EXPECT_EQ(application.kind, "client");
  EXPECT_TRUE(application.isPending());
  // Text in place of the company object becomes an empty object, which is why name() below is
  // empty rather than failing.
  EXPECT_EQ(application.company, Json::object());
  EXPECT_EQ(application.createdAt, std::nullopt);
  EXPECT_EQ(application.certificatePath, std::nullopt);
  EXPECT_EQ(application.name(), "");
  // The id alone is not enough: without firm_id the row is refused instead of getting a default.
  EXPECT_THROW(CompanyApplication::fromRow(Json{{"id", "a1"}}), std::invalid_argument);

  const CompanyApplication reviewed = CompanyApplication::fromRow(
      Json{{"id", "a2"}, {"firm_id", "f1"}, {"status", "approved"}, {"reviewed_at", "2026-03-01T09:30:00Z"},
           {"company_id", "c9"}, {"company", {{"name", "Dardania"}, {"units", {{{"name", "Dyqani"}}}}}}});
  EXPECT_TRUE(reviewed.isApproved());
  // The stored time is UTC, and both sides stand for the same instant, so the check holds in
  // whatever time zone the tests run.
  EXPECT_EQ(reviewed.reviewedAt, QDateTime(QDate(2026, 3, 1), QTime(9, 30), QTimeZone::utc()).toLocalTime());
  EXPECT_EQ(reviewed.name(), "Dardania");
  EXPECT_EQ(reviewed.units().size(), 1u);
}

TEST(CompanyApplication, WritesOnlyItsNineColumnsInOrder) {
  // companyId and createdAt are set on purpose, to show that they do not reach the row.
  CompanyApplication application{.id = QStringLiteral("a1"), .firmId = QStringLiteral("f1"),
                                 .companyId = QStringLiteral("c1"), .createdAt = QDateTime::currentDateTime()};
  const Json row = application.toRow();
  Json keys = Json::array();
  for (const auto& [key, value] : row.items()) keys.push_back(key);
  EXPECT_EQ(keys, (Json{"id", "firm_id", "applicant_id", "applicant_email", "kind", "status", "company",
                        "certificate_path", "note"}));
  // An absent certificate is written as an explicit null, so the key is still present.
  EXPECT_TRUE(row["certificate_path"].is_null());
}

TEST(CompanyApplication, DraftCarriesTheTrimmedCompanyWithTheRegimesValueName) {
  Company company;
  company.name = QStringLiteral("  Dardania SH.P.K. ");
  company.city = QStringLiteral(" Prizren");
  company.taxRegime = TaxRegime::presumptiveTrade;
  company.modules = CompanyModuleSet{CompanyModule::accounting, CompanyModule::pos};
  const Json draft = CompanyApplication::draftOf(company);
  Json keys = Json::array();
  for (const auto& [key, value] : draft.items()) keys.push_back(key);
  // The draft has no id or firm of its own; those belong to the application around it.
  EXPECT_EQ(keys, (Json{"name", "nui", "fiscal_number", "vat_number", "is_vat_registered", "address", "city", "email",
                        "phone", "bank_name", "iban", "legal_form", "sector", "trade_name", "tax_regime", "modules",
                        "units"}));
  EXPECT_EQ(draft["name"], "Dardania SH.P.K.");
  EXPECT_EQ(draft["city"], "Prizren");
  // The enum value's own name is written, not the underscore style of the keys.
  EXPECT_EQ(draft["tax_regime"], "presumptiveTrade");
  EXPECT_EQ(draft["modules"], (Json{"accounting", "pos"}));
}

}  // namespace
}  // namespace vt
