// Another firm's one-row reads while one client floods one kind of route.
// Starts its own throwaway PostgreSQL and server; everything stays on this
// machine.
//
//   vantorel_flood_bench [seconds per run (default 3)] [rounds (default 3)]
//                        [flooding connections (default 16)] [server threads (default 2)]
//
// One reader (firm "reader", keep-alive connection) reads one partner by id
// without pause; meanwhile one client floods in turn:
//   quiet:       nothing, for reference;
//   sign-up:     new accounts (each hashes a password), the per-address
//                sign-up limit raised as a botnet of many addresses would;
//   anonymous:   JSON to the auth routes without a session (refresh tokens
//                that do not exist);
//   bulk write:  10,000-row upserts of firm "writer" (at most 4 at once);
//   read-invoice: crafted PDFs (a page of huge area drawn many times over)
//                to the invoice reader, as firm "writer".
// The floods run in turn, `rounds` times, so that a drifting machine load
// touches all alike; each flood's figures are the median of its rounds'
// p50 and p99, and p99 / quiet p99 is the ratio of those medians.
// VANTOREL_FLOOD_SKIP=<names> leaves out the floods whose names it holds
// (e.g. "read-invoice" while the reader still stalls on crafted files: a
// round waits for the flood's requests in flight before it ends).

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_measure.h"
#include "support/http_client.h"
#include "support/postgres_cluster.h"
#include "support/processes.h"
#include "support/server_process.h"
#include "util/crypto.h"

namespace {

using vt::bench::median;
using vt::bench::msSince;

using Clock = std::chrono::steady_clock;
using namespace vts;
using namespace vts::test;
namespace http = boost::beast::http;

constexpr const char* kApiKey = "bench-publishable-key";
constexpr int kReaderRows = 1000;
constexpr int kBulkRows = 10000;
constexpr int kMostWriters = 4;

struct Firm {
  std::string token;
  std::string company;
};

Firm makeFirm(const std::string& name, const std::map<std::string, std::string>& environment, std::uint16_t port) {
  const std::string email = name + "@bench.vantorel";
  auto user = runServerCommand({"create-user", email, "bench-password"}, environment);
  auto made = runServerCommand({"create-firm", email, "Firm " + name, "Company"}, environment);
  if (user.exitCode != 0 || made.exitCode != 0) throw std::runtime_error(user.err + made.err);
  Firm firm;
  std::istringstream lines(made.out);
  std::string kind, id;
  while (lines >> kind >> id) {
    std::string rest;
    std::getline(lines, rest);
    if (kind == "company") firm.company = id;
  }
  const auto session = ApiClient(port, kApiKey).post("/auth/v1/token?grant_type=password",
                                                      Json{{"email", email}, {"password", "bench-password"}});
  if (session.status != 200) throw std::runtime_error("sign-in failed: " + session.body);
  firm.token = session.json()["access_token"];
  return firm;
}

// A PDF whose one page is 200 by 200 inches and draws a full-page fill
// thousands of times: cheap to send, costly to render.
std::string craftedPdf() {
  std::string content;
  for (int i = 0; i < 20000; ++i) content += "0 0 14400 14400 re f\n";
  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  auto object = [&](const std::string& body) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
  };
  object("<< /Type /Catalog /Pages 2 0 R >>");
  object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 14400 14400] /Contents 4 0 R >>");
  object("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream");
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
  for (const auto offset : offsets) {
    char line[24];
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    pdf += line;
  }
  pdf += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

struct Flood {
  std::string name;
  int connections = 0;
  // One request of the flood on its connection; `n` makes each request its own.
  std::function<void(HttpConnection&, long n)> send;
};

struct Latencies {
  double p50 = 0;  // milliseconds
  double p99 = 0;
  long reads = 0;
  long floodRequests = 0;
};

Latencies run(std::uint16_t port, const Firm& reader, const Flood& flood, double seconds, std::atomic<long>& serial) {
  std::atomic<bool> stop{false};
  std::atomic<long> flooded{0};
  std::vector<std::thread> flooders;
  for (int i = 0; i < flood.connections; ++i) {
    flooders.emplace_back([&] {
      std::unique_ptr<HttpConnection> connection;
      while (!stop) {
        try {
          if (!connection) connection = std::make_unique<HttpConnection>(port);
          flood.send(*connection, serial++);
          ++flooded;
        } catch (const std::exception&) {
          connection.reset();  // closed by the server (a refusal): open another
        }
      }
    });
  }
  const Headers headers{{"apikey", kApiKey}, {"Authorization", "Bearer " + reader.token}};
  std::vector<double> latencies;
  HttpConnection connection(port);
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  long index = 0;
  while (Clock::now() < end) {
    const std::string target =
        "/rest/v1/partners?select=id,company_id&id=eq.reader-p" + std::to_string(index++ % kReaderRows);
    const auto start = Clock::now();
    const auto answer = connection.request(http::verb::get, target, headers);
    latencies.push_back(msSince(start));
    if (answer.status != 200) std::fprintf(stderr, "%s: a read answered %d\n", flood.name.c_str(), answer.status);
  }
  stop = true;
  for (auto& flooder : flooders) flooder.join();
  std::sort(latencies.begin(), latencies.end());
  Latencies out;
  out.reads = static_cast<long>(latencies.size());
  out.floodRequests = flooded;
  if (latencies.empty()) return out;
  out.p50 = latencies[latencies.size() / 2];
  out.p99 = latencies[std::min(latencies.size() - 1, latencies.size() * 99 / 100)];
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  const int connections = argc > 3 ? std::max(1, std::atoi(argv[3])) : 16;
  const int threads = argc > 4 ? std::max(1, std::atoi(argv[4])) : 2;
  try {
    PostgresCluster cluster;
    cluster.createDatabase("bench");
    const std::map<std::string, std::string> environment{
        {"VANTOREL_DB", cluster.conninfo("bench")},
        {"VANTOREL_DATA_DIR", cluster.folder() + "/server-data"},
        {"VANTOREL_PUBLISHABLE_KEY", kApiKey},
        {"VANTOREL_THREADS", std::to_string(threads)},
        {"VANTOREL_SIGN_UPS_PER_ADDRESS", "1000000"},
        {"VANTOREL_READ_INVOICE_QUOTA", "1000000"}};
    ServerProcess server(environment);
    const Firm reader = makeFirm("reader", environment, server.port());
    const Firm writer = makeFirm("writer", environment, server.port());
    Json rows = Json::array();
    for (int i = 0; i < kReaderRows; ++i) rows.push_back(Json{{"id", "reader-p" + std::to_string(i)}, {"company_id", reader.company}});
    if (ApiClient(server.port(), kApiKey, reader.token).upsert("partners", rows).status != 201) {
      throw std::runtime_error("the reader's partners were not written");
    }

    const Headers anonymous{{"apikey", kApiKey}, {"Content-Type", "application/json"}};
    const Headers asWriter{{"apikey", kApiKey},
                           {"Authorization", "Bearer " + writer.token},
                           {"Content-Type", "application/json"},
                           {"Prefer", "resolution=merge-duplicates"}};
    std::string bulk = "[";
    for (int i = 0; i < kBulkRows; ++i) {
      bulk += (i ? "," : "") + Json{{"id", "writer-p" + std::to_string(i)}, {"company_id", writer.company},
                                    {"name", "Partner " + std::to_string(i)}}.dump();
    }
    bulk += "]";
    const std::string invoice = Json{{"company_id", writer.company},
                                     {"kind", "purchase"},
                                     {"file_name", "crafted.pdf"},
                                     {"media_type", "application/pdf"},
                                     {"pdf_base64", base64Encode(craftedPdf())}}
                                    .dump();
    const std::vector<Flood> floods = {
        {"quiet", 0, {}},
        {"sign-up", connections,
         [&](HttpConnection& c, long n) {
           c.request(http::verb::post, "/auth/v1/signup", anonymous,
                     Json{{"email", "flood" + std::to_string(n) + "@bench.vantorel"},
                          {"password", "a long enough password"}}
                         .dump());
         }},
        {"anonymous JSON", connections,
         [&](HttpConnection& c, long n) {
           c.request(http::verb::post, "/auth/v1/token?grant_type=refresh_token", anonymous,
                     Json{{"refresh_token", "none-" + std::to_string(n)}}.dump());
         }},
        {"bulk write", std::min(connections, kMostWriters),
         [&](HttpConnection& c, long) { c.request(http::verb::post, "/rest/v1/partners", asWriter, bulk); }},
        {"read-invoice", connections,
         [&](HttpConnection& c, long) { c.request(http::verb::post, "/functions/v1/read-invoice", asWriter, invoice); }},
    };

    const char* skipText = std::getenv("VANTOREL_FLOOD_SKIP");
    const std::string skip = skipText ? skipText : "";
    std::vector<Flood> chosen;
    for (const auto& flood : floods)
      if (flood.name == "quiet" || skip.find(flood.name) == std::string::npos) chosen.push_back(flood);

    std::atomic<long> serial{0};
    std::map<std::string, std::vector<double>> p50s, p99s, reads, flooded;
    for (int round = 0; round < rounds; ++round) {
      for (const auto& flood : chosen) {
        const Latencies figures = run(server.port(), reader, flood, seconds, serial);
        p50s[flood.name].push_back(figures.p50);
        p99s[flood.name].push_back(figures.p99);
        reads[flood.name].push_back(static_cast<double>(figures.reads));
        flooded[flood.name].push_back(static_cast<double>(figures.floodRequests));
      }
    }
    const double quiet = median(p99s["quiet"]);
    std::printf("%-16s %10s %10s %12s %10s %14s\n", "flood", "p50 ms", "p99 ms", "p99/quiet", "reads", "flood requests");
    for (const auto& flood : chosen) {
      const double p99 = median(p99s[flood.name]);
      std::printf("%-16s %10.2f %10.2f %11.1fx %10.0f %14.0f\n", flood.name.c_str(), median(p50s[flood.name]), p99,
                  quiet > 0 ? p99 / quiet : 0.0, median(reads[flood.name]), median(flooded[flood.name]));
    }
    std::printf("(medians of %d interleaved rounds of %.1f s; %d flooding connections, %d server threads)\n", rounds,
                seconds, connections, threads);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vantorel_flood_bench: %s\n", error.what());
    return 1;
  }
}
