// REST layer against raw libpq on the same database: single-row reads by id
// and 1,000-row company reads, from concurrent clients. Starts its own
// throwaway PostgreSQL and server; everything stays on this machine.
//
//   vantorel_server_bench [seconds per run (default 3)] [clients (default 8)] [rounds (default 3)]
//                         [server threads (default: as many as clients)]
//
// Three sides per read, each with `clients` connections (keep-alive HTTP for
// REST, one libpq connection per client for the others), the same statement
// text and the same row shape:
//   raw, rules on: what the server asks of the database for one request (the
//                  API role and the caller's identity set, the row rules
//                  applied, one round trip in pipeline mode), so REST / this
//                  is the cost of the REST layer itself;
//   raw, owner:    the same select as the schema owner, no identity and no
//                  row rules: the database's floor, for reference;
//   REST:          GET /rest/v1/partners?select=id,company_id&... through
//                  vantorel-server, each reply parsed (simdjson, as the
//                  client reads it) and its rows and values counted, as the
//                  raw sides count theirs;
//   HTTP only:     GET /health on the same kind of connection: the HTTP hop
//                  without the database, for reference (single-row read only).
// A third read is the single-row REST read twice: on a quiet server, and
// while twice as many other clients sign in without pause (each sign-in
// hashes a password, which takes tens of milliseconds of a thread): the
// latencies show whether sign-ins hold up other firms' reads.
// The sides run in turn, `rounds` times, so a machine whose load drifts
// affects all of them alike. Each side's figures are the median of its
// rounds (the best round is printed beside it), and REST against each other
// side is the ratio of those medians.
// A fourth read is the business registry's name search over 200,000 entries,
// through REST and as the same call straight to the database.
// VANTOREL_BENCH_ONLY=<text> runs only the sides whose "<read>/<side>" key
// holds the text (keys: id/rest, id/rules, id/owner, rows/rest, ...), for
// profiling one side.

#include <libpq-fe.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <simdjson.h>

#include "bench_measure.h"
#include "process_times.h"
#include "db/catalogue.h"
#include "db/connection.h"
#include "support/http_client.h"
#include "support/postgres_cluster.h"
#include "support/processes.h"
#include "support/server_process.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace vts;
using namespace vts::test;
using namespace vts::bench;
namespace http = boost::beast::http;

constexpr const char* kApiKey = "bench-publishable-key";
constexpr int kRows = 1000;
constexpr int kRegistryRows = 200000;
constexpr int kSuggestions = 8;

// What users type into a registry name field, folded or not: the start of a
// name, a piece inside one, a word with its Albanian letters typed plain.
const std::vector<std::string> kRegistryQueries{"gash", "ashi", "Dard", "ardan", "carsh", "Çarsh", "embel", "ilire",
                                                "djordj", "sumad", "zitop", "krasn", "asniq", "malesi", "perpar",
                                                "rugo", "treg", "hoxh", "jehon", "osma"};

struct Figures {
  double perSecond = 0;
  double p50 = 0;  // microseconds
  double p99 = 0;
  // Processor time per request, microseconds: the benchmark's client
  // threads, the server process, the database cluster's processes.
  double clientCpu = 0;
  double serverCpu = 0;
  double databaseCpu = 0;
};

double ownSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The processes whose processor time is counted.
struct Processes {
  pid_t server = 0;
  pid_t postmaster = 0;
};

struct CpuSnapshot {
  double client = 0;
  double server = 0;
  std::map<pid_t, double> database;  // the postmaster and its children
};

CpuSnapshot snapshot(const Processes& processes) {
  CpuSnapshot out{ownSeconds(), processSeconds(processes.server), {}};
  out.database[processes.postmaster] = processSeconds(processes.postmaster);
  for (pid_t child : childrenOf(processes.postmaster)) out.database[child] = processSeconds(child);
  return out;
}

// Database processor time between two snapshots; a process that ended in
// between is left out (its time can no longer be read).
double databaseSeconds(const CpuSnapshot& before, const CpuSnapshot& after) {
  double seconds = 0;
  for (const auto& [pid, used] : after.database) {
    auto earlier = before.database.find(pid);
    seconds += used - (earlier == before.database.end() ? 0 : earlier->second);
  }
  return seconds;
}

using Request = std::function<void(std::mt19937&)>;
using Connect = std::function<Request(int)>;

// Runs `clients` workers for `seconds`; each makes its own connection with
// `connect` and then calls the request it returns until time is up. The
// connections stay open until the processor times are read.
Figures measure(int clients, double seconds, const Connect& connect, const Processes& processes) {
  std::vector<std::vector<double>> latencies(clients);
  std::atomic<int> ready{0};
  std::atomic<int> finished{0};
  std::atomic<bool> go{false};
  std::atomic<bool> release{false};
  std::vector<std::thread> threads;
  for (int c = 0; c < clients; ++c) {
    threads.emplace_back([&, c] {
      auto request = connect(c);
      std::mt19937 random(static_cast<unsigned>(c) + 1);
      for (int i = 0; i < 50; ++i) request(random);  // warm-up
      latencies[c].reserve(1 << 20);
      ++ready;
      while (!go) std::this_thread::yield();
      const auto stop = Clock::now() + std::chrono::duration<double>(seconds);
      for (;;) {
        const auto before = Clock::now();
        if (before >= stop) break;
        request(random);
        latencies[c].push_back(std::chrono::duration<double, std::micro>(Clock::now() - before).count());
      }
      ++finished;
      while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
  }
  while (ready < clients) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const CpuSnapshot before = snapshot(processes);
  const auto start = Clock::now();
  go = true;
  while (finished < clients) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const auto end = Clock::now();
  const CpuSnapshot after = snapshot(processes);
  release = true;
  for (auto& t : threads) t.join();
  std::vector<double> all;
  for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
  std::sort(all.begin(), all.end());
  Figures figures;
  if (all.empty()) return figures;
  figures.perSecond = static_cast<double>(all.size()) / std::chrono::duration<double>(end - start).count();
  figures.p50 = all[all.size() / 2];
  figures.p99 = all[std::min(all.size() - 1, all.size() * 99 / 100)];
  const double count = static_cast<double>(all.size());
  figures.clientCpu = (after.client - before.client) * 1e6 / count;
  figures.serverCpu = (after.server - before.server) * 1e6 / count;
  figures.databaseCpu = databaseSeconds(before, after) * 1e6 / count;
  return figures;
}

struct Side {
  std::string key;
  std::string label;
  Connect connect;
  std::vector<Figures> runs;

  const Figures& best() const {
    return *std::max_element(runs.begin(), runs.end(),
                             [](const Figures& a, const Figures& b) { return a.perSecond < b.perSecond; });
  }
  Figures median() const {
    auto pick = [this](auto field) {
      std::vector<double> values;
      for (const auto& run : runs) values.push_back(run.*field);
      return vt::bench::median(values);
    };
    return {pick(&Figures::perSecond), pick(&Figures::p50),       pick(&Figures::p99),
            pick(&Figures::clientCpu), pick(&Figures::serverCpu), pick(&Figures::databaseCpu)};
  }
};

void report(const std::string& name, const std::vector<Side>& sides) {
  std::printf("%-24s %10s %10s %8s %8s %5s   %s\n", name.c_str(), "median/s", "best/s", "p50 us", "p99 us", "runs",
              "cpu us/request: client server database");
  const Side* rest = nullptr;
  for (const auto& side : sides) {
    if (side.runs.empty()) continue;
    if (side.key == "rest") rest = &side;
    const auto median = side.median();
    std::printf("  %-22s %10.0f %10.0f %8.0f %8.0f %5zu   %6.0f %6.0f %6.0f\n", side.label.c_str(), median.perSecond,
                side.best().perSecond, median.p50, median.p99, side.runs.size(), median.clientCpu, median.serverCpu,
                median.databaseCpu);
  }
  if (rest != nullptr) {
    for (const auto& side : sides) {
      if (side.runs.empty() || &side == rest) continue;
      std::printf("  REST / %-15s %10.2f %10.2f   (requests per second: median / median, best / best)\n",
                  side.label.c_str(), rest->median().perSecond / side.median().perSecond,
                  rest->best().perSecond / side.best().perSecond);
    }
  }
  std::printf("\n");
}

// A keep-alive HTTP/1.1 client that reads answers in large pieces (a Beast
// read into a buffer without reserved room reads a few hundred bytes per
// system call) and builds each request as one write, as a lean application
// client would.
class RestConnection {
 public:
  RestConnection(std::uint16_t port, const Headers& headers) : socket_(io_) {
    socket_.connect({boost::asio::ip::make_address("127.0.0.1"), port});
    socket_.set_option(boost::asio::ip::tcp::no_delay(true));
    for (const auto& [name, value] : headers) headers_ += name + ": " + value + "\r\n";
    buffer_.reserve(256 * 1024);
    body_.reserve(256 * 1024);
  }

  // GET `target`; returns the status and leaves the body in body(). The body
  // is read into the same string each time, whose room is kept, so that
  // there is almost always room behind it for simdjson's padding.
  int get(const std::string& target) {
    request_ = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers_ + "\r\n";
    boost::asio::write(socket_, boost::asio::buffer(request_));
    http::response_parser<http::string_body> parser;
    parser.body_limit(64 * 1024 * 1024);
    body_.clear();
    parser.get().body() = std::move(body_);
    http::read(socket_, buffer_, parser);
    body_ = std::move(parser.get().body());
    return static_cast<int>(parser.get().result_int());
  }
  // POST of a JSON body to `target`, answered like get.
  int post(const std::string& target, const std::string& json) {
    request_ = "POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers_ +
               "Content-Type: application/json\r\nContent-Length: " + std::to_string(json.size()) + "\r\n\r\n" + json;
    boost::asio::write(socket_, boost::asio::buffer(request_));
    http::response_parser<http::string_body> parser;
    parser.body_limit(64 * 1024 * 1024);
    body_.clear();
    parser.get().body() = std::move(body_);
    http::read(socket_, buffer_, parser);
    body_ = std::move(parser.get().body());
    return static_cast<int>(parser.get().result_int());
  }
  const std::string& body() const { return body_; }

  // Parses the body as an array of objects, as the client does, and counts
  // its rows and the bytes of its values, as the raw sides count theirs.
  void expectRows(std::size_t rows) {
    if (body_.capacity() - body_.size() < simdjson::SIMDJSON_PADDING) {
      body_.reserve(body_.size() + simdjson::SIMDJSON_PADDING);
    }
    simdjson::dom::array array;
    if (parser_.parse(body_.data(), body_.size(), false).get_array().get(array) != simdjson::SUCCESS)
      throw std::runtime_error("REST read is not an array: " + body_.substr(0, 200));
    std::size_t count = 0;
    std::size_t bytes = 0;
    for (simdjson::dom::element row : array) {
      simdjson::dom::object object;
      if (row.get_object().get(object) != simdjson::SUCCESS) throw std::runtime_error("REST row is not an object");
      for (const simdjson::dom::key_value_pair field : object) {
        std::string_view text;
        if (field.value.get_string().get(text) == simdjson::SUCCESS) bytes += text.size();
      }
      ++count;
    }
    if (count != rows || bytes == 0) throw std::runtime_error("REST read found the wrong rows: " + body_.substr(0, 200));
  }

 private:
  boost::asio::io_context io_;
  boost::asio::ip::tcp::socket socket_;
  boost::beast::flat_buffer buffer_;
  std::string headers_;
  std::string request_;
  std::string body_;
  simdjson::dom::parser parser_;
};

// Clients that sign in over and over, with the right password (so no limit
// refuses them and each one hashes), until destroyed.
class SignInLoad {
 public:
  SignInLoad(std::uint16_t port, const std::vector<std::string>& emails, int clients) {
    for (int c = 0; c < clients; ++c) {
      threads_.emplace_back([this, port, email = emails[static_cast<std::size_t>(c) % emails.size()]] {
        ApiClient anonymous(port, kApiKey);
        while (!stop_) {
          const auto answer = anonymous.post("/auth/v1/token?grant_type=password",
                                             Json{{"email", email}, {"password", "bench-password"}});
          if (answer.status != 200) failures_++;
        }
      });
    }
  }
  ~SignInLoad() {
    stop_ = true;
    for (auto& thread : threads_) thread.join();
    if (failures_ > 0) std::fprintf(stderr, "sign-in load: %d sign-ins failed\n", failures_.load());
  }

 private:
  std::atomic<bool> stop_{false};
  std::atomic<int> failures_{0};
  std::vector<std::thread> threads_;
};

std::string checked(const HttpAnswer& answer, int status) {
  if (answer.status != status) throw std::runtime_error("unexpected answer " + std::to_string(answer.status) + ": " + answer.body);
  return answer.body;
}

// Counts the rows and bytes of a result the way a client reading it would.
void consume(PGresult* result, int expectRows) {
  if (PQresultStatus(result) != PGRES_TUPLES_OK) {
    std::string message = PQresultErrorMessage(result);
    PQclear(result);
    throw std::runtime_error("raw read failed: " + message);
  }
  std::size_t bytes = 0;
  const int rows = PQntuples(result);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < PQnfields(result); ++c) bytes += static_cast<std::size_t>(PQgetlength(result, r, c));
  PQclear(result);
  if (rows != expectRows || bytes == 0) throw std::runtime_error("raw read found the wrong rows");
}

void prepare(PGconn* connection, const char* name, const std::string& sql) {
  PGresult* result = PQprepare(connection, name, sql.c_str(), 1, nullptr);
  const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
  std::string message = PQresultErrorMessage(result);
  PQclear(result);
  if (!ok) throw std::runtime_error("prepare failed: " + message);
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
  const int clients = argc > 2 ? std::atoi(argv[2]) : 8;
  const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
  const int serverThreads = argc > 4 ? std::max(1, std::atoi(argv[4])) : clients;
  const char* onlyText = std::getenv("VANTOREL_BENCH_ONLY");
  const std::string only = onlyText ? onlyText : "";
  try {
    PostgresCluster cluster;
    cluster.createDatabase("bench");
    const std::string conninfo = cluster.conninfo("bench");
    const std::map<std::string, std::string> environment{{"VANTOREL_DB", conninfo},
                                                         {"VANTOREL_DATA_DIR", cluster.folder() + "/server-data"},
                                                         {"VANTOREL_PUBLISHABLE_KEY", kApiKey},
                                                         {"VANTOREL_THREADS", std::to_string(serverThreads)}};
    ServerProcess server(environment);

    // Twenty firms with one company and 1,000 partners each; the benchmark
    // reads as the user of firm "a", the last one made.
    std::string token;
    std::string userId;
    std::string companyA;
    std::vector<std::string> firms;
    std::vector<std::string> otherEmails;
    for (int i = 1; i < 20; ++i) firms.push_back("f" + std::to_string(i));
    for (const auto& firm : firms) otherEmails.push_back(firm + "@bench.vantorel");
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
      const Json session = Json::parse(checked(
          anonymous.post("/auth/v1/token?grant_type=password", Json{{"email", email}, {"password", "bench-password"}}),
          200));
      token = session["access_token"];
      userId = session["user"]["id"];
      Json rows = Json::array();
      for (int i = 0; i < kRows; ++i) rows.push_back(Json{{"id", firm + "-p" + std::to_string(i)}, {"company_id", company}});
      checked(ApiClient(server.port(), kApiKey, token).upsert("partners", rows), 201);
      companyA = company;
    }
    {
      db::Connection owner(conninfo);
      // The business registry at 200,000 invented entries: two words of a
      // list of names (with the Albanian and Serbian letters), a number and a
      // legal form.
      owner.exec(
          "insert into public.arbk_registry (nui, name, kind, status, municipality) "
          "select (810000000 + i)::text, w[1 + i % 30] || ' ' || w[1 + (i / 30) % 30] || ' ' || (i % 997)::text || "
          "' ' || k[1 + i % 3], k[1 + i % 3], 'Aktiv', 'Prishtinë' "
          "from generate_series(1, " + std::to_string(kRegistryRows) + ") i, "
          "(select array['Arbëri','Besa','Çarshia','Dardania','Drita','Ëmbëlsira','Fjolla','Gashi','Hoxha','Ilirët',"
          "'Jehona','Kosova','Lumi','Malësia','Nora','Osmani','Përparimi','Qendra','Rugova','Shala','Tregtia','Uka',"
          "'Vera','Xhafa','Ylli','Zana','Đorđević','Šumadija','Žitopromet','Krasniqi'] as w, "
          "array['SH.P.K.','B.I.','SH.A.'] as k) words");
      owner.exec("analyze");
    }
    const Headers headers{{"apikey", kApiKey}, {"Authorization", "Bearer " + token}};
    Processes processes;
    // The server is the one child still running (the set-up commands have ended).
    const auto children = childrenOf(getpid());
    for (pid_t child : children)
      if (children.size() == 1 || commandOf(child) == "vantorel-server") processes.server = child;
    {
      std::ifstream pidFile(cluster.folder() + "/data/postmaster.pid");
      pidFile >> processes.postmaster;
    }
    if (processes.server == 0 || processes.postmaster == 0) throw std::runtime_error("cannot find the processes to time");

    auto restSide = [&](const std::function<std::string(std::mt19937&)>& target, std::size_t expectRows) -> Connect {
      return [&, target, expectRows](int) -> Request {
        auto connection = std::make_shared<RestConnection>(server.port(), headers);
        return [connection, target, expectRows](std::mt19937& random) {
          if (connection->get(target(random)) != 200) throw std::runtime_error("REST read failed: " + connection->body());
          connection->expectRows(expectRows);
        };
      };
    };
    // The HTTP hop alone: the same connections and headers, no database.
    auto httpSide = [&]() -> Connect {
      return [&](int) -> Request {
        auto connection = std::make_shared<RestConnection>(server.port(), headers);
        return [connection](std::mt19937&) {
          if (connection->get("/health") != 200) throw std::runtime_error("health failed: " + connection->body());
        };
      };
    };
    // The select as the server words it for GET /rest/v1/partners?select=id,company_id&<column>=eq.<value>.
    auto selectBy = [](const std::string& column) {
      return "select t0.\"id\", t0.\"company_id\" from public.\"partners\" t0 where t0.\"" + column + "\" = $1::text";
    };
    auto ownerSide = [&](const std::string& sql, const std::function<std::string(std::mt19937&)>& value,
                         int expectRows) -> Connect {
      return [&, sql, value, expectRows](int) -> Request {
        auto connection = std::make_shared<db::Connection>(conninfo);
        prepare(connection->raw(), "q", sql);
        return [connection, value, expectRows](std::mt19937& random) {
          const std::string parameter = value(random);
          const char* values[] = {parameter.c_str()};
          consume(PQexecPrepared(connection->raw(), "q", 1, values, nullptr, nullptr, 0), expectRows);
        };
      };
    };
    auto rulesSide = [&](const std::string& sql, const std::function<std::string(std::mt19937&)>& value,
                         int expectRows) -> Connect {
      return [&, sql, value, expectRows](int) -> Request {
        auto connection = std::make_shared<db::Connection>(conninfo);
        prepare(connection->raw(), "who",
                std::string("select set_config('role', '") + db::kApiRole +
                    "', true), set_config('request.user_id', $1, true)");
        prepare(connection->raw(), "q", sql);
        return [connection, value, expectRows, &userId](std::mt19937& random) {
          PGconn* pg = connection->raw();
          const std::string parameter = value(random);
          const char* who[] = {userId.c_str()};
          const char* values[] = {parameter.c_str()};
          if (PQenterPipelineMode(pg) != 1 || PQsendQueryPrepared(pg, "who", 1, who, nullptr, nullptr, 0) != 1 ||
              PQsendQueryPrepared(pg, "q", 1, values, nullptr, nullptr, 0) != 1 || PQpipelineSync(pg) != 1) {
            throw std::runtime_error(std::string("raw pipeline failed: ") + PQerrorMessage(pg));
          }
          PGresult* identity = PQgetResult(pg);
          const bool identitySet = PQresultStatus(identity) == PGRES_TUPLES_OK;
          PQclear(identity);
          while (PGresult* end = PQgetResult(pg)) PQclear(end);
          if (!identitySet) throw std::runtime_error("raw identity failed");
          PGresult* rows = PQgetResult(pg);
          PGresult* end = PQgetResult(pg);
          PGresult* sync = PQgetResult(pg);
          const bool synced = PQresultStatus(sync) == PGRES_PIPELINE_SYNC;
          PQclear(sync);
          PQexitPipelineMode(pg);
          if (end != nullptr || !synced) throw std::runtime_error("raw pipeline out of step");
          consume(rows, expectRows);
        };
      };
    };

    auto suggestBody = [](std::mt19937& random) {
      return Json{{"q", kRegistryQueries[random() % kRegistryQueries.size()]}, {"n", kSuggestions}}.dump();
    };
    auto suggestSide = [&]() -> Connect {
      return [&, suggestBody](int) -> Request {
        auto connection = std::make_shared<RestConnection>(server.port(), headers);
        return [connection, suggestBody](std::mt19937& random) {
          if (connection->post("/rest/v1/rpc/arbk_suggest", suggestBody(random)) != 200)
            throw std::runtime_error("registry search failed: " + connection->body());
          connection->expectRows(kSuggestions);
        };
      };
    };
    auto randomQuery = [](std::mt19937& random) { return kRegistryQueries[random() % kRegistryQueries.size()]; };
    auto randomId = [](std::mt19937& random) { return "a-p" + std::to_string(random() % kRows); };
    // The REST read by id; the first client also runs the sign-in load for as long as it reads.
    auto loadedSide = [&]() -> Connect {
      const Connect read =
          restSide([&](std::mt19937& r) { return "/rest/v1/partners?select=id,company_id&id=eq." + randomId(r); }, 1);
      return [&, read](int c) -> Request {
        Request request = read(c);
        if (c != 0) return request;
        auto load = std::make_shared<SignInLoad>(server.port(), otherEmails, 2 * clients);
        return [request, load](std::mt19937& random) { request(random); };
      };
    };
    auto company = [&](std::mt19937&) { return companyA; };
    struct Read {
      std::string key;
      std::string name;
      std::vector<Side> sides;
    };
    std::vector<Read> reads{
        {"id",
         "single-row read by id",
         {{"rest", "REST (rules on)",
           restSide([&](std::mt19937& r) { return "/rest/v1/partners?select=id,company_id&id=eq." + randomId(r); }, 1)},
          {"rules", "raw, rules on", rulesSide(selectBy("id"), randomId, 1)},
          {"owner", "raw, owner", ownerSide(selectBy("id"), randomId, 1)},
          {"http", "HTTP only (/health)", httpSide()}}},
        {"rows",
         "1,000-row company read",
         {{"rest", "REST (rules on)",
           restSide([&](std::mt19937&) { return "/rest/v1/partners?select=id,company_id&company_id=eq." + companyA; }, kRows)},
          {"rules", "raw, rules on", rulesSide(selectBy("company_id"), company, kRows)},
          {"owner", "raw, owner", ownerSide(selectBy("company_id"), company, kRows)}}},
        {"signins",
         "read by id under sign-ins",
         {{"rest", "REST, quiet",
           restSide([&](std::mt19937& r) { return "/rest/v1/partners?select=id,company_id&id=eq." + randomId(r); }, 1)},
          {"loaded", "REST, sign-ins running", loadedSide()}}},
        // The name field's search: p50 is the answer time a user waits for.
        {"registry",
         "registry search, 200,000 rows",
         {{"rest", "REST rpc arbk_suggest", suggestSide()},
          {"rules", "raw, as the caller",
           rulesSide("select * from public.arbk_suggest($1::text, 8)", randomQuery, kSuggestions)}}},
    };

    std::printf("%d clients (server threads %d), %.1f s per run, %d rounds\n\n", clients, serverThreads, seconds, rounds);
    for (auto& read : reads) {
      for (int round = 0; round < rounds; ++round) {
        for (auto& side : read.sides) {
          if (!only.empty() && (read.key + "/" + side.key).find(only) == std::string::npos) continue;
          side.runs.push_back(measure(clients, seconds, side.connect, processes));
        }
      }
      report(read.name, read.sides);
    }
  } catch (const std::exception& error) {
    std::cerr << "vantorel_server_bench: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
