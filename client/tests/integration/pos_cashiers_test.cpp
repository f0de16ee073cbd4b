#include <gtest/gtest.h>

#include <memory>

#include "features/pos/data/pos_cashier_codec.h"
#include "features/pos/data/pos_pin_check.h"
#include "hosted_accounts.h"
#include "platform/async/first_value.h"
#include "platform/async/wait_for.h"
#include "platform/data/supabase_entity_repository.h"

namespace vt::test {
namespace {

// The cashier editor's road on the hosted backend: the row is saved without
// a digest, the PIN goes once to the server, and no later save or read
// touches it.
TEST(PosCashiersHosted, APinIsStoredByTheServerAndSurvivesLaterSaves) {
  auto& backend = TestBackend::get();
  const Member owner = backend.newMember(0);
  auto client = signedIn(owner);
  const QString companyId = newCompany(*client, owner.firmId);
  SupabaseEntityRepository<PosCashier> cashiers(client, std::make_shared<const PosCashierCodec>(),
                                                StreamController<RefreshEvent>({.broadcast = true}));
  SupabasePosPinStore pins(client);
  SupabasePosPinCheck checks(client);

  PosCashier besa{.id = QStringLiteral("k-besa-") + companyId, .companyId = companyId, .name = QStringLiteral("Besa")};
  waitFor(cashiers.upsert(besa));
  waitFor(pins.setPin(besa, QStringLiteral("2468")));
  const QList<PosCashier> listed = waitFor(firstValue(cashiers.watch(companyId)));
  ASSERT_EQ(listed.size(), 1);
  EXPECT_EQ(listed[0].pinHash, "");
  EXPECT_TRUE(waitFor(checks.check(listed[0], QStringLiteral("2468"))));

  PosCashier renamed = listed[0];
  renamed.name = QStringLiteral("Besa K.");
  waitFor(cashiers.upsert(renamed.copyWith(false)));
  EXPECT_TRUE(waitFor(checks.check(renamed, QStringLiteral("2468"))));
  EXPECT_FALSE(waitFor(checks.check(renamed, QStringLiteral("1357"))));

  EXPECT_THROW(waitFor(pins.setPin(renamed, QStringLiteral("12"))), std::exception);
  auto stranger = signedIn(backend.newMember(0));
  EXPECT_THROW(waitFor(SupabasePosPinStore(stranger).setPin(renamed, QStringLiteral("0000"))), std::exception);
  EXPECT_TRUE(waitFor(checks.check(renamed, QStringLiteral("2468"))));
  cashiers.dispose();
}

}  // namespace
}  // namespace vt::test
