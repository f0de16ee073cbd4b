#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "db/connection.h"
#include "support/crafted_pdfs.h"
#include "support/invoice_samples.h"
#include "support/eventually.h"
#include "support/held_reads.h"
#include "support/test_backend.h"
#include "util/crypto.h"

namespace vts::test {

namespace {

class ReadInvoiceLimits : public OneCompanyTest {
 protected:
  // Reads that last until the test ends them (HeldReads).
  static constexpr int kAnHour = 3600;
  // A server of the test's own, its reads killed after `seconds`. Its one
  // pooled database connection would be held by a read that kept it.
  static std::unique_ptr<ServerProcess> serverReadingFor(int seconds) {
    return std::make_unique<ServerProcess>(TestBackend::get().serverEnvironment(
        {{"VANTOREL_READ_INVOICE_SECONDS", std::to_string(seconds)},
         {"VANTOREL_READ_INVOICE_SLOTS", "2"},
         {"VANTOREL_READ_INVOICE_QUOTA", "100"},
         {"VANTOREL_DB_POOL", "1"}}));
  }
  static Json body(const std::string& company, const std::string& bytes,
                   const std::string& mediaType = "application/pdf") {
    return Json{{"company_id", company},
                {"kind", "purchase"},
                {"file_name", "invoice.pdf"},
                {"media_type", mediaType},
                {"pdf_base64", base64Encode(bytes)}};
  }
  static HttpAnswer read(const ServerProcess& server, const Member& member, const std::string& bytes) {
    return ApiClient(server.port(), TestBackend::kApiKey, member.accessToken())
        .post("/functions/v1/read-invoice", body(member.companies.at(0), bytes));
  }
  static std::future<HttpAnswer> readLater(const ServerProcess& server, const Member& member,
                                           const std::string& bytes) {
    return std::async(std::launch::async, [&server, member, bytes] { return read(server, member, bytes); });
  }
  static int counted(const std::string& company) {
    db::Connection owner(TestBackend::get().conninfo());
    const db::Result row =
        owner.exec("select coalesce(sum(used), 0) from documents.read_counts where company_id = $1", {company});
    return std::stoi(row.text(0, 0));
  }
};

}  // namespace

TEST_F(ReadInvoiceLimits, CraftedPdfsAnswer422AndCountNothingWhileOtherFirmsAreServed) {
  // Reads that stall last until the test ends them, as the read's own clock
  // would: a loaded machine cannot end them, or the others, first.
  const auto server = serverReadingFor(kAnHour);
  const Member other = TestBackend::get().newMember(1);
  const ApiClient otherApi(server->port(), TestBackend::kApiKey, other.accessToken());
  struct Case {
    const char* name;
    std::string pdf;
    const char* error;
    bool stalls;  // ended by the test; else answered on its own
  };
  const std::vector<Case> cases{
      {"forms nested nine deep", nestedFormsPdf(1, 9), "The file took too long to read", true},
      {"5,000 pages of nested forms", nestedFormsPdf(5000, 9), "The file took too long to read", true},
      {"a page of 200,000 points a side", hugePagePdf(), "A page of the PDF is too large to read", false},
  };
  for (const Case& c : cases) {
    // Sent twice by one company, each while another firm reads a document and a table.
    for (int time = 0; time < 2; ++time) {
      HeldReads crafted(*server);
      crafted.send(member_.accessToken(), body(company_, c.pdf));
      const HttpAnswer otherRead = read(*server, other, sampleInvoice("english-sale.pdf"));
      EXPECT_EQ(otherRead.status, 200) << c.name << ": " << otherRead.body;
      EXPECT_EQ(otherApi.get("/rest/v1/companies?select=id").status, 200) << c.name;
      if (!c.stalls) {
        ASSERT_TRUE(eventually([&] { return crafted.answered() == 1; })) << c.name;
      }
      for (const HttpAnswer& answer : crafted.end()) {
        EXPECT_EQ(answer.status, 422) << c.name << ": " << answer.body;
        EXPECT_EQ(answer.json().value("error", ""), c.error) << c.name;
      }
    }
  }
  EXPECT_EQ(counted(company_), 0);

  // The company's slot and quota are whole afterwards.
  const HttpAnswer good = read(*server, member_, sampleInvoice("albanian-purchase.pdf"));
  ASSERT_EQ(good.status, 200) << good.body;
  EXPECT_EQ(good.json().at("used"), 1);
}

// The read's own clock ends a read that would never end, and the place is
// given back.
TEST_F(ReadInvoiceLimits, AReadThatNeverEndsIsStoppedAtItsTime) {
  const auto server = serverReadingFor(2);
  for (int time = 0; time < 2; ++time) {
    const HttpAnswer answer = read(*server, member_, nestedFormsPdf(1, 9));
    EXPECT_EQ(answer.status, 422) << answer.body;
    EXPECT_EQ(answer.json().value("error", ""), "The file took too long to read");
  }
  EXPECT_EQ(counted(company_), 0);
}

TEST_F(ReadInvoiceLimits, APictureNeedingMoreMemoryThanAReaderMayTakeAnswers422AndCountsNothing) {
  // Within the pixel bounds, yet its decoded copies outgrow the smallest
  // address space a reader may be given. The read ends there on its own,
  // however long a loaded machine takes to get there.
  const auto server = std::make_unique<ServerProcess>(TestBackend::get().serverEnvironment(
      {{"VANTOREL_READ_INVOICE_MEMORY_MB", "256"}, {"VANTOREL_READ_INVOICE_QUOTA", "100"},
       {"VANTOREL_READ_INVOICE_SECONDS", std::to_string(kAnHour)}}));
  const ApiClient api(server->port(), TestBackend::kApiKey, member_.accessToken());
  const HttpAnswer answer =
      api.post("/functions/v1/read-invoice", body(company_, solidColourPng(6300, 6300), "image/png"));
  EXPECT_EQ(answer.status, 422) << answer.body;
  EXPECT_EQ(answer.json().value("error", ""), "The file is too large to read");
  EXPECT_EQ(counted(company_), 0);
  const HttpAnswer good = read(*server, member_, sampleInvoice("albanian-purchase.pdf"));
  EXPECT_EQ(good.status, 200) << good.body;
}

TEST_F(ReadInvoiceLimits, EachCompanyGetsASlotWhileAFurtherReadOfOneIsRefused) {
  const auto server = serverReadingFor(kAnHour);
  auto& backend = TestBackend::get();
  const Member second = backend.newMember(1);
  const Member third = backend.newMember(1);
  // An accountant of another firm who works on the first company too.
  const Member colleague = backend.newMember(0);
  db::Connection(backend.conninfo())
      .exec("insert into public.company_accountants (company_id, email, status, user_id)"
            " values ($1, $2, 'accepted', $3)",
            {company_, colleague.email, colleague.userId});
  const std::string stall = nestedFormsPdf(1, 9);

  HeldReads stalls(*server);
  stalls.send(member_.accessToken(), body(company_, stall));
  stalls.send(second.accessToken(), body(second.companies.at(0), stall));
  ASSERT_TRUE(eventually([&] { return childrenOf(server->pid()).size() == 2; })) << "two reads never ran at once";

  const HttpAnswer again = ApiClient(server->port(), TestBackend::kApiKey, colleague.accessToken())
                               .post("/functions/v1/read-invoice", body(company_, stall));
  EXPECT_EQ(again.status, 503) << again.body;
  EXPECT_EQ(again.json().value("error", ""), "A document of this company is being read; try again when it is done");
  const HttpAnswer full = read(*server, third, stall);
  EXPECT_EQ(full.status, 503) << full.body;
  EXPECT_EQ(full.json().value("error", ""), "The reading service is busy; try again in a moment");

  EXPECT_EQ(stalls.answered(), 0u) << "a stalling read ended before the others were refused";
  for (const HttpAnswer& answer : stalls.end()) EXPECT_EQ(answer.status, 422) << answer.body;
  // Slots are given back: the third firm reads now.
  const HttpAnswer later = read(*server, third, sampleInvoice("english-sale.pdf"));
  EXPECT_EQ(later.status, 200) << later.body;
}

// A firm sends a file that reads until it is stopped to each of two of its
// companies, as often as it may: by one user, or by one user and the owner
// login the firm made for its second company (a login of no firm of its
// own). Either way the firm holds one of the two places at a time, and
// another firm's ordinary read is answered meanwhile.
TEST_F(ReadInvoiceLimits, OneFirmsStallingFilesLeaveAPlaceForAnotherFirm) {
  const auto server = serverReadingFor(kAnHour);
  const std::string stall = nestedFormsPdf(1, 9);
  for (const bool ownerLogin : {false, true}) {
    SCOPED_TRACE(ownerLogin ? "the second company's owner login" : "one user");
    auto& backend = TestBackend::get();
    const Member attacker = backend.newMember(2);
    std::string secondToken = attacker.accessToken();
    if (ownerLogin) {
      const std::string email = attacker.userId + "-owner@test.vantorel";
      const HttpAnswer made = backend.api(attacker).post(
          "/functions/v1/client-access", Json{{"action", "set"},
                                              {"company_id", attacker.companies.at(1)},
                                              {"email", email},
                                              {"password", "owner-secret"}});
      ASSERT_EQ(made.status, 200) << made.body;
      secondToken = backend.signIn(email, "owner-secret").at("access_token").get<std::string>();
    }
    HeldReads stalls(*server);
    stalls.send(attacker.accessToken(), body(attacker.companies.at(0), stall));
    stalls.send(secondToken, body(attacker.companies.at(1), stall));
    // One reads and the other is turned away.
    ASSERT_TRUE(eventually([&] { return childrenOf(server->pid()).size() == 1 && stalls.answered() == 1; }))
        << "no stalling read ran, or both did";

    const HttpAnswer other = read(*server, member_, sampleInvoice("english-sale.pdf"));
    EXPECT_EQ(other.status, 200) << other.body;
    EXPECT_EQ(stalls.answered(), 1u) << "the stalling read ended before the other firm's read";
    std::multiset<int> statuses;
    for (const HttpAnswer& answer : stalls.end()) statuses.insert(answer.status);
    EXPECT_EQ(statuses, (std::multiset<int>{422, 503}));
    EXPECT_EQ(counted(attacker.companies.at(0)) + counted(attacker.companies.at(1)), 0);
  }
  EXPECT_EQ(read(*server, member_, sampleInvoice("english-sale.pdf")).status, 200);
  EXPECT_EQ(counted(company_), 3);
}

TEST_F(ReadInvoiceLimits, ShutdownEndsAReadInProgress) {
  auto server = serverReadingFor(600);
  auto stalled = readLater(*server, member_, nestedFormsPdf(1, 9));
  std::vector<pid_t> children;
  ASSERT_TRUE(eventually([&] { return (children = childrenOf(server->pid())).size() == 1; }));
  const pid_t child = children.at(0);

  // The reader holds nothing of the server's: no client socket, no database
  // connection. Right after its start the loader may still hold a library
  // open for a moment, so the check waits for that to pass.
  const auto descriptors = [&] {
    std::vector<std::string> names;
    std::error_code gone;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(child) + "/fd", gone))
      names.push_back(fd.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  EXPECT_TRUE(eventually([&] { return descriptors() == std::vector<std::string>{"0", "1", "2"}; }))
      << "the reader holds " << descriptors().size() << " descriptors";

  // It takes only processor time nothing else wants, and the OCR library's
  // threads wait without spinning. The server sets the policy once the
  // child has started.
  const auto policy = [&] {
    std::ifstream statFile("/proc/" + std::to_string(child) + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    std::istringstream afterName(stat.substr(stat.rfind(')') + 2));
    const std::vector<std::string> fields{std::istream_iterator<std::string>(afterName),
                                          std::istream_iterator<std::string>()};
    return fields.size() > 38U ? fields.at(38) : std::string();
  };
  EXPECT_TRUE(eventually([&] { return policy() == std::to_string(SCHED_IDLE); }))
      << "scheduling policy of the reader: " << policy();
  // Until the child has run its program, it shows the server's environment.
  const auto passiveWaits = [&] {
    std::ifstream environFile("/proc/" + std::to_string(child) + "/environ");
    const std::string environment((std::istreambuf_iterator<char>(environFile)), std::istreambuf_iterator<char>());
    return environment.find(std::string("OMP_WAIT_POLICY=PASSIVE") + '\0') != std::string::npos;
  };
  EXPECT_TRUE(eventually(passiveWaits)) << "the reader's threads may spin";

  // Far sooner than the read's own ten minutes.
  EXPECT_TRUE(server->terminate(std::chrono::seconds(30))) << "the server did not stop during a read";
  EXPECT_TRUE(eventually([&] { return kill(child, 0) != 0 && errno == ESRCH; })) << "the reader outlived the server";
  try {
    const HttpAnswer answer = stalled.get();
    EXPECT_NE(answer.status, 200);
  } catch (const std::exception&) {
    // The connection closed without an answer: the server has gone.
  }
}

}  // namespace vts::test
