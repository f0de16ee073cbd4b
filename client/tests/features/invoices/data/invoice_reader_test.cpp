/*
 * Checks the two pure steps around reading an invoice file: choosing the media type from its name,
 * and turning the service's status and JSON body into a draft or an InvoiceReadException.
 */
#include "features/invoices/data/invoice_reader.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

TEST(InvoiceReaderTest, MediaTypeFollowsTheLastExtension) {
  // Case is ignored, only the part after the last dot counts, and a name without a dot is taken as
  // PDF.
  const std::vector<std::pair<QString, QString>> cases{{"INVOICE.PDF", "application/pdf"},
                                                       {"scan.JPG", "image/jpeg"},
                                                       {"a.b.jpeg", "image/jpeg"},
                                                       {"photo.png", "image/png"},
                                                       {"x.webp", "image/webp"},
                                                       {"no-dot", "application/pdf"}};
  for (const auto& [name, type] : cases) EXPECT_EQ(mediaTypeOf(name), type) << name.toStdString();
  // The limit is 4 MiB: 4 × 1024 × 1024 bytes.
  EXPECT_EQ(kMaxReadBytes, 4194304);
}

TEST(InvoiceReaderTest, AnswersBecomeDraftsOrTheirFailures) {
  const InvoiceDraft draft =
      draftOfAnswer(200, Json::parse(R"({"draft": {"number": "7"}, "used": 7.9, "limit": "20"})"));
  // A fractional count is cut, 7.9 to 7, while a limit sent as text counts as absent and does not
  // fail the draft.
  EXPECT_EQ(draft.number, "7");
  EXPECT_EQ(draft.used, 7);
  EXPECT_FALSE(draft.limit);

  struct Case {
    int status;
    const char* body;
    const char* error;
  };
  // An error in the body wins, even with status 200. Without one, a failing status gives its
  // number, and a 200 lacking a draft is an empty answer.
  for (const Case& c : std::vector<Case>{{429, R"({"error": "quota", "used": 20, "limit": 20})", "quota"},
                                         {200, R"({"error": "bad file"})", "bad file"},
                                         {500, R"("not json")", "HTTP 500"},
                                         {200, R"({"used": 1})", "Empty answer"}}) {
    try {
      draftOfAnswer(c.status, Json::parse(c.body));
      ADD_FAILURE() << c.error;
    } catch (const InvoiceReadException& refused) {
      EXPECT_EQ(refused.error(), QString::fromLatin1(c.error));
      if (refused.error() == "quota") {
        EXPECT_EQ(refused.limit(), 20);
      }
    }
  }
}

}  // namespace
}  // namespace vt
