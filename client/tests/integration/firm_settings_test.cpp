/*
 * Tests the live settings of a firm, its name, office switch, office company and bank list,
 * through the repositories and the test server. Each test subscribes first and waits for a first
 * value, then writes, waits until the recorder shows the change, and in two of the tests reads the
 * stored row as well. SetUp makes a new firm each time, so the starting values are known and no
 * test sees what another one saved.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "features/settings/data/banks_repository.h"
#include "features/settings/data/firm_row.h"
#include "features/settings/data/firm_settings_repository.h"
#include "hosted_accounts.h"
#include "platform/async/wait_for.h"
#include "platform/data/rest_error.h"
#include "support/fake_hosted_data.h"

namespace vt::test {
namespace {

// Before anything has arrived this gives T(), such as false or an empty list. A wait for such a
// value would end at once, so the tests wait for a first value before they rely on it.
template <class T>
T latest(const StreamRecorder<T>& recorder) {
  return recorder.values.empty() ? T() : recorder.values.back();
}

// Each test has a new firm: C's owner moves into it.
class FirmSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    owner_ = accounts().ownerC;
    // The command answers with the word firm and the new id, which the two reads split apart.
    // owner_ is a copy, so the shared account still holds its old firm id.
    std::istringstream made(TestBackend::get().admin({"create-firm", owner_.email, "Zyra Drita"}));
    std::string kind;
    made >> kind >> owner_.firmId;
    ASSERT_EQ(kind, "firm");
    client_ = signedIn(owner_);
    firmId_ = q(owner_.firmId);
  }

  // Reads the table directly, past the repositories, to show what is stored. at(0) throws if the
  // firm's row is not visible to the client.
  Json firmRow() {
    RestQuery query("firms");
    query.select("name,is_office,office_company_id,banks").eq("id", firmId_);
    return waitFor(client_->select(query)).toJson().at(0);
  }

  Member owner_;
  std::shared_ptr<HostedClient> client_;
  QString firmId_;
};

TEST_F(FirmSettings, ReadAndUpdateTheFirmRow) {
  FirmSettingsRepository settings(hostedFirmRow(client_));
  StreamRecorder<QString> names;
  StreamRecorder<bool> officeFlags;
  StreamRecorder<std::optional<QString>> officeCompanies;
  const Subscription s1 = names.listenTo(settings.watchName(firmId_));
  const Subscription s2 = officeFlags.listenTo(settings.watchIsOffice(firmId_));
  const Subscription s3 = officeCompanies.listenTo(settings.watchOfficeCompany(firmId_));
  // The three streams start separately, so the checks of the initial values wait until each has
  // delivered one.
  ASSERT_TRUE(runEventsUntil(
      [&] { return !names.values.empty() && !officeFlags.values.empty() && !officeCompanies.values.empty(); }));
  EXPECT_EQ(names.values.back(), "Zyra Drita");
  EXPECT_FALSE(officeFlags.values.back());
  EXPECT_EQ(officeCompanies.values.back(), std::nullopt);

  waitFor(settings.setIsOffice(firmId_, true));
  // The office company has to belong to the firm itself, so one is made in it first.
  const QString office = newCompany(*client_, owner_.firmId);
  waitFor(settings.setOfficeCompany(firmId_, office));
  EXPECT_TRUE(runEventsUntil([&] { return latest(officeFlags) && latest(officeCompanies) == office; }));
  const Json row = firmRow();
  EXPECT_EQ(row.at("is_office"), true);
  EXPECT_EQ(row.at("office_company_id"), office.toStdString());

  // Another firm's company cannot become the office company.
  EXPECT_THROW(waitFor(settings.setOfficeCompany(firmId_, q(accounts().ownerB.companies[0]))), RestError);
  // The refused write has left the earlier choice in place.
  EXPECT_EQ(firmRow().at("office_company_id"), office.toStdString());

  // The name follows realtime changes only: the firm is renamed elsewhere.
  auto elsewhere = signedIn(owner_);
  RestQuery firm("firms");
  firm.eq("id", firmId_);
  // The rename is repeated until the stream shows it, because the first one may come before the
  // realtime subscription is up.
  EXPECT_TRUE(writeUntilHeard([&] { return elsewhere->update(firm, {{"name", "Zyra Kosova"}}); },
                              [&] { return latest(names) == "Zyra Kosova"; }));
  EXPECT_TRUE(officeFlags.errors.empty() && officeCompanies.errors.empty() && names.errors.empty());
}

TEST_F(FirmSettings, BanksAreTheFirmsListOrTheDefaultOne) {
  BanksRepository banks(hostedFirmRow(client_));
  StreamRecorder<QStringList> lists;
  const Subscription subscription = lists.listenTo(banks.watch(firmId_));
  ASSERT_TRUE(runEventsUntil([&] { return !lists.values.empty(); }));
  // A new firm has saved no banks of its own, so the stream falls back to the default list.
  EXPECT_EQ(lists.values.back(), defaultBanks());

  const QStringList own{"TEB Bank", "Banka Ekonomike", "Raiffeisen Bank Kosovo"};
  waitFor(banks.save(firmId_, own));
  EXPECT_TRUE(runEventsUntil([&] { return latest(lists) == own; }));
  // The row holds the three names in the order they were saved.
  EXPECT_EQ(firmRow().at("banks"), (Json{"TEB Bank", "Banka Ekonomike", "Raiffeisen Bank Kosovo"}));

  // Saving an empty list returns the firm to the defaults: the row stores [], while the stream
  // shows defaultBanks(). An empty list therefore never reaches the user as a choice of no banks.
  waitFor(banks.save(firmId_, {}));
  EXPECT_TRUE(runEventsUntil([&] { return latest(lists) == defaultBanks(); }));
  EXPECT_EQ(firmRow().at("banks"), Json::array());
  EXPECT_TRUE(lists.errors.empty());
}

// Two clients of one firm: what one switches or adds reaches the other while
// it runs, which opens the office pages there and suggests the bank in its
// company editor.
TEST_F(FirmSettings, TheOfficeSwitchAndABankReachAnotherClientLive) {
  // A second client with a session of its own, so what it sees must have come through the server
  // and not from state shared with the first.
  auto other = signedIn(owner_);
  FirmSettingsRepository here(hostedFirmRow(client_));
  FirmSettingsRepository there(hostedFirmRow(other));
  BanksRepository banksHere(hostedFirmRow(client_));
  BanksRepository banksThere(hostedFirmRow(other));
  StreamRecorder<bool> officeThere;
  StreamRecorder<QStringList> banksSeenThere;
  const Subscription s1 = officeThere.listenTo(there.watchIsOffice(firmId_));
  const Subscription s2 = banksSeenThere.listenTo(banksThere.watch(firmId_));
  ASSERT_TRUE(runEventsUntil([&] { return !officeThere.values.empty() && !banksSeenThere.values.empty(); }));
  // The switch must start as off; otherwise the wait for true below would end without any change
  // having arrived.
  EXPECT_FALSE(latest(officeThere));

  EXPECT_TRUE(writeUntilHeard([&] { return here.setIsOffice(firmId_, true); }, [&] { return latest(officeThere); }));
  QStringList withOwn = defaultBanks();
  // One more bank in front makes the list differ from the defaults already seen, so equality can
  // only come from the save.
  withOwn.prepend("Agro Bank");
  EXPECT_TRUE(writeUntilHeard([&] { return banksHere.save(firmId_, withOwn); },
                              [&] { return latest(banksSeenThere) == withOwn; }));
  EXPECT_TRUE(officeThere.errors.empty() && banksSeenThere.errors.empty());
}

}  // namespace
}  // namespace vt::test
