/*
 * Checks the title and detail line that ToolCard::describe makes from a tool's name and its JSON
 * result. Each row of one table is wrapped in a ToolResultPart, described with the English texts
 * and compared as a pair.
 */
#include <gtest/gtest.h>

#include "features/assistant/presentation/assistant_widgets.h"
#include "platform/l10n/app_l10n.h"

namespace vt {
namespace {

TEST(ToolCard, SaysWhatEachToolDidInOneLine) {
  // The shared pointer must outlive the reference taken from it below, so it has a name of its
  // own.
  const std::shared_ptr<const AppL10n> l10n = lookupAppL10n(QStringLiteral("en"));
  const AppL10n& en = *l10n;
  struct Case {
    const char* name;
    Json result;
    const char* title;
    const char* detail;
  };
  // A name that is not a text is still shown (7 becomes "7"), an empty list gives an empty detail,
  // and an unknown tool falls back to its raw name.
  const Case cases[] = {
      {"find_client", Json{{"matches", Json::array()}, {"note", "x"}}, "Clients found", ""},
      {"find_client", Json{{"matches", Json::array({Json{{"name", "Alfa"}}, Json{{"name", 7}}})}}, "Clients found",
       "Alfa, 7"},
      {"produce_atk_book",
       Json{{"books", Json::array({Json{{"kind", "sales"}, {"period", "2025-05"}, {"rows", 3}, {"total", "1 €"}},
                                   Json{{"kind", "purchases"}, {"period", "2025-05"}, {"rows", 0}, {"total", "0 €"}}})}},
       "Books produced", "Sales book 2025-05: 3 rows, 1 € · Purchase book 2025-05: 0 rows, 0 €"},
      {"create_invoice", Json{{"proforma", true}, {"number", "PF-1"}, {"customer", "B"}, {"gross", "2 €"}},
       "Pro-forma created", "PF-1 · B · 2 €"},
      {"send_invoice_email", Json{{"number", "F-1"}, {"sent_to", "a@b.c"}}, "Sent by email", "F-1 → a@b.c"},
      {"dance", Json{{"x", 1}}, "dance", ""},
  };
  for (const Case& c : cases) {
    const auto [title, detail] = ToolCard::describe(ToolResultPart{"t", c.name, c.result, false}, en);
    EXPECT_EQ(title, QString::fromUtf8(c.title)) << c.name;
    EXPECT_EQ(detail, QString::fromUtf8(c.detail)) << c.name;
  }
}

}  // namespace
}  // namespace vt
