/*
 * Measures how soon a database write shows up in a live list, and at what processor cost, against
 * a backend started for the run. LiveBackend prepares the signed-in client and a second connection
 * that does the writing. timeChanges writes through a callback, then sleeps in Wait until the
 * list's listener calls wake and the condition holds.
 */
#include "live_bench.h"

#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "platform/data/session_store.h"
#include "platform/utils/id.h"

namespace vt::bench {

bool Wait::until(const std::function<bool()>& done, std::chrono::milliseconds time) {
  const Clock::time_point end = Clock::now() + time;
  while (!done()) {
    // The cast drops fractions, so 0.6 ms left counts as 0 and ends the wait. An early wake goes
    // round again with only the remaining time.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    if (left.count() <= 0) return false;
    QEventLoop loop;
    loop_ = &loop;
    // With the loop as its context, a timer still pending after an early wake is dropped with the
    // loop and never reaches a dead object.
    QTimer::singleShot(left, &loop, &QEventLoop::quit);
    loop.exec();
    // Cleared so that a wake between two waits does nothing.
    loop_ = nullptr;
  }
  return true;
}

void Wait::idle(std::chrono::milliseconds time) {
  until([] { return false; }, time);
}

namespace {

// Tells a profiler listening on the fifo named by VANTOREL_PROFILE_CONTROL
// (perf's --control fifo:...) to record only the timed part.
void profilerControl(const char* command) {
  const char* fifo = std::getenv("VANTOREL_PROFILE_CONTROL");
  if (!fifo || !*fifo) return;
  if (FILE* control = std::fopen(fifo, "w")) {
    std::fprintf(control, "%s\n", command);
    std::fclose(control);
  }
}

}  // namespace

void Wait::wake() {
  if (loop_) loop_->quit();
}

LiveBackend::LiveBackend(int companies) {
  backend_.SetUp();
  try {
    member_ = backend_.newMember(companies);
    const QString sessionFile = folder_.filePath(QStringLiteral("session.json"));
    SessionStore(sessionFile).save(Session::fromJson(member_.session));
    client_ = std::make_shared<HostedClient>(QStringLiteral("http://127.0.0.1:%1").arg(backend_.port()),
                                             QString::fromLatin1(vts::test::TestBackend::kApiKey), sessionFile);
    owner_ = std::make_unique<vts::db::Connection>(backend_.conninfo());
  } catch (...) {
    // A constructor that throws gets no destructor call, so the backend is stopped here before the
    // error goes on.
    backend_.TearDown();
    throw;
  }
}

LiveBackend::~LiveBackend() {
  // The client and the owner's connection go first, while the backend they talk to still runs.
  client_.reset();
  owner_.reset();
  backend_.TearDown();
}

QString LiveBackend::addCompany(const std::string& name) {
  const QString id = newId();
  owner_->exec("insert into public.companies (id, firm_id, name) values ($1, $2, $3)",
               {id.toStdString(), member_.firmId, name});
  return id;
}

void LiveBackend::insertRows(const std::string& table, const Json& rows) {
  std::string columns;
  // The first row's keys name the columns, so `rows` must not be empty; keys id and name give "id,
  // name". A key missing from a later row is inserted as null.
  for (auto it = rows.at(0).begin(); it != rows.at(0).end(); ++it) columns += (columns.empty() ? "" : ", ") + it.key();
  owner_->exec("insert into public." + table + " (" + columns + ") select " + columns +
                   " from json_populate_recordset(null::public." + table + ", $1::json)",
               {rows.dump()});
}

Round timeChanges(Wait& wait, const std::function<void()>& write,
                  const std::function<std::optional<Clock::time_point>()>& seenAt, int changes) {
  double writesCpu = 0;
  const auto timedWrite = [&] {
    const double start = seconds(CLOCK_THREAD_CPUTIME_ID);
    write();
    writesCpu += seconds(CLOCK_THREAD_CPUTIME_ID) - start;
  };
  const auto seen = [&] { return seenAt().has_value(); };
  // The channel joins some time after the first read.
  bool heard = false;
  // A write made before the channel joins may go unheard, so another follows after each silent
  // second, up to 60.
  for (int attempt = 0; attempt < 60 && !heard; ++attempt) {
    timedWrite();
    heard = wait.until(seen, std::chrono::seconds(1));
  }
  if (!heard && !wait.until(seen, std::chrono::minutes(1))) throw std::runtime_error("the list hears no change");
  wait.idle(std::chrono::milliseconds(300));

  Round round;
  // Drops the processor time of the warm-up writes, which lies outside the timed part.
  writesCpu = 0;
  profilerControl("enable");
  const double cpuBefore = seconds(CLOCK_PROCESS_CPUTIME_ID);
  for (int i = 0; i < changes; ++i) {
    const Clock::time_point start = Clock::now();
    timedWrite();
    if (!wait.until(seen, std::chrono::minutes(2))) throw std::runtime_error("a change did not arrive");
    // Uses the moment the list reported, not when the wait returned, so waking up adds nothing to
    // the latency.
    round.latenciesMs.push_back(std::chrono::duration<double, std::milli>(*seenAt() - start).count());
    // Whatever the list still does for it (a read right after) belongs to it.
    wait.idle(std::chrono::milliseconds(200));
  }
  // With 2.0 s used by the process, 0.5 s of it in writes, 10 changes cost 150 ms each.
  round.cpuMsPerChange = (seconds(CLOCK_PROCESS_CPUTIME_ID) - cpuBefore - writesCpu) * 1000 / changes;
  profilerControl("disable");
  return round;
}

}  // namespace vt::bench
