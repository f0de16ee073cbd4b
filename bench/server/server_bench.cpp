// REST layer against raw libpq on the same database: single-row reads by id
// and 1,000-row company reads, from concurrent clients. Starts its own
// throwaway PostgreSQL and server; everything stays on this machine.
//
//   vantorel_server_bench [seconds per run (default 3)] [clients (default 8)]

#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "db/connection.h"
#include "support/http_client.h"
#include "support/postgres_cluster.h"
#include "support/processes.h"
#include "support/server_process.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace vts;
using namespace vts::test;
namespace http = boost::beast::http;

constexpr const char* kApiKey = "bench-publishable-key";
constexpr int kRows = 1000;

struct Figures {
  double perSecond = 0;
  double p50 = 0;  // microseconds
  double p99 = 0;
};

// Runs `clients` workers for `seconds`; each makes its own connection with
// `connect` and then calls the request it returns until time is up.
Figures measure(int clients, double seconds,
                const std::function<std::function<void(std::mt19937&)>(int)>& connect) {
  std::vector<std::vector<double>> latencies(clients);
  std::atomic<int> ready{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  Clock::time_point start, end;
  for (int c = 0; c < clients; ++c) {
    threads.emplace_back([&, c] {
      auto request = connect(c);
      std::mt19937 random(static_cast<unsigned>(c) + 1);
      for (int i = 0; i < 50; ++i) request(random);  // warm-up
      ++ready;
      while (!go) std::this_thread::yield();
      const auto stop = Clock::now() + std::chrono::duration<double>(seconds);
      for (;;) {
        const auto before = Clock::now();
        if (before >= stop) break;
        request(random);
        latencies[c].push_back(std::chrono::duration<double, std::micro>(Clock::now() - before).count());
      }
    });
  }
  while (ready < clients) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  start = Clock::now();
  go = true;
  for (auto& t : threads) t.join();
  end = Clock::now();
  std::vector<double> all;
  for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
  std::sort(all.begin(), all.end());
  Figures figures;
  if (all.empty()) return figures;
  figures.perSecond = static_cast<double>(all.size()) / std::chrono::duration<double>(end - start).count();
  figures.p50 = all[all.size() / 2];
  figures.p99 = all[std::min(all.size() - 1, all.size() * 99 / 100)];
  return figures;
}

void report(const std::string& name, const Figures& rest, const Figures& raw) {
  std::printf("%-28s %12s %10s %10s\n", name.c_str(), "req/s", "p50 us", "p99 us");
  std::printf("  %-26s %12.0f %10.0f %10.0f\n", "raw libpq", raw.perSecond, raw.p50, raw.p99);
  std::printf("  %-26s %12.0f %10.0f %10.0f\n", "REST (row rules on)", rest.perSecond, rest.p50, rest.p99);
  std::printf("  %-26s %12.2f\n\n", "REST / raw throughput", rest.perSecond / raw.perSecond);
}

std::string checked(const HttpAnswer& answer, int status) {
  if (answer.status != status) throw std::runtime_error("unexpected answer " + std::to_string(answer.status) + ": " + answer.body);
  return answer.body;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
  const int clients = argc > 2 ? std::atoi(argv[2]) : 8;
  try {
    PostgresCluster cluster;
    cluster.createDatabase("bench");
    const std::string conninfo = cluster.conninfo("bench");
    const std::map<std::string, std::string> environment{{"VANTOREL_DB", conninfo},
                                                         {"VANTOREL_DATA_DIR", cluster.folder() + "/server-data"},
                                                         {"VANTOREL_PUBLISHABLE_KEY", kApiKey},
                                                         {"VANTOREL_THREADS", std::to_string(clients)}};
    ServerProcess server(environment);

    // Twenty firms with one company and 1,000 partners each; the benchmark
    // reads as the user of firm "a", the last one made.
    std::string token;
    std::string companyA;
    std::vector<std::string> firms;
    for (int i = 1; i < 20; ++i) firms.push_back("f" + std::to_string(i));
    firms.push_back("a");
    for (const auto& firm : firms) {
      const std::string email = firm + "@bench.vantorel";
      auto user = runServerCommand({"create-user", email, "bench-password"}, environment);
      auto made = runServerCommand({"create-firm", email, "Firm " + firm, "Company"}, environment);
      if (user.exitCode != 0 || made.exitCode != 0) throw std::runtime_error(user.err + made.err);
      std::istringstream lines(made.out);
      std::string kind, id, company;
      while (lines >> kind >> id) {
        std::string rest;
        std::getline(lines, rest);
        if (kind == "company") company = id;
      }
      ApiClient anonymous(server.port(), kApiKey);
      token = Json::parse(checked(anonymous.post("/auth/v1/token?grant_type=password",
                                                 Json{{"email", email}, {"password", "bench-password"}}),
                                  200))["access_token"];
      Json rows = Json::array();
      for (int i = 0; i < kRows; ++i) rows.push_back(Json{{"id", firm + "-p" + std::to_string(i)}, {"company_id", company}});
      checked(ApiClient(server.port(), kApiKey, token).upsert("partners", rows), 201);
      companyA = company;
    }
    {
      db::Connection owner(conninfo);
      owner.exec("analyze");
    }
    const Headers headers{{"apikey", kApiKey}, {"Authorization", "Bearer " + token}};
    std::printf("%d clients, %.1f s per run, server threads %d\n\n", clients, seconds, clients);

    auto restClient = [&](const std::function<std::string(std::mt19937&)>& target, std::size_t expectRows) {
      return [&, target, expectRows](int) -> std::function<void(std::mt19937&)> {
        auto connection = std::make_shared<HttpConnection>(server.port());
        return [connection, &headers, target, expectRows](std::mt19937& random) {
          auto answer = connection->request(http::verb::get, target(random), headers);
          if (answer.status != 200 || (expectRows == 1 && answer.body.size() < 10)) {
            throw std::runtime_error("REST read failed: " + answer.body);
          }
        };
      };
    };
    auto rawClient = [&](const std::string& sql, const std::function<std::string(std::mt19937&)>& value,
                         int expectRows) {
      return [&, sql, value, expectRows](int) -> std::function<void(std::mt19937&)> {
        auto connection = std::make_shared<db::Connection>(conninfo);
        PQclear(PQprepare(connection->raw(), "q", sql.c_str(), 1, nullptr));
        return [connection, value, expectRows](std::mt19937& random) {
          const std::string parameter = value(random);
          const char* values[] = {parameter.c_str()};
          PGresult* result = PQexecPrepared(connection->raw(), "q", 1, values, nullptr, nullptr, 0);
          std::size_t bytes = 0;
          const int rows = PQntuples(result);
          for (int r = 0; r < rows; ++r)
            for (int c = 0; c < PQnfields(result); ++c) bytes += static_cast<std::size_t>(PQgetlength(result, r, c));
          PQclear(result);
          if (rows != expectRows || bytes == 0) throw std::runtime_error("raw read failed");
        };
      };
    };

    auto randomId = [](std::mt19937& random) { return "a-p" + std::to_string(random() % kRows); };
    report("single-row read by id",
           measure(clients, seconds,
                   restClient([&](std::mt19937& r) { return "/rest/v1/partners?select=*&id=eq." + randomId(r); }, 1)),
           measure(clients, seconds, rawClient("select * from public.partners where id = $1", randomId, 1)));
    report("1,000-row company read",
           measure(clients, seconds,
                   restClient([&](std::mt19937&) { return "/rest/v1/partners?select=*&company_id=eq." + companyA; },
                              kRows)),
           measure(clients, seconds,
                   rawClient("select * from public.partners where company_id = $1",
                             [&](std::mt19937&) { return companyA; }, kRows)));
  } catch (const std::exception& error) {
    std::cerr << "vantorel_server_bench: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
