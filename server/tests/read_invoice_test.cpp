/*
 * Sends documents to the read-invoice function and checks the drafted invoice, the refusals and
 * the monthly count of reads. Tests build a request with body(), post it with read() and compare
 * the answer's used field or the table behind counted() with the reads that should have been
 * charged. Successful reads add one each, even when the picture holds no invoice, while refused
 * requests add nothing. The quota of three per company limits how many successful reads a single
 * test can make.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/connection.h"
#include "support/invoice_samples.h"
#include "support/test_backend.h"
#include "util/crypto.h"

namespace vts::test {

namespace {

// 4,194,304 bytes, measured on the file before base64 makes it about a third longer.
constexpr std::size_t kFourMiB = 4 * 1024 * 1024;

class ReadInvoice : public OneCompanyTest {
 protected:
  // A valid request by default; tests change one part at a time. The file name holds a path on
  // purpose, and the reads that succeed show that it does not get in the way.
  Json body(const std::string& bytes, const std::string& mediaType = "application/pdf",
            const std::string& kind = "purchase") const {
    return Json{{"company_id", company_},
                {"kind", kind},
                {"file_name", "../../etc/passwd.pdf"},
                {"media_type", mediaType},
                {"pdf_base64", base64Encode(bytes)}};
  }
  // Takes the client as a parameter so that the same request can be sent with another user's
  // token, or with none.
  HttpAnswer read(const ApiClient& api, const Json& request) const {
    return api.post("/functions/v1/read-invoice", request);
  }
  // The reads counted for this company (any month).
  int counted() const {
    db::Connection owner(TestBackend::get().conninfo());
    // A company without reads has no rows and its sum is null; coalesce turns that into 0, so that
    // stoi gets a number.
    const db::Result row =
        owner.exec("select coalesce(sum(used), 0) from documents.read_counts where company_id = $1", {company_});
    return std::stoi(row.text(0, 0));
  }
};

}  // namespace

TEST_F(ReadInvoice, ATextPdfAnswersTheSupplierAsTheDraftsPartnerAndCountsTheRead) {
  auto answer = read(*api_, body(sampleInvoice("albanian-purchase.pdf")));
  ASSERT_EQ(answer.status, 200) << answer.body;
  const Json json = answer.json();
  EXPECT_EQ(json.at("used"), 1);
  // The quota test below relies on this limit of three.
  EXPECT_EQ(json.at("limit"), 3);
  const Json& draft = json.at("draft");
  EXPECT_EQ(draft.at("is_invoice"), true);
  // For a purchase the partner is the seller named on the document; the same PDF sent as a sale
  // below must give the other party.
  EXPECT_EQ(draft.at("partner").at("name"), "Drita Print SH.P.K.");
  EXPECT_EQ(draft.at("partner").at("vat_number"), "330123456");
  EXPECT_EQ(draft.at("number"), "F-2026-0142");
  EXPECT_EQ(draft.at("date"), "2026-03-05");
  EXPECT_EQ(draft.at("due_date"), "2026-04-04");
  ASSERT_EQ(draft.at("lines").size(), 3u);
  EXPECT_EQ(draft.at("lines")[1].at("description"), "Toner HP 85A");
  EXPECT_DOUBLE_EQ(draft.at("lines")[1].at("unit_price").get<double>(), 38.0);
  EXPECT_EQ(draft.at("lines")[1].at("vat_rate"), "standard");
  EXPECT_DOUBLE_EQ(draft.at("gross_total").get<double>(), 213.58);

  // The company's own sale names the buyer instead.
  auto sale = read(*api_, body(sampleInvoice("albanian-purchase.pdf"), "application/pdf", "sale"));
  ASSERT_EQ(sale.status, 200) << sale.body;
  EXPECT_EQ(sale.json().at("draft").at("partner").at("name"), "Vantorel Demo SH.P.K.");
  // The same file is charged again: the count follows reads, not distinct documents.
  EXPECT_EQ(sale.json().at("used"), 2);
  EXPECT_EQ(counted(), 2);
}

TEST_F(ReadInvoice, APhotoIsReadThroughOcr) {
  // The sample PDF is turned into a JPEG, so the number and total checked below have to be
  // recognised from pixels.
  const std::string photo = photoOf(sampleInvoice("serbian-purchase.pdf"), PhotoKind::jpeg, 1.2, 7);
  auto answer = read(*api_, body(photo, "image/jpeg"));
  ASSERT_EQ(answer.status, 200) << answer.body;
  const Json draft = answer.json().at("draft");
  EXPECT_EQ(draft.at("is_invoice"), true);
  EXPECT_EQ(draft.at("number"), "77/2026");
  EXPECT_DOUBLE_EQ(draft.at("gross_total").get<double>(), 250.56);
}

TEST_F(ReadInvoice, HostileOrMalformedRequestsAreRefusedAndCountNothing) {
  auto& backend = TestBackend::get();
  const Member other = backend.newMember(1);
  const std::string pdf = sampleInvoice("english-sale.pdf");
  const std::string png = blankPng();
  // Copies a good request and replaces one field, so that field alone can cause the refusal.
  auto with = [&](const char* key, const Json& value) {
    Json request = body(pdf);
    request[key] = value;
    return request;
  };
  // This company exists but belongs to another firm. It gets 403, just as an unknown id does in
  // the table, so the status does not reveal which ids exist.
  Json otherCompany = body(pdf);
  otherCompany["company_id"] = other.companies.at(0);
  Json missing = body(pdf);
  missing.erase("pdf_base64");
  struct Case {
    const char* name;
    ApiClient api;
    Json request;
    int status;
  };
  // The statuses tell the causes apart: 415 for a media type that is not accepted, 422 for an
  // accepted type whose bytes do not fit it or are damaged, 400 for malformed fields and 413 for
  // size. The last case pads a PNG to 4,194,305 bytes.
  const std::vector<Case> cases{
      {"another firm's company", *api_, otherCompany, 403},
      {"a user outside the firm", backend.api(other), body(pdf), 403},
      {"no key", ApiClient(backend.port(), "", member_.accessToken()), body(pdf), 401},
      {"no sign-in", backend.api(), body(pdf), 401},
      {"forged token", backend.api(member_.accessToken() + "x"), body(pdf), 401},
      {"unknown company", *api_, with("company_id", "no-such-company"), 403},
      {"a GIF", *api_, body(pdf, "image/gif"), 415},
      {"HTML", *api_, body("<html></html>", "text/html"), 415},
      {"a PNG sent as a PDF", *api_, body(png, "application/pdf"), 422},
      {"a PDF sent as a JPEG", *api_, body(pdf, "image/jpeg"), 422},
      {"a damaged PDF", *api_, body("%PDF-1.7\n garbage", "application/pdf"), 422},
      {"broken base64", *api_, with("pdf_base64", "JVBERi0$$$"), 400},
      {"base64 with a line break", *api_, with("pdf_base64", "JVBE\nRi0x"), 400},
      {"an empty file", *api_, with("pdf_base64", ""), 400},
      {"no file", *api_, missing, 400},
      {"number for text", *api_, with("company_id", 7), 400},
      {"unknown kind", *api_, with("kind", "gift"), 400},
      {"one byte over 4 MiB", *api_, body(png + std::string(kFourMiB + 1 - png.size(), '\0'), "image/png"), 413},
  };
  for (const Case& c : cases) {
    auto answer = read(c.api, c.request);
    EXPECT_EQ(answer.status, c.status) << c.name << ": " << answer.body;
  }

  // A body that is no JSON at all.
  Headers headers = api_->headers();
  headers.emplace_back("Content-Type", "application/json");
  // The body stops inside a string, which a Json value cannot express, so it is sent as raw text
  // with the usual headers.
  auto broken = httpRequest(backend.port(), boost::beast::http::verb::post, "/functions/v1/read-invoice", headers,
                            R"({"company_id": ")");
  EXPECT_EQ(broken.status, 400) << broken.body;
  EXPECT_EQ(counted(), 0);
}

TEST_F(ReadInvoice, AFileOfExactlyFourMiBIsRead) {
  const std::string png = blankPng();
  // Zero bytes after the end of the PNG bring it to the limit exactly. With the 413 case above,
  // this pins the boundary: 4,194,304 bytes pass and one more is refused.
  const std::string padded = png + std::string(kFourMiB - png.size(), '\0');
  ASSERT_EQ(padded.size(), kFourMiB);
  auto answer = read(*api_, body(padded, "image/png"));
  ASSERT_EQ(answer.status, 200) << answer.body;
  // A blank photo is no invoice.
  EXPECT_EQ(answer.json().at("draft").at("is_invoice"), false);
}

TEST_F(ReadInvoice, TheMonthsQuotaIsSpentPerCompanyAndAnsweredAsTheClientReadsIt) {
  const std::string png = blankPng();
  for (int read = 1; read <= 3; ++read) {
    // The loop variable hides the method of the same name, hence this->read.
    auto answer = this->read(*api_, body(png, "image/png"));
    ASSERT_EQ(answer.status, 200) << answer.body;
    EXPECT_EQ(answer.json().at("used"), read);
  }
  auto spent = read(*api_, body(png, "image/png"));
  EXPECT_EQ(spent.status, 429);
  // Compares the whole body, so an extra or renamed field fails too.
  EXPECT_EQ(spent.json(), (Json{{"error", "quota"}, {"used", 3}, {"limit", 3}}));
  // The fourth request was refused and not charged, so the count stays at 3.
  EXPECT_EQ(counted(), 3);

  // Another company of another firm still reads.
  auto& backend = TestBackend::get();
  const Member other = backend.newMember(1);
  Json request = body(png, "image/png");
  // body() fills in company_, so the id must be replaced for the other member's request to be
  // allowed.
  request["company_id"] = other.companies.at(0);
  EXPECT_EQ(read(backend.api(other), request).status, 200);
}

}  // namespace vts::test
