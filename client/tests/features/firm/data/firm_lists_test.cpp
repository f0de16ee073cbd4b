/*
 * Checks that the firm's streams hold the rows of its current companies and that a client's
 * profile follows them. firmStreams() puts ten streams of different row types behind one
 * signature, so the fixture's tests can wait for and check them alike. Those tests run on the
 * local backend with demonstration data, while the last test supplies its own companies and
 * invoices to control when they arrive. Values are delivered through the event loop, so a change
 * is followed by a wait before its effect is checked.
 */
#include "features/firm/data/firm_lists.h"

#include <gtest/gtest.h>

#include <QSet>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "features/auth/domain/current_user.h"
#include "features/companies/data/companies_repository.h"
#include "features/demo/data/demo_rows.h"
#include "features/demo/domain/demo_seed.h"
#include "features/firm/data/firm_repository.h"
#include "features/payroll/data/payroll_repositories.h"
#include "platform/async/first_value.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "support/temporary_preferences.h"
#include "support/test_user.h"

namespace vt::test {
namespace {

// The companies whose rows a firm stream holds; none before its first list.
using SeenCompanies = std::function<std::optional<QSet<QString>>(ProviderContainer&)>;

template <class T>
SeenCompanies companiesIn(const StreamProvider<QList<T>>& stream) {
  // The provider is captured by reference, so it must outlive the returned function, which
  // firmStreams() keeps until the program ends.
  return [&stream](ProviderContainer& container) -> std::optional<QSet<QString>> {
    const QList<T>* rows = container.read(stream).valueOrNull();
    // Nothing delivered yet is kept apart from a list without rows. An empty set here would let a
    // check for a company's absence pass too early.
    if (!rows) return std::nullopt;
    QSet<QString> ids;
    for (const T& row : *rows) ids.insert(row.companyId);
    return ids;
  };
}

struct FirmStream {
  // Printed with a failed check, since the loops would otherwise not tell which stream it was.
  const char* name;
  SeenCompanies seen;
  // The demonstration data has rows of "co-consulting" in it.
  bool consultingHasRows;
};

const std::vector<FirmStream>& firmStreams() {
  // The tests cover a stream only if it is listed here. The last value decides whether the other
  // company's rows are looked for after the archiving.
  static const std::vector<FirmStream> streams = {
      {"closings", companiesIn(firmClosingsProvider), false},
      {"declarations", companiesIn(firmDeclarationsProvider), false},
      {"books", companiesIn(firmBooksProvider), false},
      {"invoices", companiesIn(firmInvoicesProvider), true},
      {"employees", companiesIn(firmEmployeesProvider), true},
      {"payslips", companiesIn(firmPayslipsProvider), true},
      {"agreements", companiesIn(firmTaxAgreementsProvider), false},
      {"rents", companiesIn(firmRentsProvider), false},
      {"journal", companiesIn(firmJournalProvider), true},
      {"devices", companiesIn(firmDevicesProvider), false},
  };
  return streams;
}

// The local backend with the demonstration data of the firm `demoFirmId`,
// and whoever testUserProvider says is signed in.
class FirmListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixed day keeps the test from depending on the clock. currentUserProvider watches
    // testUserProvider, so signIn() takes effect in the container that already exists.
    container_ = std::make_unique<ProviderContainer>(std::vector<Override>{
        sharedPreferencesProvider.overrideWithValue(preferences_.store()),
        backendProvider.overrideWithValue(Backend::local),
        demoDayProvider.overrideWithValue(QDate(2026, 5, 20)),
        currentUserProvider.overrideWith([](Ref& ref) { return ref.watch(testUserProvider); }),
    });
  }

  void signIn() {
    // The team id is the firm's id, which ties the user to the companies of the demonstration
    // firm.
    container_->notifier(testUserProvider).set(AppUser{.id = QStringLiteral("u-demo"), .teamId = demoFirmId});
  }

  // Runs the event loop until every firm stream holds a list that passes.
  void waitForStreams(const std::function<bool(const FirmStream&, const QSet<QString>&)>& passes) {
    // All streams must pass in the same round, so one that lags keeps the wait going. The outcome
    // of the wait is not asserted here, so callers check the streams again afterwards, by name.
    runEventsUntil([&] {
      for (const FirmStream& stream : firmStreams()) {
        const std::optional<QSet<QString>> seen = stream.seen(*container_);
        if (!seen || !passes(stream, *seen)) return false;
      }
      return true;
    });
  }

  TemporaryPreferences preferences_;
  std::unique_ptr<ProviderContainer> container_;
};

TEST_F(FirmListsTest, NobodySignedInHasNoCompaniesEmptyStreamsAndEmptyProfiles) {
  // Any list will do, as the wait is just for the first delivery. The check below needs it: a
  // stream that has delivered nothing gives nullopt, which does not equal an empty set.
  waitForStreams([](const FirmStream&, const QSet<QString>&) { return true; });
  EXPECT_TRUE(container_->read(firmCompaniesProvider).isEmpty());
  for (const FirmStream& stream : firmStreams())
    EXPECT_EQ(stream.seen(*container_), QSet<QString>()) << stream.name;
  EXPECT_EQ(container_->read(clientProfileProvider(demoTradeId)), ClientProfile{});
}

TEST_F(FirmListsTest, ArchivingACompanyTakesItsRowsOutOfEveryStreamAndEmptiesItsProfile) {
  signIn();
  // The company needs rows in every stream before it is archived, or their absence afterwards
  // would prove nothing. The test writes a declaration, a book and a closing; the other seven
  // streams rely on the demonstration data.
  const Declaration declaration{.id = Declaration::idFor(demoTradeId, DeclarationType::tv, "2026-04"),
                                .companyId = demoTradeId,
                                .type = DeclarationType::tv,
                                .period = "2026-04"};
  waitFor(container_->read(declarationsRepositoryProvider)->upsert(declaration));
  waitFor(container_->read(booksRepositoryProvider)
              ->upsert({.id = AtkBook::idFor(demoTradeId, BookKind::sales, "2026-04"),
                        .companyId = demoTradeId,
                        .period = "2026-04"}));
  waitFor(container_->read(closingsRepositoryProvider)
              ->upsert({.id = "close-1", .companyId = demoTradeId, .period = "2026-04"}));
  waitForStreams([](const FirmStream&, const QSet<QString>& seen) { return seen.contains(demoTradeId); });
  for (const FirmStream& stream : firmStreams())
    EXPECT_TRUE(stream.seen(*container_)->contains(demoTradeId)) << stream.name;

  // Shows that the profile had something in it, so that finding it empty after the archiving means
  // a change.
  const ClientProfile before = container_->read(clientProfileProvider(demoTradeId));
  EXPECT_TRUE(before.has(ClientTrait::employees));
  EXPECT_TRUE(before.has(ClientTrait::rent));
  EXPECT_GT(before.deviceCount, 0);

  const QList<Company> companies = container_->read(firmCompaniesProvider);
  const auto trade = std::find_if(companies.begin(), companies.end(), [](const Company& c) { return c.id == demoTradeId; });
  // Stops the test here if the company is missing, because the end iterator must not be
  // dereferenced below.
  ASSERT_NE(trade, companies.end());
  // The whole record is copied and one flag changed, so the upsert leaves the company's other
  // fields as they were.
  Company archived = *trade;
  archived.isArchived = true;
  waitFor(container_->read(companiesRepositoryProvider)->upsert(archived));
  // A stream that is loading again does not pass, as nullopt is rejected first; the wait ends once
  // each holds a list without the company.
  waitForStreams([](const FirmStream&, const QSet<QString>& seen) { return !seen.contains(demoTradeId); });

  EXPECT_FALSE(container_->read(firmCompanyIdsProvider).contains(demoTradeId));
  for (const FirmStream& stream : firmStreams()) {
    const std::optional<QSet<QString>> seen = stream.seen(*container_);
    EXPECT_FALSE(seen->contains(demoTradeId)) << stream.name;
    // The other company's rows are still there where it has any.
    if (stream.consultingHasRows) {
      // Shows that the archiving took out one company's rows and did not simply empty the stream.
      EXPECT_TRUE(seen->contains(demoConsultingId)) << stream.name;
    }
  }
  EXPECT_EQ(container_->read(clientProfileProvider(demoTradeId)), ClientProfile{});
  // Archived, not deleted: its rows stay stored.
  EXPECT_FALSE(waitFor(firstValue(container_->read(employeesRepositoryProvider)->watch(demoTradeId))).isEmpty());
  // The declaration written at the start must come back unchanged when the repository is asked for
  // the company directly.
  EXPECT_EQ(waitFor(firstValue(container_->read(declarationsRepositoryProvider)->watch(demoTradeId))),
            QList<Declaration>{declaration});
}

TEST(ClientProfileProviderTest, CountsNoInvoicesUntilTheStreamDeliversThenRecomputes) {
  TemporaryPreferences preferences;
  // The provider's lambda holds a copy of this controller, and add() below still reaches its
  // stream, so the test decides when invoices arrive.
  const StreamController<QList<Invoice>> invoices;
  Company client{.id = "c1", .firmId = "f1", .name = "Drini", .isVatRegistered = true};
  ProviderContainer container({
      sharedPreferencesProvider.overrideWithValue(preferences.store()),
      backendProvider.overrideWithValue(Backend::local),
      demoDayProvider.overrideWithValue(std::nullopt),
      companiesStreamProvider.overrideWithValue(QList<Company>{client}),
      firmInvoicesProvider.overrideWith([invoices](Ref&) { return invoices.stream(); }),
  });
  std::vector<ClientProfile> seen;
  // seen needs an entry before the first wait, since back() on an empty vector is undefined, so
  // listen() has to report the current profile at once. The subscription is kept in a variable to
  // last for the whole test.
  const Subscription subscription = container.listen(
      clientProfileProvider("c1"), [&](const ClientProfile*, const ClientProfile& next) { seen.push_back(next); },
      {}, true);
  // The companies arrive first; the invoices have delivered nothing yet.
  ASSERT_TRUE(runEventsUntil([&] { return !seen.back().traits.isEmpty(); }));
  // vat comes from the company itself; empty is there because invoices still loading count as
  // none.
  EXPECT_EQ(seen.back().traits, (QList<ClientTrait>{ClientTrait::vat, ClientTrait::empty}));
  // Confirms that the profile above was worked out before the invoices had arrived, without
  // waiting for them.
  EXPECT_TRUE(container.read(firmInvoicesProvider).isLoading());

  // The second invoice belongs to another company and must not count towards the profile of c1.
  invoices.add({Invoice{.companyId = "c1", .number = "POS-1", .status = InvoiceStatus::issued},
                Invoice{.companyId = "other", .number = "7", .status = InvoiceStatus::issued}});
  ASSERT_TRUE(runEventsUntil([&] { return !seen.back().has(ClientTrait::empty); }));
  // sefOnly takes the place of empty while vat stays. The order is part of the check: sefOnly
  // stands before vat although it came later.
  EXPECT_EQ(seen.back().traits, (QList<ClientTrait>{ClientTrait::sefOnly, ClientTrait::vat}));
  EXPECT_EQ(container.read(clientProfileProvider("c1")).deviceCount, 0);
  // The argument is part of the name, so the profiles of different companies can be told apart.
  EXPECT_EQ(clientProfileProvider("c1").name(), "clientProfileProvider(c1)");
}

}  // namespace
}  // namespace vt::test
