// Realtime fan-out: how long a committed change takes to reach the sockets
// that listen to it, and what each change costs the server's and the
// database's processors. Starts its own throwaway PostgreSQL and server;
// everything stays on this machine.
//
//   vantorel_realtime_bench [changes per round (default 2000)] [subscribers (default 20)] [rounds (default 5)]
//                           [server I/O threads (default 2)]
//
// Firm "a" has `subscribers` sockets on its company's cash movements; firm
// "b" a quarter as many on every cash movement (they get none of a's: their
// access is checked and refused). A writer connected to the database as its
// owner (so no REST work is counted) inserts rows of a's company one per
// transaction, a change every 2 ms, and each socket notes when each change
// arrives:
//   latency:  from just before the insert is sent to the socket's receipt of
//             its change message, over all sockets and changes (p50, p99);
//   server:   the server process's processor time per change;
//   database: the cluster's processor time per change (the writer's inserts
//             included, so this is a floor plus whatever the server asks).
// A burst round then inserts 500 rows in one transaction: the time until
// every socket has all 500. Figures are medians of the rounds (each round's
// own are printed). VANTOREL_BENCH_SERVER=<path> runs another build of the
// server (to compare before and after a change, run both in turn).

#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_measure.h"
#include "process_times.h"
#include "db/connection.h"
#include "support/http_client.h"
#include "support/postgres_cluster.h"
#include "support/processes.h"
#include "support/realtime_client.h"
#include "support/server_process.h"

namespace {

using vt::bench::median;
using vt::bench::percentile;

using Clock = std::chrono::steady_clock;
using namespace vts;
using namespace vts::test;
using namespace vts::bench;

constexpr const char* kApiKey = "bench-publishable-key";
constexpr int kBurst = 500;

// The cluster's processor seconds so far: the postmaster and its children.
std::map<pid_t, double> databaseTimes(pid_t postmaster) {
  std::map<pid_t, double> out{{postmaster, processSeconds(postmaster)}};
  for (pid_t child : childrenOf(postmaster)) out[child] = processSeconds(child);
  return out;
}

double databaseSeconds(const std::map<pid_t, double>& before, const std::map<pid_t, double>& after) {
  double seconds = 0;
  for (const auto& [pid, used] : after) {
    auto earlier = before.find(pid);
    seconds += used - (earlier == before.end() ? 0 : earlier->second);
  }
  return seconds;
}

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
  ApiClient anonymous(port, kApiKey);
  auto answer =
      anonymous.post("/auth/v1/token?grant_type=password", Json{{"email", email}, {"password", "bench-password"}});
  if (answer.status != 200) throw std::runtime_error("sign-in failed: " + answer.body);
  firm.token = Json::parse(answer.body)["access_token"];
  return firm;
}

std::unique_ptr<RealtimeClient> subscribe(std::uint16_t port, const std::string& token, const Json& listener) {
  auto client = std::make_unique<RealtimeClient>(port, kApiKey);
  client->send({{"type", "access_token"}, {"token", token}});
  client->send({{"type", "join"}, {"channel", "cash"}, {"listeners", Json::array({listener})}});
  auto joined = client->receive();
  if (!joined || joined->at("type") != "joined") throw std::runtime_error("join failed");
  return client;
}

// Each subscriber reads `expected` changes on a thread of its own and notes
// when each arrived (by the row's number in the round).
struct Receipts {
  std::vector<std::vector<Clock::time_point>> arrived;  // per subscriber, per change
  std::atomic<int> failures{0};
};

void receive(std::vector<std::unique_ptr<RealtimeClient>>& subscribers, const std::string& prefix, int expected,
             Receipts& receipts, std::vector<std::thread>& threads) {
  receipts.arrived.assign(subscribers.size(), std::vector<Clock::time_point>(static_cast<std::size_t>(expected)));
  for (std::size_t s = 0; s < subscribers.size(); ++s) {
    threads.emplace_back([&subscribers, &receipts, prefix, expected, s] {
      for (int i = 0; i < expected; ++i) {
        auto change = subscribers[s]->receive(std::chrono::seconds(30));
        const auto now = Clock::now();
        if (!change || change->value("type", "") != "change" || change->at("id").get<std::string>().rfind(prefix, 0) != 0) {
          if (!receipts.failures++) std::cerr << "unexpected: " << (change ? change->dump() : "nothing") << "\n";
          return;
        }
        const std::string id = change->at("id");
        receipts.arrived[s][std::stoul(id.substr(prefix.size()))] = now;
      }
    });
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int changes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
  const int subscriberCount = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
  const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
  const int serverThreads = argc > 4 ? std::max(1, std::atoi(argv[4])) : 2;
  const char* binaryText = std::getenv("VANTOREL_BENCH_SERVER");
  const std::string binary = binaryText ? binaryText : "";
  try {
    PostgresCluster cluster;
    cluster.createDatabase("bench");
    const std::string conninfo = cluster.conninfo("bench");
    const std::map<std::string, std::string> environment{{"VANTOREL_DB", conninfo},
                                                         {"VANTOREL_DATA_DIR", cluster.folder() + "/server-data"},
                                                         {"VANTOREL_PUBLISHABLE_KEY", kApiKey},
                                                         {"VANTOREL_THREADS", std::to_string(serverThreads)}};
    ServerProcess server(environment, {}, binary);
    const Firm a = makeFirm("a", environment, server.port());
    const Firm b = makeFirm("b", environment, server.port());

    pid_t serverPid = 0;
    const auto children = childrenOf(getpid());
    for (pid_t child : children)
      if (children.size() == 1 || commandOf(child) == "vantorel-server") serverPid = child;
    pid_t postmaster = 0;
    {
      std::ifstream pidFile(cluster.folder() + "/data/postmaster.pid");
      pidFile >> postmaster;
    }
    if (serverPid == 0 || postmaster == 0) throw std::runtime_error("cannot find the processes to time");

    std::vector<std::unique_ptr<RealtimeClient>> subscribers;
    for (int i = 0; i < subscriberCount; ++i) {
      subscribers.push_back(subscribe(server.port(), a.token,
                                      {{"id", i}, {"table", "cash_movements"}, {"filter", "company_id=eq." + a.company}}));
    }
    std::vector<std::unique_ptr<RealtimeClient>> outsiders;
    for (int i = 0; i < std::max(1, subscriberCount / 4); ++i) {
      outsiders.push_back(subscribe(server.port(), b.token, {{"id", i}, {"table", "cash_movements"}}));
    }

    db::Connection writer(conninfo);
    const std::string insert =
        "insert into public.cash_movements (id, company_id, date, kind, amount, description, cashier)"
        " values ($1, $2, date '2026-12-01', 'in', 125000, 'Shitje me para në dorë, fatura 2026/0412', 'Arta')";

    std::vector<double> p50s, p99s, serverCpu, databaseCpu, bursts;
    std::printf("%-6s %10s %10s %14s %16s %10s\n", "round", "p50 µs", "p99 µs", "server µs/chg", "database µs/chg",
                "burst ms");
    for (int round = 0; round < rounds; ++round) {
      // Paced changes, one transaction each.
      const std::string prefix = "r" + std::to_string(round) + "-";
      Receipts receipts;
      std::vector<std::thread> threads;
      receive(subscribers, prefix, changes, receipts, threads);
      std::vector<Clock::time_point> sent(static_cast<std::size_t>(changes));
      const double serverBefore = processSeconds(serverPid);
      const auto databaseBefore = databaseTimes(postmaster);
      auto next = Clock::now();
      for (int i = 0; i < changes; ++i) {
        std::this_thread::sleep_until(next);
        next += std::chrono::milliseconds(2);
        sent[static_cast<std::size_t>(i)] = Clock::now();
        writer.exec(insert, {prefix + std::to_string(i), a.company});
      }
      for (auto& thread : threads) thread.join();
      const double serverUsed = processSeconds(serverPid) - serverBefore;
      const double databaseUsed = databaseSeconds(databaseBefore, databaseTimes(postmaster));
      if (receipts.failures) throw std::runtime_error("a subscriber missed changes");
      std::vector<double> latencies;
      for (const auto& arrived : receipts.arrived) {
        for (int i = 0; i < changes; ++i) {
          latencies.push_back(
              std::chrono::duration<double, std::micro>(arrived[static_cast<std::size_t>(i)] - sent[static_cast<std::size_t>(i)])
                  .count());
        }
      }
      std::sort(latencies.begin(), latencies.end());

      // A burst in one transaction.
      const std::string burstPrefix = "b" + std::to_string(round) + "-";
      Receipts burstReceipts;
      std::vector<std::thread> burstThreads;
      receive(subscribers, burstPrefix, kBurst, burstReceipts, burstThreads);
      const auto burstStart = Clock::now();
      writer.exec("begin");
      for (int i = 0; i < kBurst; ++i) writer.exec(insert, {burstPrefix + std::to_string(i), a.company});
      writer.exec("commit");
      for (auto& thread : burstThreads) thread.join();
      if (burstReceipts.failures) throw std::runtime_error("a subscriber missed changes of a burst");
      Clock::time_point last = burstStart;
      for (const auto& arrived : burstReceipts.arrived)
        for (const auto& at : arrived) last = std::max(last, at);

      p50s.push_back(percentile(latencies, 0.5));
      p99s.push_back(percentile(latencies, 0.99));
      serverCpu.push_back(serverUsed * 1e6 / changes);
      databaseCpu.push_back(databaseUsed * 1e6 / changes);
      bursts.push_back(std::chrono::duration<double, std::milli>(last - burstStart).count());
      std::printf("%-6d %10.0f %10.0f %14.1f %16.1f %10.1f\n", round + 1, p50s.back(), p99s.back(), serverCpu.back(),
                  databaseCpu.back(), bursts.back());
    }
    std::printf("%-6s %10.0f %10.0f %14.1f %16.1f %10.1f\n", "median", median(p50s), median(p99s), median(serverCpu),
                median(databaseCpu), median(bursts));
    for (auto& outsider : outsiders) {
      if (outsider->receive(std::chrono::milliseconds(10))) throw std::runtime_error("another firm got a change");
    }
  } catch (const std::exception& error) {
    std::cerr << "vantorel_realtime_bench: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
