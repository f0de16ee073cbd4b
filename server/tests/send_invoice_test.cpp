/*
 * Posts invoices as mail to /functions/v1/send-invoice and checks both the HTTP status and the
 * rows that end up in public.mail_outbox. Before each test the fixture saves one sale invoice
 * through the invoice_save call; body() then builds a request that should be accepted, and with()
 * swaps one field of it, so a refusal can be traced to that field. outbox() looks past the API
 * into the table itself, by recipient. The tests build their recipients from the member's user id
 * plus a suffix of their own, which keeps their row counts apart.
 */
#include <gtest/gtest.h>

#include <string>

#include "db/connection.h"
#include "mail/smtp_client.h"
#include "support/test_backend.h"
#include "util/crypto.h"

namespace vts::test {

namespace {

// Begins with the PDF signature, 41 bytes in total. The four bytes after the second % are not
// valid UTF-8, so a step that handled the file as text rather than bytes would show up in the
// comparisons.
const std::string kPdf = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n1 0 obj <<>> endobj\n%%EOF\n";

// A member's company with one sale invoice, sent by its member.
class SendInvoice : public OneCompanyTest {
 protected:
  void SetUp() override {
    // Must come first: member_, company_ and api_, used just below, are set up by the base
    // fixture.
    OneCompanyTest::SetUp();
    invoice_ = member_.userId + "-invoice";
    auto written = api_->rpc("invoice_save", Json{{"p_row", Json{{"id", invoice_},
                                                                 {"company_id", company_},
                                                                 {"kind", "sale"},
                                                                 {"number", "F-2026-001"},
                                                                 {"date", "2026-03-01"},
                                                                 {"lines", Json::array()},
                                                                 {"payments", Json::array()}}}});
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without its
    // invoice.
    ASSERT_EQ(written.status, 200) << written.body;
  }

  Json body(const std::string& to = "bleresi@example.com") const {
    return Json{{"invoice_id", invoice_},           {"to", to},
                {"subject", "Fatura F-2026-001"},   {"message", "Përshëndetje,\n\nFatura bashkangjitur."},
                {"pdf_base64", base64Encode(kPdf)}, {"file_name", "F-2026-001.pdf"}};
  }
  // Takes the row by value, so the caller's Json stays as it was; the key is overwritten, or added
  // if absent.
  static Json with(Json row, const char* key, const Json& value) {
    row[key] = value;
    return row;
  }

  // The outbox rows of `recipient`: subject, attachment name, type and content.
  static db::Result outbox(const std::string& recipient) {
    // A connection of its own, opened for each call, reads the table directly. Callers address
    // columns by position: 0 subject, 1 name, 2 type, 3 base64 content.
    db::Connection owner(TestBackend::get().conninfo());
    return owner.exec(
        "select subject, attachment_name, attachment_type, attachment_base64, body from public.mail_outbox"
        " where recipient = $1 order by id",
        {recipient});
  }

  std::string invoice_;
};

}  // namespace

// A 20-line invoice with a logo, a stamp and a signature photographed is
// about 800 KB as base64: more than other functions take, well within this one.
TEST_F(SendInvoice, AnInvoiceWithPhotographedImagesIsSent) {
  const std::string to = member_.userId + "-images@example.com";
  // 600 * 1024 filler bytes plus the 41 of kPdf make 614,441, which base64 turns into 819,256
  // characters.
  const std::string pdf = kPdf + std::string(600 * 1024, 'i');
  auto answer = api_->post("/functions/v1/send-invoice", with(body(to), "pdf_base64", base64Encode(pdf)));
  ASSERT_EQ(answer.status, 200) << answer.body;
  const db::Result rows = outbox(to);
  ASSERT_EQ(rows.rows(), 1);
  // The whole text is compared, so a truncated attachment fails even though the answer was 200.
  EXPECT_EQ(rows.text(0, 3), base64Encode(pdf));
}

TEST_F(SendInvoice, TheMailLandsInTheOutboxWithThePdfAndAnIntactFileName) {
  const std::string to = member_.userId + "@example.com";
  const std::string name = "Fatura \"F/2026\\001\" – Çarshia ë.pdf";
  auto answer = api_->post("/functions/v1/send-invoice", with(body(to), "file_name", name));
  ASSERT_EQ(answer.status, 200) << answer.body;
  EXPECT_EQ(answer.json().at("sent"), true);

  const db::Result rows = outbox(to);
  ASSERT_EQ(rows.rows(), 1);
  EXPECT_EQ(rows.text(0, 0), "Fatura F-2026-001");
  // The table keeps the name exactly as sent, with its quotes, slash, backslash and non-ASCII
  // letters; the encoding happens later, when the message is composed.
  EXPECT_EQ(rows.text(0, 1), name);
  EXPECT_EQ(rows.text(0, 2), "application/pdf");
  EXPECT_EQ(rows.text(0, 3), base64Encode(kPdf));

  // The sent message carries the name percent-encoded in the header: no quote,
  // slash or raw letter of it reaches the header line.
  const std::string message = composeMessage(
      "office@vantorel.test", {.to = to,
                               .subject = "s",
                               .text = "t",
                               .attachment = OutgoingAttachment{name, "application/pdf", base64Encode(kPdf)}});
  // Each byte outside the plain set becomes %XX: the quote gives %22, the backslash %5C, and the
  // dash, three bytes in UTF-8, %E2%80%93. The two single quotes after UTF-8 enclose an empty
  // language tag.
  const std::string encoded = "UTF-8''Fatura%20%22F%2F2026%5C001%22%20%E2%80%93%20%C3%87arshia%20%C3%AB.pdf";
  // The trailing line break is part of the search, so nothing may follow the encoded name on that
  // header line.
  EXPECT_NE(message.find("Content-Disposition: attachment; filename*=" + encoded + "\r\n"), std::string::npos)
      << message;
  // The 41 bytes encode to 56 characters, short enough for one line of a mail body, so a plain
  // search finds them in one piece.
  EXPECT_NE(message.find(base64Encode(kPdf)), std::string::npos);
}

TEST_F(SendInvoice, HostileRequestsAreRefusedAndQueueNothing) {
  auto& backend = TestBackend::get();
  const Member other = backend.newMember(1);
  const std::string to = member_.userId + "-hostile@example.com";
  struct Case {
    const char* name;
    ApiClient api;
    Json body;
    int status;
  };
  // The statuses fall into three groups: 401 when the caller is not known, 404 when the invoice is
  // not there for this caller, 400 when a field is malformed. Another firm's user gets the same
  // 404 as an unknown id, so the status does not reveal that the invoice exists.
  const std::vector<Case> cases{
      {"another firm's user", backend.api(other), body(to), 404},
      {"no sign-in", backend.api(), body(to), 401},
      {"forged token", backend.api(member_.accessToken() + "x"), body(to), 401},
      {"line break in the subject", *api_, with(body(to), "subject", "Fatura\r\nBcc: all@example.com"), 400},
      {"line break in the address", *api_, with(body(to), "to", to + "\r\nBcc: all@example.com"), 400},
      {"two addresses", *api_, with(body(to), "to", to + ", all@example.com"), 400},
      {"no PDF", *api_, with(body(to), "pdf_base64", base64Encode("<html>")), 400},
      {"broken base64", *api_, with(body(to), "pdf_base64", "JVBERi0$$$"), 400},
      {"number for text", *api_, with(body(to), "subject", 7), 400},
      {"oversized message", *api_, with(body(to), "message", std::string(60'000, 'a')), 400},
      {"line break in the file name", *api_, with(body(to), "file_name", "a\r\n.pdf"), 400},
      {"unknown invoice", *api_, with(body(to), "invoice_id", "nope"), 404},
  };
  // EXPECT rather than ASSERT in the loop, so one wrong status does not hide the cases after it.
  for (const Case& c : cases) {
    auto answer = c.api.post("/functions/v1/send-invoice", c.body);
    EXPECT_EQ(answer.status, c.status) << c.name << ": " << answer.body;
  }
  EXPECT_EQ(outbox(to).rows(), 0);
}

TEST_F(SendInvoice, TheRateLimitAnswers429PastItsBound) {
  const std::string to = member_.userId + "-many@example.com";
  int sent = 0;
  int status = 200;
  // Ends at the first answer other than 200. The cap of 100 stops the loop if no limit ever
  // answers; status would then still be 200 and both checks below would fail.
  while (status == 200 && sent < 100) {
    status = api_->post("/functions/v1/send-invoice", body(to)).status;
    if (status == 200) ++sent;
  }
  EXPECT_EQ(status, 429);
  EXPECT_EQ(sent, 20);
  // Twenty requests pass, the twenty-first gets 429 and must leave no row, so the table count
  // equals the count of 200 answers.
  EXPECT_EQ(outbox(to).rows(), 20);
}

}  // namespace vts::test
