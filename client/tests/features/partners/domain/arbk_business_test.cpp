#include <gtest/gtest.h>

#include "features/partners/data/arbk_repository.h"
#include "features/partners/domain/arbk_business.h"
#include "platform/async/wait_for.h"

namespace vt {
namespace {

TEST(ArbkBusiness, ReadsRowsAndJudgesStatus) {
  const ArbkBusiness read = ArbkBusiness::fromRow(
      Json{{"nui", "811"}, {"name", "Alfa"}, {"kind", nullptr}, {"trade_name", "x"}, {"municipality", "Pejë"}});
  EXPECT_EQ(read, (ArbkBusiness{.nui = "811", .name = "Alfa", .municipality = "Pejë"}));
  EXPECT_EQ(read.caption(), "Pejë");
  EXPECT_EQ(ArbkBusiness{}.caption(), "");
  EXPECT_EQ((ArbkBusiness{.kind = "B.I.", .status = "Aktiv", .municipality = "Prishtinë"}.caption()),
            "Aktiv · B.I. · Prishtinë");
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

}  // namespace
}  // namespace vt
