#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "features/audit/data/supabase_audit_repository.h"
#include "features/auth/domain/current_user.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/ledger/data/journal_entry_codec.h"
#include "features/ledger/data/journal_repository.h"
#include "features/rent/data/rent_entries.h"
#include "features/rent/data/rent_repository.h"
#include "features/rent/domain/rent_month.h"
#include "features/rent/presentation/rent_controller.h"
#include "hosted_accounts.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/data/supabase_entity_repository.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "platform/utils/date_format.h"
#include "platform/utils/id.h"
#include "support/temporary_preferences.h"

namespace vt::test {
namespace {

// One run of the program by a member on one company, with the lists the
// leases page and the ledger watch.
class RentSession {
 public:
  RentSession(const Member& member, const QString& companyId) : client_(signedIn(member)) {
    container_ = std::make_unique<ProviderContainer>(memberOverrides(member, client_, preferences_.store()));
    listening_.push_back(container_->listen(companiesStreamProvider, {}));
    listening_.push_back(container_->listen(rentsStreamProvider, {}));
    listening_.push_back(container_->listen(rentEntriesStreamProvider, {}));
    listening_.push_back(container_->listen(journalStreamProvider, {}));
    listening_.push_back(container_->listen(rentControllerProvider, {}));
    EXPECT_TRUE(runEventsUntil([&] {
      const auto* companies = container_->read(companiesStreamProvider).valueOrNull();
      return companies && !companies->isEmpty();
    }));
    waitFor(container_->notifier(selectedCompanyIdProvider).select(companyId));
    EXPECT_TRUE(runEventsUntil([&] {
      return container_->read(rentsStreamProvider).hasValue() && container_->read(rentEntriesStreamProvider).hasValue() &&
             container_->read(journalStreamProvider).hasValue();
    }));
  }
  ~RentSession() {
    listening_.clear();
    container_.reset();
  }

  RentController& rent() { return container_->notifier(rentControllerProvider); }
  std::string error() { return container_->read(rentControllerProvider).errorText().toStdString(); }
  template <class P>
  auto listed(const P& provider) {
    const auto* value = container_->read(provider).valueOrNull();
    return value ? *value : std::decay_t<decltype(*value)>{};
  }
  // What the page shows for the month: the button while a lease is due, the
  // chip once every covering lease's entry is in the journal.
  RentMonth month(const QDate& first) { return rentMonth(listed(rentsStreamProvider), listed(rentEntriesStreamProvider), first); }

 private:
  TemporaryPreferences preferences_;
  std::shared_ptr<HostedClient> client_;
  std::unique_ptr<ProviderContainer> container_;
  std::vector<Subscription> listening_;
};

template <class Codec>
auto storedRows(HostedClient& client, const QString& companyId) {
  const Codec codec;
  RestQuery query(codec.table());
  query.eq("company_id", companyId);
  return entitiesOf(codec, waitFor(client.select(query)), codec.table());
}

// A member runs last month's rent; a colleague's program, open on the same
// company, turns its button into the chip and holds the entries without
// reading again by hand, and its own run of that month writes nothing new.
TEST(HostedRentRun, AColleaguesPageTurnsToPostedLiveAndItsOwnRunWritesNothingNew) {
  auto client = signedIn(accounts().ownerA);
  const QString company = newCompany(*client, accounts().ownerA.firmId);
  RentSession owner(accounts().ownerA, company);
  RentSession colleague(accounts().colleagueA, company);

  const QDate month = startOfMonth(QDate::currentDate()).addMonths(-1);
  const QList<RentContract> leases{
      {.id = newId(), .companyId = company, .partnerName = "Agron Berisha", .monthlyRent = 450,
       .startsOn = month.addYears(-1), .description = "Lokali"},
      {.id = newId(), .companyId = company, .partnerName = "Drita SH.P.K.", .monthlyRent = 1200,
       .startsOn = month.addMonths(-3), .description = "Depoja", .withholds = false}};
  for (const RentContract& lease : leases) ASSERT_TRUE(waitFor(owner.rent().save(lease))) << owner.error();
  ASSERT_TRUE(runEventsUntil([&] { return colleague.month(month).due == 2; }));
  ASSERT_TRUE(runEventsUntil([&] { return owner.month(month).due == 2; }));

  ASSERT_TRUE(waitFor(owner.rent().postMonth(month))) << owner.error();

  EXPECT_TRUE(runEventsUntil([&] {
    const RentMonth shown = colleague.month(month);
    return shown.covering == 2 && shown.due == 0;
  })) << "the colleague's page still offers the run";
  const auto heldByColleague = [&] {
    int held = 0;
    for (const JournalEntry& entry : colleague.listed(journalStreamProvider))
      for (const RentContract& lease : leases)
        if (entry.id == rentEntryId(lease.id, month) && entry.source == JournalSource::rent && entry.isBalanced()) ++held;
    return held;
  };
  EXPECT_TRUE(runEventsUntil([&] { return heldByColleague() == 2; })) << "the colleague's ledger lacks the entries";
  EXPECT_TRUE(runEventsUntil([&] {
    for (const RentContract& lease : colleague.listed(rentsStreamProvider))
      if (lease.postedThrough != month) return false;
    return true;
  }));

  // Every write to a company's table leaves a line in its audit log.
  SupabaseAuditRepository log(client);
  const qsizetype writesBefore = waitFor(log.list(company, std::nullopt, std::nullopt)).size();
  ASSERT_TRUE(waitFor(colleague.rent().postMonth(month))) << colleague.error();
  EXPECT_EQ(waitFor(log.list(company, std::nullopt, std::nullopt)).size(), writesBefore);
  EXPECT_EQ(storedRows<JournalEntryCodec>(*client, company).size(), 2);
}

}  // namespace
}  // namespace vt::test
