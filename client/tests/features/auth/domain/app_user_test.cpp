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
  for (const Case& c : {Case{"owner", QStringLiteral("c1"), true}, Case{"agent", QStringLiteral("c1"), true},
                        Case{"owner", std::nullopt, false}, Case{"agent", std::nullopt, false},
                        Case{"accountant", QStringLiteral("c1"), false}, Case{"Owner", QStringLiteral("c1"), false}}) {
    const AppUser user{.id = QStringLiteral("u1"), .role = QString::fromUtf8(c.role), .companyId = c.companyId};
    EXPECT_EQ(user.isOwner(), c.owner) << c.role << " " << c.companyId.has_value();
  }
}

}  // namespace
}  // namespace vt
