#include <gtest/gtest.h>

#include <algorithm>

#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/ledger/data/journal_entry_codec.h"
#include "features/ledger/data/journal_repository.h"
#include "features/payroll/data/payroll_codecs.h"
#include "features/payroll/data/payroll_repositories.h"
#include "features/payroll/domain/payroll_month.h"
#include "features/payroll/presentation/payroll_controller.h"
#include "hosted_accounts.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/data/supabase_entity_repository.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "platform/utils/id.h"
#include "support/temporary_preferences.h"

namespace vt::test {
namespace {

template <class Codec>
auto storedRows(HostedClient& client, const QString& companyId) {
  const Codec codec;
  RestQuery query(codec.table());
  query.eq("company_id", companyId);
  return entitiesOf(codec, waitFor(client.select(query)), codec.table());
}

// The run, a second run with one employee fewer and the posting, against the
// real server: the ledger always equals the payslips stored for the month.
TEST(PayrollRun, TheMonthsEntryEqualsItsStoredPayslipsAfterEveryRun) {
  const Member& owner = accounts().ownerA;
  auto client = signedIn(owner);
  const QString companyId = newCompany(*client, owner.firmId);
  TemporaryPreferences preferences;
  ProviderContainer container({
      sharedPreferencesProvider.overrideWithValue(preferences.store()),
      backendProvider.overrideWithValue(Backend::supabase),
      supabaseClientProvider.overrideWithValue(client),
      companiesStreamProvider.overrideWithValue(
          {Company{.id = companyId, .firmId = q(owner.firmId), .name = QStringLiteral("Pagat")}}),
  });
  std::vector<Subscription> live;
  live.push_back(container.listen(payrollControllerProvider, {}));
  live.push_back(container.listen(employeesStreamProvider, {}));
  live.push_back(container.listen(payslipsStreamProvider, {}));
  waitFor(container.notifier(selectedCompanyIdProvider).select(companyId));
  PayrollController& controller = container.notifier(payrollControllerProvider);

  QList<Employee> staff;
  for (const auto& [name, gross] : {std::pair{"Ana", 600.0}, {"Bardh", 850.004}, {"Dea", 350.0}})
    staff.append(Employee{.id = newId(), .companyId = companyId, .name = QString::fromUtf8(name), .grossSalary = gross});
  for (const Employee& e : staff) ASSERT_TRUE(waitFor(controller.saveEmployee(e)));
  ASSERT_TRUE(runEventsUntil([&] { return container.read(employeesStreamProvider).valueOrNull() &&
                                          container.read(employeesStreamProvider).valueOrNull()->size() == 3; }));

  const auto ledgerMatches = [&](qsizetype payslips) {
    const QList<Payslip> stored = payslipsOfMonth(storedRows<PayslipCodec>(*client, companyId), 2025, 3);
    EXPECT_EQ(stored.size(), payslips);
    std::optional<JournalEntry> entry;
    for (const JournalEntry& each : storedRows<JournalEntryCodec>(*client, companyId))
      if (each.id == payrollEntryId(companyId, 2025, 3)) entry = each;
    EXPECT_TRUE(entry && entry->isBalanced());
    EXPECT_TRUE(payrollEntryMatches(entry, stored, companyId));

  };
  ASSERT_TRUE(waitFor(controller.runPayroll(companyId, 3, 2025)));
  ledgerMatches(3);

  Employee leaving = staff[1];
  leaving.isActive = false;
  ASSERT_TRUE(waitFor(controller.saveEmployee(leaving)));
  ASSERT_TRUE(runEventsUntil([&] {
    const QList<Employee>* list = container.read(employeesStreamProvider).valueOrNull();
    return list && std::any_of(list->begin(), list->end(), [](const Employee& e) { return !e.isActive; });
  }));
  ASSERT_TRUE(runEventsUntil([&] {
    const QList<Payslip>* list = container.read(payslipsStreamProvider).valueOrNull();
    return list && list->size() == 3;
  }));
  ASSERT_TRUE(waitFor(controller.runPayroll(companyId, 3, 2025)));
  ledgerMatches(2);
  // Posting again goes by the month's payslips as the page shows them.
  ASSERT_TRUE(runEventsUntil([&] {
    const QList<Payslip>* list = container.read(payslipsStreamProvider).valueOrNull();
    return list && list->size() == 2;
  }));
  ASSERT_TRUE(waitFor(controller.postMonth(companyId, 3, 2025)));
  ledgerMatches(2);
}

}  // namespace
}  // namespace vt::test
