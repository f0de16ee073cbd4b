/*
 * Covers the lookup of registered businesses, from reading a row to the two repositories that
 * answer suggest. The local registry is searched directly, while the hosted one runs against a
 * fake that records its procedure calls and answers through onRpc. Both are held to the same rule
 * that a query is trimmed first and gives nothing when a single character is left.
 */
#include <gtest/gtest.h>

#include "features/partners/data/arbk_repository.h"
#include "features/partners/domain/arbk_business.h"
#include "platform/async/wait_for.h"
#include "support/fake_hosted_data.h"

namespace vt {
namespace {

TEST(ArbkBusiness, ReadsRowsAndJudgesStatus) {
  // A null kind reads as empty text and the unknown trade_name column is ignored, so neither shows
  // up in the comparison.
  const ArbkBusiness read = ArbkBusiness::fromRow(
      Json{{"nui", "811"}, {"name", "Alfa"}, {"kind", nullptr}, {"trade_name", "x"}, {"municipality", "Pejë"}});
  EXPECT_EQ(read, (ArbkBusiness{.nui = "811", .name = "Alfa", .municipality = "Pejë"}));
  EXPECT_EQ(read.caption(), "Pejë");
  EXPECT_EQ(ArbkBusiness{}.caption(), "");
  EXPECT_EQ((ArbkBusiness{.kind = "B.I.", .status = "Aktiv", .municipality = "Prishtinë"}.caption()),
            "Aktiv · B.I. · Prishtinë");
  // An empty status counts as active and case does not matter. Among the inactive ones, "Joaktiv"
  // contains "aktiv", so a plain substring test would get it wrong.
  for (const char* active : {"", "Aktiv", "REGJISTRUAR", "aktive"})
    EXPECT_TRUE(ArbkBusiness{.status = QString::fromUtf8(active)}.isActive()) << active;
  for (const char* inactive : {"Shuar", "Joaktiv"})
    EXPECT_FALSE(ArbkBusiness{.status = QString::fromUtf8(inactive)}.isActive()) << inactive;
}

TEST(ArbkBusiness, LocalRegistryFindsByNamePartAndLeadingNuiDigits) {
  LocalArbkRepository registry;
  EXPECT_EQ(waitFor(registry.suggest(" gAsHi ")).size(), 1);
  EXPECT_EQ(waitFor(registry.suggest("8109")).size(), 1);
  EXPECT_EQ(waitFor(registry.suggest("81")).size(), 2);
  EXPECT_TRUE(waitFor(registry.suggest("1234")).isEmpty());
  EXPECT_TRUE(waitFor(registry.suggest(" a ")).isEmpty());
}

TEST(ArbkBusiness, HostedRegistryAsksTheProcedureWithTheTrimmedQueryAndPassesFailuresOn) {
  auto hosted = std::make_shared<test::FakeHostedData>();
  hosted->onRpc = [](const QString&, const Json&) {
    return Future<Json>::value(Json::parse(R"([{"nui":"811","name":"Drita","kind":null,"trade_name":"D"}])"));
  };
  SupabaseArbkRepository registry(hosted);
  // Three characters as typed but one after trimming: the length is judged on the trimmed text.
  EXPECT_TRUE(waitFor(registry.suggest(" d ")).isEmpty());
  EXPECT_TRUE(hosted->rpcs.empty()) << "a short query asks nothing";
  EXPECT_EQ(waitFor(registry.suggest(" dri% ")), (QList<ArbkBusiness>{{.nui = "811", .name = "Drita"}}));
  ASSERT_EQ(hosted->rpcs.size(), 1u);
  EXPECT_EQ(hosted->rpcs[0].name, "arbk_suggest");
  // The percent sign reaches the procedure unchanged; only the outer spaces are gone.
  EXPECT_EQ(hosted->rpcs[0].args, (Json{{"q", "dri%"}, {"n", 8}}));
  hosted->onRpc = [](const QString&, const Json&) {
    return Future<Json>::error(std::make_exception_ptr(std::runtime_error("offline")));
  };
  EXPECT_THROW(waitFor(registry.suggest("drita")), std::runtime_error);
}

}  // namespace
}  // namespace vt
