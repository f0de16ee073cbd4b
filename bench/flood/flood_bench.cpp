// Another firm's reads while one client floods one kind of route. Starts its
// own throwaway PostgreSQL and server; everything stays on this machine.
//
//   vantorel_flood_bench [seconds per run (default 3)] [rounds (default 3)]
//                        [flooding connections (default 16)] [server threads (default 2)]
//
// Two readers of firm "reader", each on a keep-alive connection of its own,
// ask without pause: one reads one partner by id ("table"), the other its
// user record (`GET /auth/v1/user`, "user"). Meanwhile one client floods in
// turn:
//   quiet:          nothing, for reference;
//   sign-up:        new accounts (each hashes a password), the per-address
//                   sign-up limit raised as a botnet of many addresses would;
//   anonymous JSON: JSON to the auth routes without a session (refresh
//                   tokens that do not exist);
//   bulk write:     10,000-row upserts of firm "writer" (at most 4 at once);
//   read-invoice:   crafted PDFs (a page of huge area drawn many times over)
//                   to the invoice reader, as firm "writer";
//   assistant:      conversations of 40 messages to the assistant, as "writer";
//   documents:      1 MiB PDFs stored in the documents bucket, as "writer"
//                   (each connection replacing its own file);
//   capture-upload: 4 MiB photos for codes that do not exist, without a
//                   session (the per-address limit raised as for sign-up);
//   statement forms: writes of 200 forms of 20 rows, as "writer";
//   rentals:        1,000-row writes of rent-a-car contracts, as "writer".
// Then, on a second server over the same database whose assistant asks a
// model that takes the questions of "writer" and never answers them ("silent
// model"), one user of "writer" keeps as many assistant calls going as the
// model has places (4, with 8 workers: the functions' share), asking again
// at once whenever one is refused, while "reader" reads a partner by id,
// fiscalizes a sale invoice on its till and asks the assistant (which the
// model answers for it), each without pause; against the same readers with
// no call waiting ("quiet"), in interleaved rounds ("silent model" in
// VANTOREL_FLOOD_SKIP leaves it out).
// Last, on a third server whose reads end after 5 seconds ("invited
// outsider"): firm "outsider"'s user, invited to a company of firm
// "inviter", and the owner login of his own firm's company each read a
// stalling PDF without pause, while "reader" has a real invoice read
// (its p50, p99 and answers), against no stalling reads ("quiet").
// Then, on a fourth server ("no-firm addresses"), one party's addresses of
// no firm (two it invited to its companies, three plain sign-ups, and the
// owner logins of two companies it deleted, signed in again) each keep a
// question waiting on a model that holds it and, when they work on a
// company, a stalling read there, asking again at once, while "reader" has
// a real invoice read and asks the assistant without pause (p50, p99 and
// answers of each), against none of them ("quiet").
// The floods run in turn, `rounds` times, so that a drifting machine load
// touches all alike; each flood's figures are the medians of its rounds'
// p50 and p99 per reader, and p99 / quiet p99 is the ratio of those medians.
// VANTOREL_FLOOD_SKIP=<names> leaves out the floods whose names it holds,
// separated by commas (a round waits for the flood's requests in flight
// before it ends); VANTOREL_FLOOD_SERVER=<program> runs another build of the
// server (one from before a change, to compare).

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_measure.h"
#include "db/connection.h"
#include "support/crafted_pdfs.h"
#include "support/http_client.h"
#include "support/invoice_samples.h"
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

// Sent as the apikey header by the requests here and handed to the servers as
// VANTOREL_PUBLISHABLE_KEY, so client and server agree through this one constant.
constexpr const char* kApiKey = "bench-publishable-key";
// main writes partners reader-p0 to reader-p999 from this count and the table readers wrap their
// counter with it, so each id they ask for has a row.
constexpr int kReaderRows = 1000;
constexpr int kBulkRows = 10000;
// Caps the connections of the floods that write many rows per request: with the default 16
// connections these floods use 4, with 2 they use 2.
constexpr int kMostWriters = 4;
constexpr int kRentalRows = 1000;
constexpr int kForms = 200;

// A firm as makeFirm leaves it: signed in once, with the token kept for the whole bench. Nothing
// here renews the token, so it has to stay valid through the last server's rounds.
struct Firm {
  std::string token;
  std::string firm;
  std::string company;  // the first of its companies
  std::vector<std::string> companies;
};

// A signed-in account's access token; throws when it cannot sign in.
std::string signedIn(std::uint16_t port, const std::string& email, const std::string& password) {
  // Each call opens a session of its own with the password grant. A status other than 200 throws
  // with the body, so a caller never goes on with an empty token.
  const auto session = ApiClient(port, kApiKey).post("/auth/v1/token?grant_type=password",
                                                     Json{{"email", email}, {"password", password}});
  if (session.status != 200) throw std::runtime_error("sign-in of " + email + " failed: " + session.body);
  return session.json()["access_token"];
}

// Makes the account and the firm with server commands, which reach the database through
// `environment`, then signs in over HTTP. A server on that same database must therefore already
// listen on `port`. It throws when a command or the sign-in fails.
Firm makeFirm(const std::string& name, const std::map<std::string, std::string>& environment, std::uint16_t port,
              int companies = 1) {
  const std::string email = name + "@bench.vantorel";
  // Both commands run before either exit code is looked at, so the exception below carries the
  // error output of the two together.
  auto user = runServerCommand({"create-user", email, "bench-password"}, environment);
  std::vector<std::string> args{"create-firm", email, "Firm " + name};
  for (int i = 0; i < companies; ++i) args.push_back("Company " + std::to_string(i + 1));
  auto made = runServerCommand(args, environment);
  if (user.exitCode != 0 || made.exitCode != 0) throw std::runtime_error(user.err + made.err);
  Firm firm;
  std::istringstream lines(made.out);
  std::string kind, id;
  // Each output line is read as a kind, an id and a rest. The rest has to be consumed with
  // getline: a name such as "Company 1" holds a space, and its words would otherwise be taken for
  // the next line's kind and id. Company ids keep the order in which they were printed.
  while (lines >> kind >> id) {
    std::string rest;
    std::getline(lines, rest);
    if (kind == "company") firm.companies.push_back(id);
    if (kind == "firm") firm.firm = id;
  }
  const auto session = ApiClient(port, kApiKey).post("/auth/v1/token?grant_type=password",
                                                      Json{{"email", email}, {"password", "bench-password"}});
  if (session.status != 200) throw std::runtime_error("sign-in failed: " + session.body);
  firm.token = session.json()["access_token"];
  // at(0) throws when the command printed no company, so a Firm that is returned has at least one
  // and `company` is never empty by accident.
  firm.company = firm.companies.at(0);
  return firm;
}

// A PDF whose one page is 200 by 200 inches and draws a full-page fill
// thousands of times: cheap to send, costly to render.
std::string craftedPdf() {
  // The fill operator is 21 bytes long and is repeated 20,000 times, so the content stream is
  // 420,000 bytes. A PDF unit is 1/72 inch, which makes 14,400 units the 200 inches of the page's
  // side.
  std::string content;
  for (int i = 0; i < 20000; ++i) content += "0 0 14400 14400 re f\n";
  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  // Appends one object and numbers it by its place in the call order, noting its byte offset first
  // for the cross-reference table. The references in the bodies ("2 0 R", "3 0 R", "4 0 R") are
  // written by hand and rely on this order, so a new object belongs at the end.
  auto object = [&](const std::string& body) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
  };
  object("<< /Type /Catalog /Pages 2 0 R >>");
  object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 14400 14400] /Contents 4 0 R >>");
  // Length counts the operators alone. The content already ends in a newline, so "endstream"
  // starts on a line of its own without another one being added.
  object("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream");
  // Taken before the table is appended, because startxref has to give the byte at which the word
  // "xref" begins.
  const std::size_t xref = pdf.size();
  // The table has one entry more than there are objects, for the free entry 0 that the format asks
  // for: four objects give a size of 5, here and in the trailer.
  pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
  for (const auto offset : offsets) {
    // A cross-reference entry is exactly 20 bytes: ten digits, a space, five digits, a space, the
    // letter, a space and a newline. Readers find entries by that fixed width, so the space before
    // the newline must stay. With the terminating zero it takes 21 of the 24 bytes.
    char line[24];
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    pdf += line;
  }
  pdf += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

// A JPEG's start (a frame of 1600 by 1200) followed by `size` bytes of data.
std::string photo(std::size_t size) {
  std::string bytes = "\xFF\xD8\xFF\xE0";
  // The explicit lengths, 16 here and 19 below, are needed because the data holds zero bytes, at
  // which a string built from the bare literal would end. They must be changed along with the
  // literals. The pieces around `size` add 41 bytes to the result.
  bytes += std::string("\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 16);
  bytes += std::string("\xFF\xC0\x00\x11\x08\x04\xB0\x06\x40\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 19);
  bytes += std::string(size, '\x55');
  bytes += "\xFF\xD9";
  return bytes;
}

// Messages alternate, starting with the user: conversation(1) is a single question,
// conversation(40) ends on an assistant's message. Callers that need another question overwrite
// messages[0].content[0].text, so that nesting must be kept.
Json conversation(int messages) {
  Json list = Json::array();
  for (int i = 0; i < messages; ++i) {
    const bool user = i % 2 == 0;
    list.push_back(Json{{"role", user ? "user" : "assistant"},
                        {"content", Json::array({Json{{"type", "text"},
                                                      {"text", user ? "Sa është TVSH-ja për muajin e kaluar?"
                                                                    : "TVSH-ja dorëzohet deri më 20 të muajit."}}})}});
  }
  return Json{{"messages", std::move(list)}, {"selected_client", ""}};
}

// One kind of load. "quiet" has zero connections and an empty `send`; run() starts no thread for
// it, so the empty function is never called.
struct Flood {
  std::string name;
  int connections = 0;
  // One request of the flood on its connection; `n` makes each request its
  // own, `slot` is the flooding connection's number.
  std::function<HttpAnswer(HttpConnection&, long n, int slot)> send;
};

// What one reader measured in one run (milliseconds).
struct Latencies {
  // The figures stay zero when nothing was measured, which the tables then print as 0.00.
  double p50 = 0;
  double p99 = 0;
  long reads = 0;
};

// The outcome of one run of one flood: both readers' latencies and, beside them, how much of the
// flood was answered and with which statuses, which shows whether it was served or turned away.
struct Figures {
  Latencies table;
  Latencies user;
  long floodRequests = 0;
  std::map<int, long> floodStatuses;  // how the flood's requests were answered
};

// Takes the values by copy because it sorts them. The percentiles are plain picks from the sorted
// list: of 200 values p50 is index 100 and p99 is index 198. With 100 values or fewer the p99
// index is the last one, so p99 is then the slowest request.
Latencies summary(std::vector<double> latencies) {
  std::sort(latencies.begin(), latencies.end());
  Latencies out;
  out.reads = static_cast<long>(latencies.size());
  // Without this the index below would run past an empty list.
  if (latencies.empty()) return out;
  out.p50 = latencies[latencies.size() / 2];
  out.p99 = latencies[std::min(latencies.size() - 1, latencies.size() * 99 / 100)];
  return out;
}

// Reads `target(n)` without pause until `end`, as `reader`.
std::vector<double> readUntil(std::uint16_t port, const Firm& reader, Clock::time_point end, const std::string& flood,
                              const std::function<std::string(long)>& target) {
  // The next read starts when the last one is answered, so a slow server gets fewer reads and not
  // a queue of them. The time is checked before a read only, so the last one may finish after
  // `end` and still counts.
  const Headers headers{{"apikey", kApiKey}, {"Authorization", "Bearer " + reader.token}};
  std::vector<double> latencies;
  HttpConnection connection(port);
  for (long n = 0; Clock::now() < end; ++n) {
    const auto start = Clock::now();
    const auto answer = connection.request(http::verb::get, target(n), headers);
    latencies.push_back(msSince(start));
    // A read with another status is reported but its latency stays in the figures, so lines on
    // stderr mean that the percentiles include failed reads.
    if (answer.status != 200) std::fprintf(stderr, "%s: a read answered %d\n", flood.c_str(), answer.status);
  }
  return latencies;
}

// Runs one flood beside the two readers. The flooders start first, the user reader gets a thread
// and the table reader uses the calling thread; the flood is stopped after both have finished, so
// it covers their whole time. `serial` belongs to the caller and goes on counting over the rounds,
// which keeps generated names unique.
Figures run(std::uint16_t port, const Firm& reader, const Flood& flood, double seconds, std::atomic<long>& serial) {
  std::atomic<bool> stop{false};
  std::atomic<long> flooded{0};
  std::mutex statusesMutex;
  std::map<int, long> statuses;
  std::vector<std::thread> flooders;
  for (int i = 0; i < flood.connections; ++i) {
    flooders.emplace_back([&, i] {
      // Owned by this one thread and opened inside the try, so that a failed connect is retried
      // like a failed request. It is kept between requests until one of them throws.
      std::unique_ptr<HttpConnection> connection;
      while (!stop) {
        try {
          if (!connection) connection = std::make_unique<HttpConnection>(port);
          // The number is taken before the request is sent, so a request that throws has used its
          // number up and no other repeats it. Only answered requests reach the two counts below.
          const int status = flood.send(*connection, serial++, i).status;
          ++flooded;
          const std::lock_guard lock(statusesMutex);
          ++statuses[status];
        } catch (const std::exception&) {
          connection.reset();  // closed by the server (a refusal): open another
        }
      }
    });
  }
  // `seconds` may be a fraction, while the steady clock counts whole ticks, hence the cast.
  const Clock::time_point end =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  std::vector<double> users;
  std::thread userReader([&] {
    // Written by the reader's thread and read after its join, so it needs no lock.
    users = readUntil(port, reader, end, flood.name, [](long) { return std::string("/auth/v1/user"); });
  });
  const std::vector<double> tables = readUntil(port, reader, end, flood.name, [](long n) {
    // Walks through the ids in order and starts over: read 999 asks for reader-p999 and read 1000
    // for reader-p0 again.
    return "/rest/v1/partners?select=id,company_id&id=eq.reader-p" + std::to_string(n % kReaderRows);
  });
  userReader.join();
  // Set after both readers are done. The joins that follow wait for each flooder's request in
  // flight, so nothing of this flood runs into the next one, and they make it sound to read
  // `statuses` without the lock.
  stop = true;
  for (auto& flooder : flooders) flooder.join();
  return Figures{summary(tables), summary(users), flooded, statuses};
}

// The model's places, and the workers whose functions' share they would fill.
constexpr int kModelPlaces = 4;
// Text because it goes into the server's environment as it is; the printed footers take it as a
// string too.
constexpr const char* kModelWorkers = "8";

// What one interval of besideModelCalls measured for the three kinds of request by "reader". In a
// quiet interval `callStatuses` is empty, since no calls were made to wait.
struct BesideModel {
  Latencies table;
  Latencies fiscal;
  Latencies assistant;
  std::map<int, long> callStatuses;       // how the waiting calls were answered
  std::map<int, long> assistantStatuses;  // how "reader"'s questions were answered
};

// A model server that holds the questions holding `marker` open without an
// answer and answers every other at once.
class SelectiveModel {
 public:
  // Port 0 lets the system choose a free port, which url() then reads back from the acceptor. The
  // accept thread is started in the body, once all the members it uses exist.
  explicit SelectiveModel(std::string marker)
      : marker_(std::move(marker)), acceptor_(io_, {boost::asio::ip::make_address("127.0.0.1"), 0}) {
    thread_ = std::thread([this] { serve(); });
  }
  // The order matters. The flag is set first, then a connection of its own wakes the accept call,
  // which blocks without a timeout. Joining that thread first means `answering_` grows no more;
  // the held sockets are closed next and the answering threads joined last.
  ~SelectiveModel() {
    stopping_ = true;
    boost::system::error_code ignored;
    boost::asio::ip::tcp::socket poke(io_);
    poke.connect(acceptor_.local_endpoint(), ignored);
    thread_.join();
    release();
    for (auto& answering : answering_) answering.join();
  }
  std::string url() const {
    return "http://127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port()) + "/v1/chat/completions";
  }
  // The number of questions held at this moment. The rounds poll it to learn that their load has
  // reached the model before they start the clock.
  std::size_t held() {
    const std::lock_guard lock(mutex_);
    return held_.size();
  }
  // Closes the questions held so far (their callers see them end).
  void release() {
    // Taken under the lock because answer() adds sockets from its own threads. A question that
    // arrives after this call is held again, so whoever wants the callers to finish has to call it
    // repeatedly.
    const std::lock_guard lock(mutex_);
    boost::system::error_code ignored;
    for (auto& socket : held_) socket->close(ignored);
    held_.clear();
  }

 private:
  void serve() {
    while (!stopping_) {
      // Each connection gets its own socket, shared between this loop, the thread that answers it
      // and, for a held question, `held_`.
      auto socket = std::make_shared<boost::asio::ip::tcp::socket>(io_);
      boost::system::error_code error;
      acceptor_.accept(*socket, error);
      // The connection by which the destructor wakes the loop also ends here: it is dropped
      // unanswered and the loop condition then stops the thread.
      if (error || stopping_) continue;
      // A thread per connection, so that a request still arriving does not keep the others from
      // being accepted. Finished threads stay in the list until the destructor joins them.
      answering_.emplace_back([this, socket] { answer(socket); });
    }
  }
  // Reads one whole request, then either parks its socket or answers with a fixed completion. The
  // search for the marker needs the complete body, which is why the length is worked out by hand
  // first.
  void answer(const std::shared_ptr<boost::asio::ip::tcp::socket>& socket) {
    boost::system::error_code error;
    boost::asio::streambuf buffer;
    boost::asio::read_until(*socket, buffer, "\r\n\r\n", error);
    std::string head(boost::asio::buffers_begin(buffer.data()), boost::asio::buffers_end(buffer.data()));
    // The header is looked for in exactly this spelling; when it is absent the body counts as
    // empty. The 16 below is the length of "Content-Length: ", and stoul stops at the line's end.
    const auto length = head.find("Content-Length: ");
    const std::size_t bodyStart = head.find("\r\n\r\n") + 4;
    const std::size_t size = length == std::string::npos ? 0 : std::stoul(head.substr(length + 16));
    // read_until may have taken in part of the body along with the head, so only the remainder is
    // read. With the body starting at byte 150, a length of 1,000 and 400 bytes in the buffer, 750
    // are still to come. Asking for the full length would block for bytes that never arrive.
    if (head.size() < bodyStart + size)
      boost::asio::read(*socket, buffer, boost::asio::transfer_exactly(bodyStart + size - head.size()), error);
    const std::string whole(boost::asio::buffers_begin(buffer.data()), boost::asio::buffers_end(buffer.data()));
    if (whole.find(marker_) != std::string::npos) {
      const std::lock_guard lock(mutex_);
      // The stored pointer is what keeps the connection open after this function returns. Without
      // it the last reference would go with the thread and the caller would see the question end.
      held_.push_back(socket);
      return;
    }
    const std::string body = R"({"choices": [{"message": {"content": "Deri më 20."}}]})";
    // The length is counted in bytes by size(), not in letters, which matters because the reply
    // holds a letter outside ASCII. After the write the last reference to the socket goes and the
    // connection closes, as the header announces.
    const std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                              std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    boost::asio::write(*socket, boost::asio::buffer(reply), error);
  }

  std::string marker_;
  // Declared before the acceptor and the held sockets, since they are built on it; members are
  // destroyed in reverse order, so it also outlives them.
  boost::asio::io_context io_;
  boost::asio::ip::tcp::acceptor acceptor_;
  std::atomic<bool> stopping_{false};
  // Guards `held_`, which the answering threads, the polling rounds and release() all touch.
  std::mutex mutex_;
  std::vector<std::shared_ptr<boost::asio::ip::tcp::socket>> held_;
  // Appended to by the accept thread alone; the destructor goes through it after that thread has
  // ended, so it has no lock.
  std::vector<std::thread> answering_;
  std::thread thread_;
};

// What "writer" asks the silent model: its questions carry the marker.
constexpr const char* kHeldMarker = "hold-this-question";

// "reader"'s table reads, fiscalizations and questions for `seconds`, with
// kModelPlaces assistant calls of "writer" going to `model` meanwhile (none
// for quiet).
BesideModel besideModelCalls(std::uint16_t port, const Firm& reader, const Firm& writer, SelectiveModel* model,
                             const std::string& talk, double seconds, std::atomic<long>& serial) {
  // The interval has four steps: start the waiting calls, let them settle at the model, measure
  // the three readers, then end the calls. A null `model` skips the first two, and the last has
  // nothing to do.
  std::atomic<bool> stop{false};
  std::mutex statusesMutex;
  std::map<int, long> statuses;
  std::vector<std::thread> callers;
  const Headers asWriter{{"apikey", kApiKey}, {"Authorization", "Bearer " + writer.token},
                         {"Content-Type", "application/json"}};
  // The number of caller threads still in their loop. The end of the interval needs it, because a
  // thread blocked in a held request cannot be joined until the model lets go of it.
  std::atomic<int> calling{0};
  if (model != nullptr) {
    // Set before the first thread starts, so that a thread leaving early cannot take the count
    // below zero.
    calling = kModelPlaces;
    for (int i = 0; i < kModelPlaces; ++i) {
      callers.emplace_back([&] {
        while (!stop) {
          try {
            // A fresh connection for each call, since a held one ends by being closed. A refused
            // call comes straight back round the loop, and one that fails without a status is not
            // counted.
            HttpConnection connection(port);
            const int status =
                connection.request(http::verb::post, "/functions/v1/assistant", asWriter, talk).status;
            const std::lock_guard lock(statusesMutex);
            ++statuses[status];
          } catch (const std::exception&) {
          }
        }
        --calling;
      });
    }
    // As many as the server lets one firm hold: all of them, or its share.
    const auto waitUntil = Clock::now() + std::chrono::seconds(30);
    std::size_t held = 0;
    auto steadySince = Clock::now();
    // Waits until at least one question is held and the number has stood still for 300 ms, for at
    // most 30 seconds. If the third question arrives after 30 ms and no fourth follows, the wait
    // ends at about 330 ms. A fixed target of kModelPlaces would run into the limit whenever the
    // server admits fewer.
    while (Clock::now() < waitUntil && (held == 0 || msSince(steadySince) < 300)) {
      if (model->held() != held) {
        held = model->held();
        steadySince = Clock::now();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The interval is still measured, but without a waiting call it says nothing about the load,
    // hence the message.
    if (held == 0) std::fprintf(stderr, "silent model: no call waited\n");
  }
  std::vector<double> questions;
  std::map<int, long> answers;
  // Computed after the wait, so the settling time is not part of the measured interval.
  const Clock::time_point end =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  std::vector<double> fiscal;
  std::thread fiscalizer([&] {
    const Headers asReader{{"apikey", kApiKey}, {"Authorization", "Bearer " + reader.token},
                           {"Content-Type", "application/json"}};
    HttpConnection connection(port);
    while (Clock::now() < end) {
      // The number comes from the counter shared over all rounds and sides, so each fiscalization
      // has an invoice of its own and none is sent twice.
      const std::string invoice = "reader-sale-" + std::to_string(serial++);
      const Json row{{"id", invoice},          {"company_id", reader.company}, {"kind", "sale"},
                     {"number", invoice},      {"date", "2026-05-04"},         {"status", "issued"},
                     {"lines", Json::array({Json{{"id", "l"}, {"description", "Miell 25 kg"}, {"quantity", 2},
                                                 {"unit", "thes"}, {"unit_price", 14}, {"discount_percent", 0},
                                                 {"vat_rate", "reduced"}}})}};
      if (connection.request(http::verb::post, "/rest/v1/invoices", asReader, row.dump()).status != 201)
        std::fprintf(stderr, "silent model: an invoice was not written\n");
      // The clock starts after the invoice is written: the figure is for the fiscalize call alone,
      // although the writes also take up part of the interval.
      const auto start = Clock::now();
      const auto answer = connection.request(
          http::verb::post, "/functions/v1/fiscalize", asReader,
          Json{{"invoice_id", invoice}, {"type", "sale"}, {"payment_type", "cash"}}.dump());
      fiscal.push_back(msSince(start));
      if (answer.status != 200) std::fprintf(stderr, "silent model: a fiscalization answered %d\n", answer.status);
    }
  });
  std::thread asker([&] {
    const Headers asReader{{"apikey", kApiKey}, {"Authorization", "Bearer " + reader.token},
                           {"Content-Type", "application/json"}};
    const std::string question = conversation(1).dump();
    while (Clock::now() < end) {
      try {
        HttpConnection connection(port);
        // The connection is opened before the clock starts, so connecting is not in the figure.
        const auto start = Clock::now();
        const int status = connection.request(http::verb::post, "/functions/v1/assistant", asReader, question).status;
        questions.push_back(msSince(start));
        ++answers[status];
      } catch (const std::exception&) {
        // Status 0 stands for a question that ended without an HTTP answer. It appears in the
        // printed list as "0 x" and its count, and adds no latency.
        ++answers[0];
      }
    }
  });
  const std::vector<double> tables = readUntil(port, reader, end, "silent model", [](long n) {
    return "/rest/v1/partners?select=id,company_id&id=eq.reader-p" + std::to_string(n % kReaderRows);
  });
  // The two reader threads are joined before `stop` is set, so the waiting calls stay in place
  // until the last reader has finished.
  fiscalizer.join();
  asker.join();
  stop = true;
  // The waiting calls end at once when the model's connections close.
  while (calling > 0) {
    // Repeated until the count is zero, because a caller may have asked again just before it saw
    // `stop`; its new question is then held after the previous release. In a quiet interval the
    // count is zero from the start.
    model->release();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  for (auto& caller : callers) caller.join();
  return BesideModel{summary(tables), summary(fiscal), summary(questions), statuses, answers};
}

// Gives text such as "200 x12, 429 x3", in ascending order of status because the map is sorted; an
// empty map gives an empty text.
std::string statusList(const std::map<int, long>& statuses) {
  std::string out;
  for (const auto& [status, count] : statuses)
    out += (out.empty() ? "" : ", ") + std::to_string(status) + " x" + std::to_string(count);
  return out;
}

// The silent model's rounds on a second server in model mode; prints their table.
void silentModelRounds(const std::map<std::string, std::string>& environment, const std::string& conninfo,
                       const Firm& reader, const Firm& writer, const std::string& talk, double seconds, int rounds,
                       std::atomic<long>& serial) {
  // Declared before the server, so it is destroyed after it: the server stops while its model
  // still listens.
  SelectiveModel model(kHeldMarker);
  const std::string keyFile = (std::filesystem::temp_directory_path() / "vantorel-flood-model-key").string();
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the server that is pointed to it starts.
  std::ofstream(keyFile) << "bench-key\n";
  std::map<std::string, std::string> modelEnvironment = environment;
  modelEnvironment["VANTOREL_ASSISTANT"] = "model";
  modelEnvironment["VANTOREL_ASSISTANT_MODEL_URL"] = model.url();
  modelEnvironment["VANTOREL_ASSISTANT_MODEL_KEY_FILE"] = keyFile;
  modelEnvironment["VANTOREL_ASSISTANT_MODEL_SECONDS"] = "60";
  // The same constant sets the server's places and the number of calls kept going, so the calls
  // can fill the places but do not exceed them.
  modelEnvironment["VANTOREL_ASSISTANT_MODEL_SLOTS"] = std::to_string(kModelPlaces);
  modelEnvironment["VANTOREL_WORKERS"] = kModelWorkers;
  const char* otherBuild = std::getenv("VANTOREL_FLOOD_SERVER");
  ServerProcess server(modelEnvironment, {}, otherBuild ? otherBuild : "");

  // "reader"'s company gets a till, registered by a member of staff.
  const std::string staff = "staff@bench.vantorel";
  if (runServerCommand({"create-user", staff, "bench-password"}, environment).exitCode != 0 ||
      runServerCommand({"make-staff", staff}, environment).exitCode != 0)
    throw std::runtime_error("no member of staff");
  vts::db::Connection(conninfo).exec(
      "update public.companies set nui = '811234567', name = 'Drita SH.P.K.' where id = $1", {reader.company});
  const auto session = ApiClient(server.port(), kApiKey).post(
      "/auth/v1/token?grant_type=password", Json{{"email", staff}, {"password", "bench-password"}});
  // Sent with the staff account's token and not the firm's own. It needs to succeed once, before
  // the first round.
  const auto till = ApiClient(server.port(), kApiKey, session.json()["access_token"].get<std::string>())
                        .post("/functions/v1/fiscal-onboard",
                              Json{{"company_id", reader.company}, {"environment", "test"}, {"branch_id", 3},
                                   {"pos_id", 12}, {"operator_id", "op1"}, {"location", "Prishtinë"},
                                   {"fiscalization_no", "FK-1"}, {"mode", "generate"}});
  // Stopping here keeps the rounds from timing fiscalizations on a till that does not exist.
  if (till.status != 200) throw std::runtime_error("the till was not registered: " + till.body);

  // Keyed by side, with one value per round in each list; the tables print the medians of these
  // lists.
  std::map<std::string, std::vector<double>> tableP50, tableP99, fiscalP50, fiscalP99, askP50, askP99;
  std::map<std::string, std::map<int, long>> asked;
  std::map<int, long> calls;
  const std::vector<std::string> sides{"quiet", "silent model"};
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t i = 0; i < sides.size(); ++i) {
      // Turns the order with the round: round 0 runs quiet and then silent model, round 1 the
      // other way about. Neither side is always the one that follows the other.
      const std::string& side = sides[(i + static_cast<std::size_t>(round)) % sides.size()];
      const BesideModel figures = besideModelCalls(server.port(), reader, writer,
                                                   side == "quiet" ? nullptr : &model, talk, seconds, serial);
      tableP50[side].push_back(figures.table.p50);
      tableP99[side].push_back(figures.table.p99);
      fiscalP50[side].push_back(figures.fiscal.p50);
      fiscalP99[side].push_back(figures.fiscal.p99);
      askP50[side].push_back(figures.assistant.p50);
      askP99[side].push_back(figures.assistant.p99);
      // Kept in one map without the side, since a quiet interval has no waiting calls to add.
      for (const auto& [status, count] : figures.callStatuses) calls[status] += count;
      for (const auto& [status, count] : figures.assistantStatuses) asked[side][status] += count;
    }
  }
  // The divisor of the p99/quiet column. A zero, from rounds without measurements, prints a ratio
  // of 0.0 and avoids the division.
  const double quietTable = median(tableP99["quiet"]);
  const double quietFiscal = median(fiscalP99["quiet"]);
  std::printf("\n%-16s %27s   %27s\n", "", "table read by id (ms)", "fiscalize (ms)");
  std::printf("%-16s %8s %8s %9s   %8s %8s %9s  %s\n", "", "p50", "p99", "p99/quiet", "p50", "p99", "p99/quiet",
              "waiting calls' answers (all rounds)");
  for (const std::string& side : sides) {
    std::string statuses;
    if (side != "quiet")
      for (const auto& [status, count] : calls)
        statuses += (statuses.empty() ? "" : ", ") + std::to_string(status) + " x" + std::to_string(count);
    const double table = median(tableP99[side]);
    const double fiscal = median(fiscalP99[side]);
    std::printf("%-16s %8.2f %8.2f %8.1fx   %8.2f %8.2f %8.1fx  %s\n", side.c_str(), median(tableP50[side]), table,
                quietTable > 0 ? table / quietTable : 0.0, median(fiscalP50[side]), fiscal,
                quietFiscal > 0 ? fiscal / quietFiscal : 0.0, statuses.c_str());
  }
  const double quietAsk = median(askP99["quiet"]);
  std::printf("\n%-16s %27s  %s\n", "", "reader's assistant (ms)", "its answers (all rounds)");
  std::printf("%-16s %8s %8s %9s\n", "", "p50", "p99", "p99/quiet");
  for (const std::string& side : sides) {
    const double ask = median(askP99[side]);
    std::printf("%-16s %8.2f %8.2f %8.1fx  %s\n", side.c_str(), median(askP50[side]), ask,
                quietAsk > 0 ? ask / quietAsk : 0.0, statusList(asked[side]).c_str());
  }
  std::printf("(a second server: %d model places, %s workers; medians of %d interleaved rounds of %.1f s)\n",
              kModelPlaces, kModelWorkers, rounds, seconds);
}

// The invited outsider's rounds on a third server; prints their table.
void outsiderRounds(const std::map<std::string, std::string>& environment, const std::string& conninfo,
                    const Firm& reader, double seconds, int rounds) {
  std::map<std::string, std::string> readingEnvironment = environment;
  readingEnvironment["VANTOREL_READ_INVOICE_SECONDS"] = "5";
  const char* otherBuild = std::getenv("VANTOREL_FLOOD_SERVER");
  ServerProcess server(readingEnvironment, {}, otherBuild ? otherBuild : "");
  // The two firms sign in on this server, whereas the token of "reader" was issued by the first
  // one. It is used here unchanged, since both servers are started from the same settings and
  // database.
  const Firm inviter = makeFirm("inviter", environment, server.port());
  const Firm outsider = makeFirm("outsider", environment, server.port());
  // The outsider accepted the inviter's invitation to its company.
  vts::db::Connection database(conninfo);
  // Writes the accepted state straight into the table, which spares the bench the steps of
  // inviting and accepting. The address in the query is the one that makeFirm builds from the name
  // "outsider".
  database.exec(
      "insert into public.company_accountants (company_id, email, status, user_id)"
      " select $1, u.email, 'accepted', u.id from auth.users u where u.email = 'outsider@bench.vantorel'",
      {inviter.company});
  const std::string ownerEmail = "outsider-owner@bench.vantorel";
  // Made with the outsider's own token, for the company of his own firm, so both stalling accounts
  // come from one party.
  if (ApiClient(server.port(), kApiKey, outsider.token)
          .post("/functions/v1/client-access", Json{{"action", "set"},
                                                    {"company_id", outsider.company},
                                                    {"email", ownerEmail},
                                                    {"password", "bench-password"}})
          .status != 200)
    throw std::runtime_error("the owner login was not made");
  const auto ownerSession = ApiClient(server.port(), kApiKey)
                                .post("/auth/v1/token?grant_type=password",
                                      Json{{"email", ownerEmail}, {"password", "bench-password"}});
  const std::string ownerToken = ownerSession.json()["access_token"];
  const auto readBody = [](const std::string& company, const std::string& bytes) {
    return Json{{"company_id", company},     {"kind", "purchase"},
                {"file_name", "invoice.pdf"}, {"media_type", "application/pdf"},
                {"pdf_base64", base64Encode(bytes)}}
        .dump();
  };
  const std::string stall = nestedFormsPdf(1, 9);
  // The PDF is the same for both; what differs is who asks and in whose company: the outsider's
  // user in the inviter's company, and the owner login in the outsider's.
  const std::vector<std::pair<std::string, std::string>> stallers{
      {outsider.token, readBody(inviter.company, stall)}, {ownerToken, readBody(outsider.company, stall)}};
  const std::string document = readBody(reader.company, sampleInvoice("english-sale.pdf"));

  std::map<std::string, std::vector<double>> p50, p99;
  std::map<std::string, std::map<int, long>> answered, stalled;
  const std::vector<std::string> sides{"quiet", "invited outsider"};
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t i = 0; i < sides.size(); ++i) {
      const std::string& side = sides[(i + static_cast<std::size_t>(round)) % sides.size()];
      std::atomic<bool> stop{false};
      std::mutex statusesMutex;
      std::vector<std::thread> threads;
      if (side != "quiet") {
        for (const auto& [token, body] : stallers) {
          // The token and the body are copied into the closure, so each thread holds its own and
          // does not depend on the loop's variables.
          threads.emplace_back([&, token = token, body = body] {
            const Headers headers{{"apikey", kApiKey}, {"Authorization", "Bearer " + token},
                                  {"Content-Type", "application/json"}};
            while (!stop) {
              try {
                HttpConnection connection(server.port());
                const int status =
                    connection.request(http::verb::post, "/functions/v1/read-invoice", headers, body).status;
                const std::lock_guard lock(statusesMutex);
                ++stalled[side][status];
              } catch (const std::exception&) {
              }
            }
          });
        }
        const auto waitUntil = Clock::now() + std::chrono::seconds(10);
        // A child process of the server is taken as the sign that a stalling read is under way.
        // The wait gives up after 10 seconds and the interval is then measured anyway.
        while (childrenOf(server.pid()).empty() && Clock::now() < waitUntil)
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      const Headers asReader{{"apikey", kApiKey}, {"Authorization", "Bearer " + reader.token},
                             {"Content-Type", "application/json"}};
      std::vector<double> latencies;
      const Clock::time_point end =
          Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
      HttpConnection connection(server.port());
      while (Clock::now() < end) {
        const auto start = Clock::now();
        const int status = connection.request(http::verb::post, "/functions/v1/read-invoice", asReader, document).status;
        // The time counts whatever the status was, so the percentiles are to be read together with
        // the answers printed beside them.
        latencies.push_back(msSince(start));
        // Only this thread writes `answered`; the stalling threads write `stalled`, which is why
        // the lock is taken there and not here.
        ++answered[side][status];
      }
      stop = true;
      // Waits for the stalling reads in flight, so that a quiet interval coming next does not
      // begin with leftovers of this one.
      for (auto& thread : threads) thread.join();
      const Latencies figures = summary(latencies);
      p50[side].push_back(figures.p50);
      p99[side].push_back(figures.p99);
    }
  }
  const double quiet = median(p99["quiet"]);
  std::printf("\n%-16s %27s  %s\n", "", "reader's invoice read (ms)", "its answers; the stalling reads' (all rounds)");
  std::printf("%-16s %8s %8s %9s\n", "", "p50", "p99", "p99/quiet");
  for (const std::string& side : sides) {
    const double ninetyNine = median(p99[side]);
    std::printf("%-16s %8.2f %8.2f %8.1fx  %s; %s\n", side.c_str(), median(p50[side]), ninetyNine,
                quiet > 0 ? ninetyNine / quiet : 0.0, statusList(answered[side]).c_str(),
                statusList(stalled[side]).c_str());
  }
  std::printf("(a third server: reads end after 5 s; medians of %d interleaved rounds of %.1f s)\n", rounds, seconds);
}

// The no-firm addresses' rounds on a fourth server whose reads end after 5
// seconds and whose model holds the questions carrying kHeldMarker; prints
// their table.
void noFirmRounds(const std::map<std::string, std::string>& environment, const std::string& conninfo,
                  const Firm& reader, double seconds, int rounds) {
  // Built before the server for the same reason as in silentModelRounds: it has to outlive the
  // server that calls it.
  SelectiveModel model(kHeldMarker);
  const std::string keyFile = (std::filesystem::temp_directory_path() / "vantorel-flood-model-key").string();
  std::ofstream(keyFile) << "bench-key\n";
  std::map<std::string, std::string> serverEnvironment = environment;
  serverEnvironment["VANTOREL_READ_INVOICE_SECONDS"] = "5";
  serverEnvironment["VANTOREL_ASSISTANT"] = "model";
  serverEnvironment["VANTOREL_ASSISTANT_MODEL_URL"] = model.url();
  serverEnvironment["VANTOREL_ASSISTANT_MODEL_KEY_FILE"] = keyFile;
  // Held questions end after 5 seconds on this server, so within an interval of 6 seconds or more
  // the addresses come round to ask again.
  serverEnvironment["VANTOREL_ASSISTANT_MODEL_SECONDS"] = "5";
  serverEnvironment["VANTOREL_ASSISTANT_MODEL_SLOTS"] = std::to_string(kModelPlaces);
  serverEnvironment["VANTOREL_WORKERS"] = kModelWorkers;
  const char* otherBuild = std::getenv("VANTOREL_FLOOD_SERVER");
  ServerProcess server(serverEnvironment, {}, otherBuild ? otherBuild : "");

  // One party, firm "party", opens addresses of no firm: two it invites to
  // two of its companies (accepted), three plain sign-ups, and the owner
  // logins of two of its companies that it deletes, signed in again.
  const Firm party = makeFirm("party", environment, server.port(), 4);
  vts::db::Connection database(conninfo);
  struct Address {
    std::string token;
    std::string company;  // where it reads; "" for none
  };
  std::vector<Address> addresses;
  // Addresses 0 and 1 get a company and its accepted invitation; 2, 3 and 4 stay plain accounts
  // with an empty company.
  for (int i = 0; i < 5; ++i) {
    const std::string email = "no-firm-" + std::to_string(i) + "@bench.vantorel";
    if (runServerCommand({"create-user", email, "bench-password"}, environment).exitCode != 0)
      throw std::runtime_error("no account " + email);
    const std::string company = i < 2 ? party.companies.at(static_cast<std::size_t>(i)) : "";
    if (!company.empty())
      database.exec("insert into public.company_accountants (company_id, email, status, user_id)"
                    " select $1, u.email, 'accepted', u.id from auth.users u where u.email = $2",
                    {company, email});
    addresses.push_back({signedIn(server.port(), email, "bench-password"), company});
  }
  const ApiClient asParty(server.port(), kApiKey, party.token);
  for (std::size_t i = 2; i < 4; ++i) {
    const std::string email = "deleted-owner-" + std::to_string(i) + "@bench.vantorel";
    // The owner login is made first and the company deleted after it; the second call is sent only
    // if the first answered 200.
    if (asParty.post("/functions/v1/client-access", Json{{"action", "set"},
                                                          {"company_id", party.companies.at(i)},
                                                          {"email", email},
                                                          {"password", "bench-password"}})
                .status != 200 ||
        asParty.rpc("delete_company", Json{{"p_id", party.companies.at(i)}}).status != 200)
      throw std::runtime_error("the owner login's company was not made and deleted");
    // Signing in after the deletion gives a token for an account whose company is gone, and throws
    // if that account can no longer sign in. With these two the list has 2 + 3 + 2 = 7 addresses.
    addresses.push_back({signedIn(server.port(), email, "bench-password"), ""});
  }

  const auto readBody = [](const std::string& company, const std::string& bytes) {
    return Json{{"company_id", company},     {"kind", "purchase"},
                {"file_name", "invoice.pdf"}, {"media_type", "application/pdf"},
                {"pdf_base64", base64Encode(bytes)}}
        .dump();
  };
  const std::string stall = nestedFormsPdf(1, 9);
  // The text of the one question is replaced by the marker and the rest of the shape kept, so the
  // request differs from the one "reader" sends in its text alone.
  Json held = conversation(1);
  held["messages"][0]["content"][0]["text"] = kHeldMarker;
  const std::string heldQuestion = held.dump();
  const std::string document = readBody(reader.company, sampleInvoice("english-sale.pdf"));
  const std::string question = conversation(1).dump();

  std::map<std::string, std::vector<double>> readP50, readP99, askP50, askP99;
  std::map<std::string, std::map<int, long>> readAnswers, askAnswers, stalled;
  const std::vector<std::string> sides{"quiet", "no-firm addresses"};
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t i = 0; i < sides.size(); ++i) {
      const std::string& side = sides[(i + static_cast<std::size_t>(round)) % sides.size()];
      std::atomic<bool> stop{false};
      std::mutex statusesMutex;
      std::vector<std::thread> threads;
      // Counts the stalling threads that have not left their loop. Like `calling` in
      // besideModelCalls, it lets the end of the interval release the model until the last of them
      // is out.
      std::atomic<int> running{0};
      // The loop of one stalling thread, used for questions and for reads alike. Each request has
      // its own connection, and one that throws is simply asked again.
      const auto keepStalling = [&](const std::string& token, const std::string& target, const std::string& body) {
        const Headers headers{{"apikey", kApiKey}, {"Authorization", "Bearer " + token},
                              {"Content-Type", "application/json"}};
        while (!stop) {
          try {
            HttpConnection connection(server.port());
            const int status = connection.request(http::verb::post, target, headers, body).status;
            const std::lock_guard lock(statusesMutex);
            ++stalled[side][status];
          } catch (const std::exception&) {
          }
        }
        --running;
      };
      if (side != "quiet") {
        for (const Address& address : addresses) {
          // Raised here and not inside the thread, so that the count is complete before any thread
          // can lower it.
          ++running;
          // `address` is captured by reference. That holds because the list is complete before the
          // rounds begin, so its elements do not move while threads use them. The seven addresses
          // give seven question threads, and the two with a company a read thread each, nine in
          // all.
          threads.emplace_back([&] { keepStalling(address.token, "/functions/v1/assistant", heldQuestion); });
          if (address.company.empty()) continue;
          ++running;
          threads.emplace_back(
              [&] { keepStalling(address.token, "/functions/v1/read-invoice", readBody(address.company, stall)); });
        }
        const auto waitUntil = Clock::now() + std::chrono::seconds(10);
        // Goes on when both kinds of load are seen, a child process of the server for the reads
        // and a held question for the assistant, or after 10 seconds.
        while ((childrenOf(server.pid()).empty() || model.held() == 0) && Clock::now() < waitUntil)
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      const Clock::time_point end =
          Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
      const Headers asReader{{"apikey", kApiKey}, {"Authorization", "Bearer " + reader.token},
                             {"Content-Type", "application/json"}};
      std::vector<double> asked;
      std::thread asker([&] {
        while (Clock::now() < end) {
          try {
            HttpConnection connection(server.port());
            const auto start = Clock::now();
            const int status = connection.request(http::verb::post, "/functions/v1/assistant", asReader, question).status;
            asked.push_back(msSince(start));
            // One lock serves `stalled`, `askAnswers` and `readAnswers`. It is taken after the
            // latency has been noted, so waiting for it is not in the figure.
            const std::lock_guard lock(statusesMutex);
            ++askAnswers[side][status];
          } catch (const std::exception&) {
          }
        }
      });
      std::vector<double> reads;
      HttpConnection connection(server.port());
      while (Clock::now() < end) {
        const auto start = Clock::now();
        const int status = connection.request(http::verb::post, "/functions/v1/read-invoice", asReader, document).status;
        reads.push_back(msSince(start));
        const std::lock_guard lock(statusesMutex);
        ++readAnswers[side][status];
      }
      asker.join();
      stop = true;
      // The held questions end at once when the model's connections close.
      while (running > 0) {
        model.release();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      for (auto& thread : threads) thread.join();
      const Latencies readFigures = summary(reads);
      const Latencies askFigures = summary(asked);
      readP50[side].push_back(readFigures.p50);
      readP99[side].push_back(readFigures.p99);
      askP50[side].push_back(askFigures.p50);
      askP99[side].push_back(askFigures.p99);
    }
  }
  // Prints one table for either kind of request. The maps are taken by plain reference because
  // operator[] may insert an entry for a side that has none. The column of stalls is the same in
  // both tables, since `stalled` counts questions and reads together.
  const auto table = [&](const char* what, std::map<std::string, std::vector<double>>& p50,
                         std::map<std::string, std::vector<double>>& p99,
                         std::map<std::string, std::map<int, long>>& answers) {
    const double quiet = median(p99["quiet"]);
    std::printf("\n%-18s %27s  %s\n", "", what, "its answers; the addresses' stalls' (all rounds)");
    std::printf("%-18s %8s %8s %9s\n", "", "p50", "p99", "p99/quiet");
    for (const std::string& side : sides) {
      const double ninetyNine = median(p99[side]);
      std::printf("%-18s %8.2f %8.2f %8.1fx  %s; %s\n", side.c_str(), median(p50[side]), ninetyNine,
                  quiet > 0 ? ninetyNine / quiet : 0.0, statusList(answers[side]).c_str(),
                  statusList(stalled[side]).c_str());
    }
  };
  table("reader's invoice read (ms)", readP50, readP99, readAnswers);
  table("reader's assistant (ms)", askP50, askP99, askAnswers);
  std::printf("(a fourth server: %zu addresses of no firm, %d model places, %s workers, reads and questions end "
              "after 5 s; medians of %d interleaved rounds of %.1f s)\n",
              addresses.size(), kModelPlaces, kModelWorkers, rounds, seconds);
}

// Splits at commas, trims spaces at both ends and drops empty entries, while spaces inside a name
// stay: " sign-up, silent model,," gives "sign-up" and "silent model".
std::set<std::string> namesIn(const std::string& list) {
  std::set<std::string> names;
  std::istringstream in(list);
  for (std::string name; std::getline(in, name, ',');) {
    while (!name.empty() && name.front() == ' ') name.erase(name.begin());
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (!name.empty()) names.insert(name);
  }
  return names;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
  // Text that is not a number reads as 0, which the lower bound turns into 1; the medians below
  // thus have at least one round. The two counts that follow are treated alike.
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  const int connections = argc > 3 ? std::max(1, std::atoi(argv[3])) : 16;
  const int threads = argc > 4 ? std::max(1, std::atoi(argv[4])) : 2;
  try {
    // Declared before the server, so that on the way out, also after an exception, the server is
    // stopped before its database.
    PostgresCluster cluster;
    cluster.createDatabase("bench");
    // Shared by the server commands and the later servers, which copy it and add their own
    // settings. The limits of a million keep quotas from ending a flood early; what is to be
    // measured is the work behind them.
    const std::map<std::string, std::string> environment{
        {"VANTOREL_DB", cluster.conninfo("bench")},
        {"VANTOREL_DATA_DIR", cluster.folder() + "/server-data"},
        {"VANTOREL_PUBLISHABLE_KEY", kApiKey},
        {"VANTOREL_THREADS", std::to_string(threads)},
        {"VANTOREL_SIGN_UPS_PER_ADDRESS", "1000000"},
        {"VANTOREL_CAPTURE_UPLOADS_PER_MINUTE", "1000000"},
        {"VANTOREL_ASSISTANT_QUOTA", "1000000"},
        {"VANTOREL_READ_INVOICE_QUOTA", "1000000"}};
    const char* otherBuild = std::getenv("VANTOREL_FLOOD_SERVER");
    ServerProcess server(environment, {}, otherBuild ? otherBuild : "");
    const Firm reader = makeFirm("reader", environment, server.port());
    const Firm writer = makeFirm("writer", environment, server.port());
    Json rows = Json::array();
    for (int i = 0; i < kReaderRows; ++i) rows.push_back(Json{{"id", "reader-p" + std::to_string(i)}, {"company_id", reader.company}});
    const ApiClient asWriterClient(server.port(), kApiKey, writer.token);
    // Both writes have to succeed before the floods: the table readers look up these partners, and
    // the rentals flood refers to the car by its id.
    if (ApiClient(server.port(), kApiKey, reader.token).upsert("partners", rows).status != 201 ||
        asWriterClient.upsert("fixed_assets", Json{{"id", "writer-car"}, {"company_id", writer.company},
                                                    {"name", "Golf"}, {"purchase_date", "2024-03-15"},
                                                    {"category", "vehicles"}})
                .status != 201) {
      throw std::runtime_error("the firms' rows were not written");
    }

    const Headers anonymous{{"apikey", kApiKey}, {"Content-Type", "application/json"}};
    // With merge-duplicates the bulk floods can send the same ids again and again: the first
    // request inserts the rows and later ones update them.
    const Headers asWriter{{"apikey", kApiKey},
                           {"Authorization", "Bearer " + writer.token},
                           {"Content-Type", "application/json"},
                           {"Prefer", "resolution=merge-duplicates"}};
    // Here x-upsert does the same for files: a connection's second upload replaces its first.
    const Headers asWriterFile{{"apikey", kApiKey},
                               {"Authorization", "Bearer " + writer.token},
                               {"Content-Type", "application/pdf"},
                               {"x-upsert", "true"}};
    // The large bodies are built once, before the rounds, so that the flooding threads spend their
    // time on sending and not on making JSON.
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
    const std::string talk = conversation(40).dump();
    const std::string document = "%PDF-1.4\n" + std::string(1024 * 1024, 'x');
    // The photo's 41 fixed bytes and 4,190,208 bytes of filling come to 4,190,249, a little under
    // 4 MiB (4,194,304). In base64 that is 5,587,000 characters.
    const std::string capture = Json{{"token", "NoSuchCode2345"},
                                     {"media_type", "image/jpeg"},
                                     {"image_base64", base64Encode(photo(4 * 1024 * 1024 - 4096))}}
                                    .dump();
    // One request carries 200 forms of 20 rows each, 4,000 form rows in all, under ids that stay
    // the same from request to request.
    Json forms = Json::array();
    for (int i = 0; i < kForms; ++i) {
      Json formRows = Json::array();
      for (int r = 0; r < 20; ++r)
        formRows.push_back(Json{{"type", "line"}, {"caption", "Rreshti " + std::to_string(r)}, {"source", "bsCash"},
                                {"subtract", false}, {"factor", 1.0}, {"sum_of", Json::array()}});
      forms.push_back(Json{{"id", "writer-form-" + std::to_string(i)}, {"firm_id", writer.firm}, {"base", "bs"},
                           {"name", "Forma " + std::to_string(i)}, {"rows", std::move(formRows)}});
    }
    const std::string formsBody = forms.dump();
    Json rentals = Json::array();
    for (int i = 0; i < kRentalRows; ++i) {
      rentals.push_back(Json{{"id", "writer-rental-" + std::to_string(i)}, {"company_id", writer.company},
                             {"asset_id", "writer-car"}, {"partner_name", "Arben Gashi"},
                             {"picked_at", "2025-07-01T08:00:00.000Z"}, {"due_at", "2025-07-04T08:00:00.000Z"},
                             {"returned_at", "2025-07-04T08:00:00.000Z"}, {"daily_rate", 35.5}, {"km_out", 54000},
                             {"status", "returned"}, {"extras_items", Json::array()}});
    }
    const std::string rentalsBody = rentals.dump();
    // The slot completes the path, so connection 3 writes flood-3.pdf each time. The number of
    // files stays at the number of connections however long the flood lasts.
    const std::string documentsFolder = "/storage/v1/object/documents/" + writer.company + "/blerje/flood-";

    // The functions capture the headers and bodies above by reference, so those have to stay in
    // scope until the last run. The names here are also the row labels and the words that
    // VANTOREL_FLOOD_SKIP is matched against.
    const std::vector<Flood> floods = {
        {"quiet", 0, {}},
        {"sign-up", connections,
         [&](HttpConnection& c, long n, int) {
           // `n` gives every request a new address, over all rounds, so that each is a new account
           // and not a repeat of an existing one.
           return c.request(http::verb::post, "/auth/v1/signup", anonymous,
                     Json{{"email", "flood" + std::to_string(n) + "@bench.vantorel"},
                          {"password", "a long enough password"}}
                         .dump());
         }},
        {"anonymous JSON", connections,
         [&](HttpConnection& c, long n, int) {
           return c.request(http::verb::post, "/auth/v1/token?grant_type=refresh_token", anonymous,
                     Json{{"refresh_token", "none-" + std::to_string(n)}}.dump());
         }},
        {"bulk write", std::min(connections, kMostWriters),
         [&](HttpConnection& c, long, int) { return c.request(http::verb::post, "/rest/v1/partners", asWriter, bulk); }},
        {"read-invoice", connections,
         [&](HttpConnection& c, long, int) {
           return c.request(http::verb::post, "/functions/v1/read-invoice", asWriter, invoice);
         }},
        {"assistant", connections,
         [&](HttpConnection& c, long, int) { return c.request(http::verb::post, "/functions/v1/assistant", asWriter, talk); }},
        {"documents", connections,
         [&](HttpConnection& c, long, int slot) {
           return c.request(http::verb::post, documentsFolder + std::to_string(slot) + ".pdf", asWriterFile, document);
         }},
        {"capture-upload", connections,
         [&](HttpConnection& c, long, int) {
           return c.request(http::verb::post, "/functions/v1/capture-upload", anonymous, capture);
         }},
        {"statement forms", std::min(connections, kMostWriters),
         [&](HttpConnection& c, long, int) {
           return c.request(http::verb::post, "/rest/v1/statement_forms", asWriter, formsBody);
         }},
        {"rentals", std::min(connections, kMostWriters),
         [&](HttpConnection& c, long, int) {
           return c.request(http::verb::post, "/rest/v1/vehicle_rentals", asWriter, rentalsBody);
         }},
    };

    const char* skipText = std::getenv("VANTOREL_FLOOD_SKIP");
    const std::set<std::string> skip = namesIn(skipText ? skipText : "");
    // "quiet" is kept even when the skip list names it, because its p99 is the divisor for the
    // other rows.
    std::vector<Flood> chosen;
    for (const auto& flood : floods)
      if (flood.name == "quiet" || !skip.contains(flood.name)) chosen.push_back(flood);

    // Numbers the flood requests and later the invoices of the silent model's rounds, which is why
    // it lives out here and is never reset.
    std::atomic<long> serial{0};
    std::map<std::string, std::vector<double>> tableP50, tableP99, userP50, userP99, flooded;
    std::map<std::string, std::map<int, long>> answered;
    for (int round = 0; round < rounds; ++round) {
      for (const auto& flood : chosen) {
        // One run of each flood per round, in the same order; the medians are then taken over the
        // rounds and not over single requests.
        const Figures figures = run(server.port(), reader, flood, seconds, serial);
        tableP50[flood.name].push_back(figures.table.p50);
        tableP99[flood.name].push_back(figures.table.p99);
        userP50[flood.name].push_back(figures.user.p50);
        userP99[flood.name].push_back(figures.user.p99);
        flooded[flood.name].push_back(static_cast<double>(figures.floodRequests));
        for (const auto& [status, count] : figures.floodStatuses) answered[flood.name][status] += count;
      }
    }
    const double quietTable = median(tableP99["quiet"]);
    const double quietUser = median(userP99["quiet"]);
    const auto ratio = [](double p99, double quiet) { return quiet > 0 ? p99 / quiet : 0.0; };
    std::printf("%-16s %27s   %27s %9s\n", "", "table read by id (ms)", "GET /auth/v1/user (ms)", "");
    std::printf("%-16s %8s %8s %9s   %8s %8s %9s %9s  %s\n", "flood", "p50", "p99", "p99/quiet", "p50", "p99",
                "p99/quiet", "requests", "flood answers (all rounds)");
    for (const auto& flood : chosen) {
      const double table = median(tableP99[flood.name]);
      const double user = median(userP99[flood.name]);
      std::string statuses;
      for (const auto& [status, count] : answered[flood.name])
        statuses += (statuses.empty() ? "" : ", ") + std::to_string(status) + " x" + std::to_string(count);
      std::printf("%-16s %8.2f %8.2f %8.1fx   %8.2f %8.2f %8.1fx %9.0f  %s\n", flood.name.c_str(),
                  median(tableP50[flood.name]), table, ratio(table, quietTable), median(userP50[flood.name]), user,
                  ratio(user, quietUser), median(flooded[flood.name]), statuses.c_str());
    }
    std::printf("(medians of %d interleaved rounds of %.1f s; %d flooding connections, %d server threads)\n", rounds,
                seconds, connections, threads);
    // The later parts are skipped by the names of their rows. The marker has to replace the
    // question's text here, since it is what makes the model hold the calls of "writer".
    if (!skip.contains("silent model")) {
      Json heldTalk = conversation(1);
      heldTalk["messages"][0]["content"][0]["text"] = kHeldMarker;
      silentModelRounds(environment, cluster.conninfo("bench"), reader, writer, heldTalk.dump(), seconds, rounds,
                        serial);
    }
    // At least 6 seconds per interval, here and for the part below, because a stalling read may
    // take 5 seconds on those servers: a shorter interval could end before one has run its course.
    if (!skip.contains("invited outsider"))
      outsiderRounds(environment, cluster.conninfo("bench"), reader, std::max(seconds, 6.0), rounds);
    if (!skip.contains("no-firm addresses"))
      noFirmRounds(environment, cluster.conninfo("bench"), reader, std::max(seconds, 6.0), rounds);
    return 0;
  } catch (const std::exception& error) {
    // An exception from the setup or from this thread's part of the rounds ends the bench here
    // with exit code 1; the server and the database have been taken down by then, as their scope
    // is left.
    std::fprintf(stderr, "vantorel_flood_bench: %s\n", error.what());
    return 1;
  }
}
