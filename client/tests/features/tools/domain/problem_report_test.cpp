/*
 * Builds the body of a problem report from a user, a kind and a description, and checks when there
 * is none to send. The kinds come from the texts of the language asked for, so the same first kind
 * shows up in English or in Albanian in the `office` field. Fewer than two characters, counted
 * without the spaces around them, or no user at all gives no body.
 */
#include "features/tools/domain/problem_report.h"

#include <gtest/gtest.h>

#include "features/auth/domain/app_user.h"
#include "platform/l10n/app_l10n.h"

namespace vt {
namespace {

TEST(ProblemReport, NamesTheKindInTheSendersLanguageAndSendsNothingTooShort) {
  const AppUser ana{.id = "u1", .name = "Ana", .email = "ana@example.com"};
  // Without a name the email stands in both fields of the body.
  const AppUser unnamed{.id = "u2", .email = "lir@example.com"};
  const QString firstEnglish = problemKinds(*lookupAppL10n(QStringLiteral("en"))).value(0);
  const QString firstAlbanian = problemKinds(*lookupAppL10n(QStringLiteral("sq"))).value(0);
  struct Case {
    const char* name;
    std::optional<AppUser> user;
    QString kind;
    QString description;
    std::optional<Json> expected;
  };
  const Case cases[] = {
      {"one character", ana, firstEnglish, QStringLiteral("x"), std::nullopt},
      {"one character in spaces", ana, firstEnglish, QStringLiteral("   x  \n"), std::nullopt},
      {"no user", std::nullopt, firstEnglish, QStringLiteral("It stops"), std::nullopt},
      {"two characters", ana, firstEnglish, QStringLiteral(" ok "),
       Json{{"name", "Ana"}, {"email", "ana@example.com"}, {"office", "Vantorel · Defect / error"}, {"message", "ok"}}},
      {"no name, Albanian", unnamed, firstAlbanian, QStringLiteral("Ngec faqja"),
       Json{{"name", "lir@example.com"},
            {"email", "lir@example.com"},
            {"office", "Vantorel · Defekt / gabim"},
            {"message", "Ngec faqja"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(problemReportBody(c.user, c.kind, c.description), c.expected) << c.name;
}

}  // namespace
}  // namespace vt
