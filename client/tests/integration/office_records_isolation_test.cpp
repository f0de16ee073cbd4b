#include <gtest/gtest.h>

#include <vector>

#include "company_records_isolation.h"
#include "features/firm/data/firm_codecs.h"

// The office's records of a company (declarations, tax-office books) under the
// same test as the company's own records; month-end closings have a file of
// their own.
namespace vt::test {
namespace {

const std::vector<IsolationCase>& officeIsolationCases() {
  static const std::vector<IsolationCase> cases = {
      isolated<Declaration, DeclarationCodec>([](const QString& id, const QString& companyId) {
        return Declaration{.id = id, .companyId = companyId, .type = DeclarationType::tv, .period = "2025-03",
                           .boxes = {{"Shitjet", 1000}}, .total = 180,
                           .createdAt = QDateTime(QDate(2025, 4, 2), QTime(9, 0))};
      }),
      isolated<AtkBook, AtkBookCodec>([](const QString& id, const QString& companyId) {
        return AtkBook{.id = id, .companyId = companyId, .period = "2025-03", .rows = {{BookCell{1.0}}},
                       .rowsCount = 1, .createdAt = QDateTime(QDate(2025, 4, 2), QTime(9, 0))};
      }),
  };
  return cases;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(OfficeTables, CompanyRecordsIsolation, ::testing::ValuesIn(officeIsolationCases()), tableOf);

}  // namespace vt::test
