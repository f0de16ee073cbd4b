/*
 * Pins down the user value: which pairs of role and company make an owner, where the initials come
 * from, and what copyWith may change. Users are built with designated initializers, so a field
 * left out keeps its default.
 */
#include "features/auth/domain/app_user.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

TEST(AppUser, IsAnOwnerOnlyAsOwnerOrAgentBoundToACompany) {
  struct Case {
    const char* role;
    std::optional<QString> companyId;
    bool owner;
  };
  // Role and company must both fit. "owner" without a company is false, and so is "Owner" with c1,
  // because the role is compared with its case.
  for (const Case& c : {Case{"owner", QStringLiteral("c1"), true}, Case{"agent", QStringLiteral("c1"), true},
                        Case{"owner", std::nullopt, false}, Case{"agent", std::nullopt, false},
                        Case{"accountant", QStringLiteral("c1"), false}, Case{"Owner", QStringLiteral("c1"), false}}) {
    const AppUser user{.id = QStringLiteral("u1"), .role = QString::fromUtf8(c.role), .companyId = c.companyId};
    EXPECT_EQ(user.isOwner(), c.owner) << c.role << " " << c.companyId.has_value();
  }
}

TEST(AppUser, InitialsComeFromTheFirstTwoWordsOrTheEmail) {
  struct Case {
    const char* name;
    const char* email;
    const char* initials;
  };
  for (const Case& c : {Case{"drita krasniqi gashi", "d@x.com", "DK"}, Case{"  Arben\t ", "a@x.com", "A"},
                        Case{"ëlira berisha", "e@x.com", "ËB"}, Case{"   ", "vjosa@x.com", "V"}}) {
    const AppUser user{.name = QString::fromUtf8(c.name), .email = QString::fromUtf8(c.email)};
    EXPECT_EQ(user.initials(), QString::fromUtf8(c.initials)) << c.name;
  }
}

TEST(AppUser, CopyChangesOnlyTheNameAndReminders) {
  const AppUser user{.id = QStringLiteral("u1"), .name = QStringLiteral("A"), .teamId = QStringLiteral("f1"),
                     .role = QStringLiteral("owner"), .companyId = QStringLiteral("c1")};
  AppUser expected = user;
  expected.name = QStringLiteral("B");
  expected.reminderEmail = false;
  expected.reminderDays = 9;
  EXPECT_EQ(user.copyWith(QStringLiteral("B"), false, 9), expected);
  EXPECT_EQ(user.copyWith(), user);
}

}  // namespace
}  // namespace vt
