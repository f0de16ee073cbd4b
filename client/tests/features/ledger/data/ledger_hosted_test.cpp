/*
 * Runs the ledger providers over hosted repositories whose client is a fake, to show that failed
 * reads and writes surface as errors and not as empty data. startHosted connects the fake and
 * calls the shared start; the tests steer the outcome through journalRows, mappingRead and
 * onUpsert. The mapping stays in loading until mappingRead is completed.
 */
#include <gtest/gtest.h>

#include "features/ledger/data/account_mapping_codec.h"
#include "features/ledger/data/journal_entry_codec.h"
#include "features/ledger/data/ledger_data_fixture.h"
#include "platform/data/supabase_entity_repository.h"
#include "support/fake_hosted_data.h"

namespace vt {
namespace {

// The hosted repositories over a stand-in for the server.
class HostedLedgerTest : public LedgerDataTest {
 protected:
  // The handler looks at the members on each select, so rows changed later or a replaced completer
  // are used by the next read. The mapping table waits for the completer; any other table gets the
  // journal rows at once.
  void startHosted() {
    client->onSelect = [this](const RestQuery& query) {
      if (query.table() == "account_mappings") return mappingRead.future();
      return Future<Json>::value(journalRows);
    };
    start({journalRepositoryProvider.overrideWithValue(std::make_shared<SupabaseEntityRepository<JournalEntry>>(
               client, std::make_shared<JournalEntryCodec>(), StreamController<RefreshEvent>({.broadcast = true}))),
           accountMappingRepositoryProvider.overrideWithValue(
               std::make_shared<SupabaseEntityRepository<CompanyAccountMapping>>(
                   client, std::make_shared<AccountMappingCodec>(),
                   StreamController<RefreshEvent>({.broadcast = true})))});
  }

  // Debits 1000 and credits 7000 with the same amount, so the entry is balanced. The source is
  // free text, which lets a test store a name the codec refuses.
  static Json row(const char* id, const char* source, double amount) {
    return Json{{"id", id},
                {"company_id", "c1"},
                {"date", "2024-05-02"},
                {"source", source},
                {"lines", Json::array({{{"account", "1000"}, {"debit", amount}, {"credit", 0}},
                                       {{"account", "7000"}, {"debit", 0}, {"credit", amount}}})}};
  }

  std::shared_ptr<test::FakeHostedData> client = std::make_shared<test::FakeHostedData>();
  Json journalRows = Json::array();
  Completer<Json> mappingRead;
};

TEST_F(HostedLedgerTest, ARowOfUnknownSourceMakesTheJournalAndTheBalancesAnErrorNeverAnEmptyLedger) {
  // The good row alone would give believable balances of 100, so one unreadable row has to fail
  // the whole read.
  journalRows = Json::array({row("good", "saleInvoice", 100), row("odd", "bank", 40)});
  mappingRead.complete(Json::array());
  startHosted();
  ASSERT_TRUE(runEventsUntil([&] { return !journal().isLoading(); }));
  // The journal keeps the empty list of the moment before the company was
  // selected, as a reload does; what it shows is the error.
  EXPECT_TRUE(
      journal().when([](const auto&) { return false; }, [](const auto&) { return true; }, [] { return false; }));
  ASSERT_FALSE(balances().isLoading());
  ASSERT_TRUE(balances().hasError());
  EXPECT_FALSE(balances().hasValue());
  EXPECT_TRUE(balances().errorText().contains("unknown source \"bank\"")) << balances().errorText().toStdString();

  // The next read that succeeds brings the balances back.
  journalRows[1]["source"] = "vatReturn";
  // Editing journalRows tells nobody; this notice starts the new read.
  client->change(QStringLiteral("journal_entries"));
  ASSERT_TRUE(runEventsUntil([&] { return balances().hasValue() && !balances().hasError(); }));
  // 100 from the first row and 40 from the second, whose source can now be read.
  EXPECT_DOUBLE_EQ(balances().requireValue().balance("1000"), 140.0);
}

TEST_F(HostedLedgerTest, AFailedWriteLeavesTheControllerInItsErrorState) {
  mappingRead.complete(Json::array());
  startHosted();
  client->onUpsert = [](const QString&, const Json&) {
    return Future<void>::error(std::make_exception_ptr(std::runtime_error("the server is away")));
  };
  const JournalEntry manual = entry("m1", {2024, 5, 3}, {dr("1000", 10), cr("7000", 10)});
  // The failed write comes back as false, not as an exception, and its text stays in the
  // controller's state until the next post succeeds.
  EXPECT_FALSE(waitFor(controller().post(manual)));
  EXPECT_EQ(controllerState().errorText(), "the server is away");

  client->onUpsert = [](const QString&, const Json&) { return Future<void>::value(); };
  EXPECT_TRUE(waitFor(controller().post(manual)));
  EXPECT_FALSE(controllerState().hasError());
}

TEST_F(HostedLedgerTest, PostingByTheMappingWaitsForItsReadAndRefusesWhenTheReadFails) {
  struct Case {
    const char* what;
    Json mappingRows;
    bool posted;
  };
  // The first row maps receivables to 1210 in place of the default 1200, so the posted account
  // tells which mapping was used. The second has a number where the object belongs.
  const Json overridden = Json::array({{{"id", "c1"}, {"company_id", "c1"}, {"mapping", {{"receivables", "1210"}}}}});
  const Json unreadable = Json::array({{{"id", "c1"}, {"company_id", "c1"}, {"mapping", 5}}});
  for (const Case& c : {Case{"read", overridden, true}, Case{"unreadable", unreadable, false}}) {
    // A completer completes once, so each case gets its own, set before the start that begins the
    // read.
    mappingRead = Completer<Json>();
    startHosted();
    Future<bool> posting = controller().postWithMapping([](const AccountMapping& map) {
      return entry("je-inv-1", {2024, 4, 1}, {dr(map.of(AccountPurpose::receivables), 120), cr("7000", 120)},
                   JournalSource::saleInvoice);
    });
    drainEvents();
    EXPECT_FALSE(posting.isCompleted()) << c.what << ": waits while the mapping loads";
    EXPECT_TRUE(controllerState().isLoading()) << c.what;

    mappingRead.complete(c.mappingRows);
    EXPECT_EQ(waitFor(posting), c.posted) << c.what;
    if (c.posted) {
      ASSERT_EQ(client->upserts.size(), 1u) << c.what;
      EXPECT_EQ(client->upserts[0]["lines"][0]["account"], "1210") << c.what;
      EXPECT_FALSE(controllerState().hasError()) << c.what;
    } else {
      EXPECT_TRUE(client->upserts.empty()) << c.what << ": nothing posted to the default accounts";
      EXPECT_TRUE(controllerState().errorText().startsWith("The account mapping could not be read"))
          << controllerState().errorText().toStdString();
      EXPECT_THROW(waitFor(container->readFuture(accountMappingProvider)), AccountMappingUnavailable) << c.what;
    }
    // The client outlives the cases, so its upserts are cleared along with the container;
    // otherwise the second case would still see the first one's write.
    listening.clear();
    container.reset();
    client->upserts.clear();
  }
}

}  // namespace
}  // namespace vt
