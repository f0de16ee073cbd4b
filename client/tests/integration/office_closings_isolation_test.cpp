#include <gtest/gtest.h>

#include <vector>

#include "company_records_isolation.h"
#include "features/firm/data/firm_codecs.h"

// The office's month-end closings of a company under the same test as the
// company's own records.
namespace vt::test {
namespace {

const std::vector<IsolationCase>& closingIsolationCases() {
  static const std::vector<IsolationCase> cases = {
      isolated<PeriodClosing, PeriodClosingCodec>([](const QString& id, const QString& companyId) {
        return PeriodClosing{.id = id, .companyId = companyId, .period = "2025-03", .booksDone = true,
                             .updatedAt = QDateTime(QDate(2025, 4, 2), QTime(9, 0))};
      }),
  };
  return cases;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(OfficeClosings, CompanyRecordsIsolation, ::testing::ValuesIn(closingIsolationCases()), tableOf);

}  // namespace vt::test
