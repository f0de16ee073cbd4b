#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "db/connection.h"
#include "support/process_memory.h"
#include "support/raw_connection.h"
#include "support/test_backend.h"
#include "util/crypto.h"

// The routes that take a file or a large body besides the invoice reader:
// the assistant, the documents bucket, phone photos, statement forms and
// rentals. Each is attacked here as a stranger without a session and as a
// firm (or, for phone photos, anybody) flooding it while another firm reads.

namespace vts::test {

namespace {

namespace http = boost::beast::http;

constexpr std::size_t kKiB = 1024;
constexpr std::size_t kMiB = 1024 * kKiB;

std::string keyField() { return std::string("apikey: ") + TestBackend::kApiKey; }

// A request as a client writes it: request line, host, fields, blank line, body.
std::string request(const std::string& requestLine, const std::vector<std::string>& fields, const std::string& body) {
  std::string out = requestLine + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  for (const auto& field : fields) out += field + "\r\n";
  return out + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// A conversation with the assistant of about `bytes` bytes.
std::string conversation(std::size_t bytes) {
  Json messages = Json::array();
  const std::string question = "Sa është TVSH-ja për muajin e kaluar? ";
  const std::string answer = "TVSH-ja dorëzohet deri më 20 të muajit. ";
  std::size_t size = 0;
  for (int i = 0; size < bytes; ++i) {
    const bool user = i % 2 == 0;
    std::string text;
    for (int r = 0; r < 40; ++r) text += user ? question : answer;
    size += text.size() + 80;
    messages.push_back(Json{{"role", user ? "user" : "assistant"},
                            {"content", Json::array({Json{{"type", "text"}, {"text", text}}})}});
  }
  if (messages.back()["role"] == "assistant") messages.erase(messages.size() - 1);
  return Json{{"messages", std::move(messages)}, {"selected_client", ""}}.dump();
}

std::string pdf(std::size_t bytes) { return "%PDF-1.4\n" + std::string(bytes, 'x'); }

// `count` statement forms of twenty rows each, in `firm`'s name.
std::string forms(const std::string& firm, const std::string& prefix, int count) {
  Json rows = Json::array();
  for (int r = 0; r < 20; ++r) {
    rows.push_back(Json{{"type", "line"}, {"caption", "Rreshti " + std::to_string(r)}, {"source", "bsCash"},
                        {"subtract", false}, {"factor", 1.0}, {"sum_of", Json::array()}});
  }
  Json out = Json::array();
  for (int i = 0; i < count; ++i) {
    out.push_back(Json{{"id", prefix + std::to_string(i)}, {"firm_id", firm}, {"base", "bs"},
                       {"name", "Forma " + std::to_string(i)}, {"rows", rows}});
  }
  return out.dump();
}

// `count` returned rent-a-car contracts of `company`'s car `asset`.
std::string rentals(const std::string& company, const std::string& asset, const std::string& prefix, int count) {
  Json out = Json::array();
  for (int i = 0; i < count; ++i) {
    out.push_back(Json{{"id", prefix + std::to_string(i)}, {"company_id", company}, {"asset_id", asset},
                       {"partner_name", "Arben Gashi"}, {"picked_at", "2025-07-01T08:00:00.000Z"},
                       {"due_at", "2025-07-04T08:00:00.000Z"}, {"returned_at", "2025-07-04T08:00:00.000Z"},
                       {"daily_rate", 35.5}, {"km_out", 54000}, {"status", "returned"},
                       {"extras_items", Json::array()}});
  }
  return out.dump();
}

// A phone photo: a JPEG's start (a frame of 1600 by 1200) and `bytes` of data.
std::string photo(std::size_t bytes) {
  std::string out = "\xFF\xD8\xFF\xE0";
  out += std::string("\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 16);
  out += std::string("\xFF\xC0\x00\x11\x08\x04\xB0\x06\x40\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 19);
  out += std::string(bytes, '\x55');
  return out + "\xFF\xD9";
}

std::string captureBody(const std::string& token, const std::string& jpeg) {
  return Json{{"token", token}, {"media_type", "image/jpeg"}, {"image_base64", base64Encode(jpeg)}}.dump();
}

// The `n`th capture token of a run named `run` (the tokens' own alphabet, 14 long).
std::string captureToken(const std::string& run, int n) {
  const std::string alphabet = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
  std::string token = run;
  while (token.size() < 14) {
    token += alphabet[static_cast<std::size_t>(n % 57)];
    n /= 57;
  }
  return token;
}

std::string forged(std::string token) {
  char& c = token[token.size() - 3];
  c = c == 'A' ? 'B' : 'A';
  return token;
}

long long count(const std::string& query, const std::vector<db::Param>& parameters) {
  db::Connection owner(TestBackend::get().conninfo());
  return owner.exec(query, parameters).number(0, 0);
}

// A firm with a company holding a car, a partner, a statement form, a rental
// and a document: what its reads find.
struct Firm {
  Member member;
  std::string company;
  std::string car;
  std::string document;
};

Firm makeFirm(const ServerProcess& server, const std::string& name) {
  Firm firm{TestBackend::get().newMember(1), {}, {}, {}};
  firm.company = firm.member.companies.at(0);
  firm.car = firm.company + "-car";
  const ApiClient api(server.port(), TestBackend::kApiKey, firm.member.accessToken());
  EXPECT_EQ(api.upsert("fixed_assets", Json{{"id", firm.car}, {"company_id", firm.company}, {"name", "Golf"},
                                            {"purchase_date", "2024-03-15"}, {"category", "vehicles"}})
                .status,
            201);
  EXPECT_EQ(api.upsert("partners", Json{{"id", firm.company + "-p"}, {"company_id", firm.company}, {"name", name}})
                .status,
            201);
  EXPECT_EQ(api.post("/rest/v1/statement_forms", Json::parse(forms(firm.member.firmId, firm.company + "-form", 1)),
                     "resolution=merge-duplicates")
                .status,
            201);
  EXPECT_EQ(api.post("/rest/v1/vehicle_rentals", Json::parse(rentals(firm.company, firm.car, firm.company + "-r", 1)),
                     "resolution=merge-duplicates")
                .status,
            201);
  firm.document = firm.company + "/blerje/own.pdf";
  Headers headers = api.headers();
  headers.emplace_back("Content-Type", "application/pdf");
  EXPECT_EQ(httpRequest(server.port(), http::verb::post, "/storage/v1/object/documents/" + firm.document, headers,
                        pdf(64 * kKiB))
                .status,
            200);
  return firm;
}

// Every read of `firm` once: its partner, user record, document, forms and
// rentals. Empty when each answered 200 with the firm's own rows, else what
// went wrong.
std::string readsOf(const ServerProcess& server, const Firm& firm) {
  const ApiClient api(server.port(), TestBackend::kApiKey, firm.member.accessToken());
  std::string wrong;
  const auto expect = [&](const char* what, const HttpAnswer& answer, const std::function<bool(const Json&)>& own) {
    if (answer.status != 200) {
      wrong += std::string(what) + " answered " + std::to_string(answer.status) + ": " + answer.body.substr(0, 200) + "\n";
    } else if (own && !own(answer.json())) {
      wrong += std::string(what) + " gave " + answer.body.substr(0, 200) + "\n";
    }
  };
  const auto oneRow = [](const std::string& id) {
    return [id](const Json& rows) { return rows.size() == 1 && rows[0].value("id", "") == id; };
  };
  expect("the partner", api.get("/rest/v1/partners?select=id&id=eq." + firm.company + "-p"),
         oneRow(firm.company + "-p"));
  expect("the user record", api.get("/auth/v1/user"),
         [&](const Json& user) { return user.value("id", "") == firm.member.userId; });
  expect("the forms", api.get("/rest/v1/statement_forms?select=id"), oneRow(firm.company + "-form0"));
  expect("the rentals", api.get("/rest/v1/vehicle_rentals?select=id"), oneRow(firm.company + "-r0"));
  const HttpAnswer document = httpRequest(server.port(), http::verb::get,
                                          "/storage/v1/object/authenticated/documents/" + firm.document, api.headers());
  if (document.status != 200 || document.body != pdf(64 * kKiB)) {
    wrong += "the document answered " + std::to_string(document.status) + "\n";
  }
  return wrong;
}

// Waits for `work` at most a minute: a read that never comes fails the test
// instead of hanging it.
template <typename T>
bool within(std::future<T>& work) {
  return work.wait_for(std::chrono::minutes(1)) == std::future_status::ready;
}

}  // namespace

// Large bodies sent at once without a session, or with a forged token, to
// each route: every one is answered 401 from its header, the server never
// holds them, nothing is stored, and the firm they name is answered after.
TEST(LargeBodySurfaces, LargeBodiesWithoutASessionAreRefusedUnread) {
  auto& backend = TestBackend::get();
  ServerProcess server(backend.serverEnvironment());
  const Firm victim = makeFirm(server, "Victim");
  const std::string company = victim.company;
  ASSERT_EQ(readsOf(server, victim), "");
  const long long before = peakResidentKiB(server.pid());

  struct Case {
    const char* what;
    std::string requestLine;
    const char* type;
    std::string body;
  };
  const std::vector<Case> cases = {
      {"assistant", "POST /functions/v1/assistant", "application/json", conversation(3 * kMiB / 2)},
      {"documents bucket", "POST /storage/v1/object/documents/" + company + "/blerje/unsigned.pdf", "application/pdf",
       pdf(19 * kMiB)},
      {"statement forms", "POST /rest/v1/statement_forms", "application/json",
       forms(victim.member.firmId, company + "-unsigned-form", 2000)},
      {"rentals", "POST /rest/v1/vehicle_rentals", "application/json",
       rentals(company, victim.car, company + "-unsigned-r", 10000)},
  };
  const std::vector<std::pair<const char*, std::vector<std::string>>> callers = {
      {"no session", {}},
      {"a forged token", {"Authorization: Bearer " + forged(victim.member.accessToken())}},
  };
  constexpr int kSenders = 16;
  for (const Case& c : cases) {
    ASSERT_GT(c.body.size(), 1 * kMiB) << c.what;
    for (const auto& [caller, fields] : callers) {
      std::vector<std::string> header = fields;
      header.push_back(keyField());
      header.push_back(std::string("Content-Type: ") + c.type);
      const std::string bytes = request(c.requestLine, header, c.body);
      std::vector<std::future<std::vector<RawAnswer>>> senders;
      for (int i = 0; i < kSenders; ++i) {
        senders.push_back(std::async(std::launch::async, [&] {
          RawConnection connection(server.port());
          connection.send(bytes);
          return answersIn(connection.readToEnd());
        }));
      }
      for (auto& sender : senders) {
        const auto answers = sender.get();
        ASSERT_EQ(answers.size(), 1u) << c.what << ", " << caller;
        EXPECT_EQ(answers[0].status, 401) << c.what << ", " << caller << ": " << answers[0].body;
      }
    }
  }
  // Reading them would have taken over 700 MiB.
  EXPECT_LT(peakResidentKiB(server.pid()) - before, 32 * 1024);
  EXPECT_EQ(count("select count(*) from storage.objects where bucket = 'documents' and path = $1",
                  {company + "/blerje/unsigned.pdf"}),
            0);
  EXPECT_EQ(count("select count(*) from public.statement_forms where firm_id = $1", {victim.member.firmId}), 1);
  EXPECT_EQ(count("select count(*) from public.vehicle_rentals where company_id = $1", {company}), 1);
  EXPECT_EQ(readsOf(server, victim), "");
}

// One firm floods each route with large bodies on many connections (phone
// photos: anybody, without a session) while another firm reads its partner,
// user record, forms, rentals and document: every read is answered with the
// reader's own rows while the flood runs, the flood's own requests are
// served or told the server is busy, and the server answers afterwards.
TEST(LargeBodySurfaces, AnotherFirmsReadsAnswerWhileEachRouteIsFlooded) {
  auto& backend = TestBackend::get();
  ServerProcess server(backend.serverEnvironment({{"VANTOREL_THREADS", "2"},
                                                  {"VANTOREL_ASSISTANT_QUOTA", "1000000"},
                                                  {"VANTOREL_CAPTURE_UPLOADS_PER_MINUTE", "1000000"}}));
  const Firm reader = makeFirm(server, "Reader");
  const Firm writer = makeFirm(server, "Writer");
  const Headers asWriter{{"apikey", TestBackend::kApiKey},
                         {"Authorization", "Bearer " + writer.member.accessToken()},
                         {"Content-Type", "application/json"},
                         {"Prefer", "resolution=merge-duplicates"}};
  const Headers asWriterFile{{"apikey", TestBackend::kApiKey},
                             {"Authorization", "Bearer " + writer.member.accessToken()},
                             {"Content-Type", "application/pdf"},
                             {"x-upsert", "true"}};
  const Headers anybody{{"apikey", TestBackend::kApiKey}, {"Content-Type", "application/json"}};
  const std::string talk = conversation(512 * kKiB);
  const std::string file = pdf(4 * kMiB);
  const std::string capture = captureBody("NoSuchCode2345", photo(4 * kMiB - 4 * kKiB));
  const std::string writerForms = forms(writer.member.firmId, writer.company + "-flood-form", 200);
  const std::string writerRentals = rentals(writer.company, writer.car, writer.company + "-flood-r", 1000);
  const std::string folder = "/storage/v1/object/documents/" + writer.company + "/blerje/flood-";
  // Table writes this large take threads of their own, a few at once: more
  // connections only wait in their line.
  constexpr int kConnections = 16;
  constexpr int kWriters = 4;

  struct Flood {
    const char* what;
    std::function<HttpAnswer(HttpConnection&, int slot)> send;
    int served;  // the status of a request the server took
    int connections;
  };
  const std::vector<Flood> floods = {
      {"assistant",
       [&](HttpConnection& c, int) { return c.request(http::verb::post, "/functions/v1/assistant", asWriter, talk); },
       200, kConnections},
      {"documents bucket",
       [&](HttpConnection& c, int slot) {
         return c.request(http::verb::post, folder + std::to_string(slot) + ".pdf", asWriterFile, file);
       },
       200, kConnections},
      {"phone photos",
       [&](HttpConnection& c, int) {
         return c.request(http::verb::post, "/functions/v1/capture-upload", anybody, capture);
       },
       404, kConnections},
      {"statement forms",
       [&](HttpConnection& c, int) {
         return c.request(http::verb::post, "/rest/v1/statement_forms", asWriter, writerForms);
       },
       201, kWriters},
      {"rentals",
       [&](HttpConnection& c, int) {
         return c.request(http::verb::post, "/rest/v1/vehicle_rentals", asWriter, writerRentals);
       },
       201, kWriters},
  };
  for (const Flood& flood : floods) {
    SCOPED_TRACE(flood.what);
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::map<int, int> answered;  // status: how many; 0 for a connection closed without an answer
    int total = 0;
    std::vector<std::thread> flooders;
    for (int slot = 0; slot < flood.connections; ++slot) {
      flooders.emplace_back([&, slot] {
        std::unique_ptr<HttpConnection> connection;
        while (!stop) {
          int status = 0;
          try {
            if (!connection) connection = std::make_unique<HttpConnection>(server.port());
            status = flood.send(*connection, slot).status;
          } catch (const std::exception&) {
            connection.reset();  // closed after a refusal: a new one
          }
          const std::lock_guard lock(mutex);
          ++answered[status];
          ++total;
        }
      });
    }
    const auto flooded = [&] {
      const std::lock_guard lock(mutex);
      return total;
    };
    for (int wait = 0; wait < 600 && flooded() < flood.connections; ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_GE(flooded(), flood.connections) << "the flood never got going";

    auto reads = std::async(std::launch::async, [&] {
      std::string wrong;
      for (int round = 0; round < 5; ++round) wrong += readsOf(server, reader);
      return wrong;
    });
    const bool read = within(reads);
    const int duringReads = flooded();
    stop = true;
    for (auto& flooder : flooders) flooder.join();
    ASSERT_TRUE(read) << "the reader waited a minute";
    EXPECT_EQ(reads.get(), "");
    EXPECT_GT(total, duringReads) << "the flood had stopped before the reads were done";

    EXPECT_GE(answered[flood.served], flood.connections);
    for (const auto& [status, times] : answered) {
      EXPECT_TRUE(status == flood.served || status == 429 || status == 503 || status == 0)
          << times << " answered " << status;
    }
    EXPECT_LT(answered[0], total / 10 + 1) << "connections closed without an answer";
  }
  EXPECT_EQ(httpGet(server.port(), "/health").status, 200);
  EXPECT_EQ(readsOf(server, reader), "");
}

// Phone photos need no session: 64 of 4 MiB sent at once, each to a capture
// of its own, cost the server no more than its budget of bodies being read
// and the functions working on them; a photo the server was too busy for is
// told so and taken when sent again, and once the photos are stored the
// server gives their memory back. Another firm reads throughout.
TEST(LargeBodySurfaces, ManyPhotosAtOnceAreBoundedByTheBodyBudgetAndGivenBack) {
  auto& backend = TestBackend::get();
  ServerProcess server(backend.serverEnvironment({{"VANTOREL_CAPTURE_UPLOADS_PER_MINUTE", "1000000"},
                                                  {"VANTOREL_BODY_BUDGET_MIB", "64"},
                                                  {"VANTOREL_WORKERS", "4"}}));
  const Firm reader = makeFirm(server, "Reader");
  const Member owner = backend.newMember(1);
  const ApiClient ownerApi(server.port(), TestBackend::kApiKey, owner.accessToken());
  constexpr int kPhotos = 64;
  const std::string run = "Ph" + captureToken("", static_cast<int>(::getpid() % 100000)).substr(0, 4);
  std::vector<std::string> tokens;
  std::vector<std::string> bodies;
  for (int i = 0; i < kPhotos; ++i) {
    tokens.push_back(captureToken(run, i));
    ASSERT_EQ(ownerApi.post("/rest/v1/captures", Json{{"token", tokens.back()}, {"kind", "stamp"}}).status, 201);
    std::string jpeg = photo(4 * kMiB - 4 * kKiB);
    jpeg[200] = static_cast<char>(i);  // each photo its own
    bodies.push_back(captureBody(tokens.back(), jpeg));
  }
  ASSERT_EQ(readsOf(server, reader), "");
  const long long residentBefore = residentKiB(server.pid());

  const std::string header = "POST /functions/v1/capture-upload";
  std::vector<std::future<std::vector<RawAnswer>>> senders;
  for (int i = 0; i < kPhotos; ++i) {
    senders.push_back(std::async(std::launch::async, [&, i] {
      RawConnection connection(server.port());
      connection.send(request(header, {keyField(), "Content-Type: application/json", "Connection: close"}, bodies[i]));
      return answersIn(connection.readToEnd());
    }));
  }
  auto reads = std::async(std::launch::async, [&] { return readsOf(server, reader); });
  ASSERT_TRUE(within(reads)) << "the reader waited a minute";
  EXPECT_EQ(reads.get(), "");

  std::vector<int> busy;
  for (int i = 0; i < kPhotos; ++i) {
    const auto answers = senders[static_cast<std::size_t>(i)].get();
    ASSERT_EQ(answers.size(), 1u) << i;
    if (answers[0].status == 503) {
      busy.push_back(i);
      continue;
    }
    EXPECT_EQ(answers[0].status, 200) << i << ": " << answers[0].body;
  }
  // At most 64 MiB of bodies read at once, and two functions at work, each
  // with the body parsed, the photo decoded and sent on (some 20 MiB each);
  // reading every body at once would have taken over a gigabyte.
  const long long peak = peakResidentKiB(server.pid()) - residentBefore;
  EXPECT_LT(peak, 192 * 1024) << "KiB at the peak over the server's own";

  // Those it was too busy for are taken now, one after the other.
  for (const int i : busy) {
    const auto again =
        httpRequest(server.port(), http::verb::post, "/functions/v1/capture-upload",
                    {{"apikey", TestBackend::kApiKey}, {"Content-Type", "application/json"}}, bodies[static_cast<std::size_t>(i)]);
    EXPECT_EQ(again.status, 200) << i << ": " << again.body;
  }
  // Pooled database connections that carried a photo were closed once idle,
  // not kept with buffers of its size (they held some 33 MiB here).
  long long after = residentKiB(server.pid());
  for (int wait = 0; wait < 50 && after - residentBefore > 24 * 1024; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    after = residentKiB(server.pid());
  }
  EXPECT_LT(after - residentBefore, 24 * 1024) << "KiB still held after " << kPhotos << " photos of 4 MiB";
  for (int i = 0; i < kPhotos; ++i) {
    const Json rows = ownerApi.get("/rest/v1/captures?select=image_base64&token=eq." + tokens[static_cast<std::size_t>(i)]).json();
    ASSERT_EQ(rows.size(), 1u) << i;
    EXPECT_EQ(rows[0].value("image_base64", ""), Json::parse(bodies[static_cast<std::size_t>(i)])["image_base64"]) << i;
  }

  EXPECT_EQ(readsOf(server, reader), "");
}

}  // namespace vts::test
