// A company's live journal list in one client, while the journal's owner
// writes one entry at a time straight to the database: how long each change
// takes to reach the list, and the receiving client's processor time per
// change, for a list that reads the table in full after every change
// ("full read") and one that applies the changed rows ("applied"). Starts its
// own throwaway PostgreSQL and server.
//
//   live_list_bench [lines ... (default 10000 1000000)]
//
// Per journal size, rounds alternate which kind goes first; each round opens
// the list, waits until its channel hears a first change, then writes
// `changes` entries one after the other, each after the list showed the one
// before:
//   latency:  from just before the insert to the list delivered with it
//             (p50, p99 of the round);
//   cpu:      the process's processor time per change, the writes' own
//             (the database calls, timed on the thread) taken out.
// Figures are medians of the rounds.

#include <QCoreApplication>
#include <QEventLoop>
#include <QSet>
#include <QTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "db/connection.h"
#include "features/ledger/data/journal_entry_codec.h"
#include "journal_generator.h"
#include "platform/async/async_errors.h"
#include "platform/async/wait_for.h"
#include "platform/data/hosted_client.h"
#include "platform/data/session_store.h"
#include "platform/data/supabase_entity_repository.h"
#include "platform/utils/id.h"
#include "support/test_backend.h"

namespace {

using Clock = std::chrono::steady_clock;
using Entries = QList<vt::JournalEntry>;

double seconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

double percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  if (values.empty()) return 0;
  return values[std::min(values.size() - 1, static_cast<std::size_t>(p * static_cast<double>(values.size())))];
}

std::string columnsOf(const vt::Json& row) {
  std::string columns;
  for (auto it = row.begin(); it != row.end(); ++it) columns += (columns.empty() ? "" : ", ") + it.key();
  return columns;
}

// Rows into journal_entries as the schema's owner, past the row rules.
void insertRows(vts::db::Connection& owner, const vt::Json& rows) {
  const std::string columns = columnsOf(rows.at(0));
  owner.exec("insert into public.journal_entries (" + columns + ") select " + columns +
                 " from json_populate_recordset(null::public.journal_entries, $1::json)",
             {rows.dump()});
}

// Runs the event loop for `time`, or until `quit` is called; no polling, so
// that waiting costs no processor time of its own.
class Wait {
 public:
  bool until(const std::function<bool()>& done, std::chrono::milliseconds time) {
    const Clock::time_point end = Clock::now() + time;
    while (!done()) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
      if (left.count() <= 0) return false;
      QEventLoop loop;
      loop_ = &loop;
      QTimer::singleShot(left, &loop, &QEventLoop::quit);
      loop.exec();
      loop_ = nullptr;
    }
    return true;
  }
  void idle(std::chrono::milliseconds time) { until([] { return false; }, time); }
  void wake() {
    if (loop_) loop_->quit();
  }

 private:
  QEventLoop* loop_ = nullptr;
};

struct Round {
  std::vector<double> latenciesMs;
  double cpuMsPerChange = 0;
};

enum class Kind { fullRead, applied };

Round runRound(Kind kind, const std::shared_ptr<vt::HostedClient>& client, vts::db::Connection& owner,
               const QString& company, const vt::JournalEntry& model, int changes) {
  auto codec = std::make_shared<const vt::JournalEntryCodec>();
  vt::SupabaseEntityRepository<vt::JournalEntry> repository(client, codec,
                                                           vt::StreamController<vt::RefreshEvent>({.broadcast = true}));
  vt::RestQuery query(codec->table());
  query.eq(QStringLiteral("company_id"), company);
  vt::Stream<Entries> stream =
      kind == Kind::applied
          ? repository.watch(company)
          : vt::watchQuery<Entries>(
                client, [client, codec, query] { return vt::detail::fetchEntities<vt::JournalEntry>(client, codec, query); },
                {codec->table()}, {.filterColumn = QStringLiteral("company_id"), .filterValue = company});

  // The entries written and not yet seen; any of them seen counts.
  QSet<QString> awaited;
  std::optional<Clock::time_point> seenAt;
  int deliveries = 0;
  Wait wait;
  vt::Subscription subscription = stream.listen(
      [&](const Entries& entries) {
        ++deliveries;
        if (!awaited.isEmpty() &&
            std::any_of(entries.begin(), entries.end(), [&](const vt::JournalEntry& e) { return awaited.contains(e.id); })) {
          seenAt = Clock::now();
          awaited.clear();
        }
        wait.wake();
      },
      [](std::exception_ptr error) { std::fprintf(stderr, "read failed: %s\n", vt::errorMessage(error).toUtf8().constData()); });
  if (!wait.until([&] { return deliveries > 0; }, std::chrono::minutes(5))) throw std::runtime_error("no first read");

  double writesCpu = 0;
  auto write = [&] {
    vt::JournalEntry entry = model;
    entry.id = vt::newId();
    entry.companyId = company;
    awaited.insert(entry.id);
    seenAt.reset();
    const double before = seconds(CLOCK_THREAD_CPUTIME_ID);
    insertRows(owner, vt::Json::array({codec->toRow(entry)}));
    writesCpu += seconds(CLOCK_THREAD_CPUTIME_ID) - before;
  };
  // The channel joins some time after the first read.
  for (int attempt = 0; attempt < 60 && !seenAt; ++attempt) {
    write();
    wait.until([&] { return seenAt.has_value(); }, std::chrono::seconds(1));
  }
  wait.until([&] { return seenAt.has_value(); }, std::chrono::minutes(1));
  if (!seenAt) throw std::runtime_error("the list hears no change");
  wait.idle(std::chrono::milliseconds(300));

  Round round;
  writesCpu = 0;
  const double cpuBefore = seconds(CLOCK_PROCESS_CPUTIME_ID);
  for (int i = 0; i < changes; ++i) {
    const Clock::time_point start = Clock::now();
    write();
    if (!wait.until([&] { return seenAt.has_value(); }, std::chrono::minutes(2)))
      throw std::runtime_error("a change did not arrive");
    round.latenciesMs.push_back(std::chrono::duration<double, std::milli>(*seenAt - start).count());
    // Whatever the list still does for it (a read right after) belongs to it.
    wait.idle(std::chrono::milliseconds(200));
  }
  round.cpuMsPerChange = (seconds(CLOCK_PROCESS_CPUTIME_ID) - cpuBefore - writesCpu) * 1000 / changes;
  subscription.cancel();
  vt::drainEvents();
  return round;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::stoi(argv[i]));
  if (sizes.empty()) sizes = {10'000, 1'000'000};

  vts::test::TestBackend backend;
  backend.SetUp();
  int status = 0;
  try {
    const vts::test::Member member = backend.newMember(1);
    QTemporaryDir folder;
    const QString sessionFile = folder.filePath(QStringLiteral("session.json"));
    vt::SessionStore(sessionFile).save(vt::Session::fromJson(member.session));
    auto client = std::make_shared<vt::HostedClient>(
        QStringLiteral("http://127.0.0.1:%1").arg(backend.port()), QString::fromLatin1(vts::test::TestBackend::kApiKey),
        sessionFile);
    vts::db::Connection owner(backend.conninfo());

    for (const int lines : sizes) {
      const QString company = vt::newId();
      owner.exec("insert into public.companies (id, firm_id, name) values ($1, $2, 'Bench')",
                 {company.toStdString(), member.firmId});
      Entries journal = vt::bench::generateJournal({.lines = lines, .companies = 1});
      for (auto& entry : journal) {
        entry.id = vt::newId();  // the generator's ids repeat from one size to the next
        entry.companyId = company;
      }
      const vt::JournalEntryCodec codec;
      for (qsizetype from = 0; from < journal.size(); from += 20'000) {
        vt::Json rows = vt::Json::array();
        for (qsizetype i = from; i < std::min(journal.size(), from + 20'000); ++i) rows.push_back(codec.toRow(journal[i]));
        insertRows(owner, rows);
      }
      owner.exec("analyze public.journal_entries");
      const vt::JournalEntry model = journal.front();
      journal.clear();

      const int rounds = lines > 100'000 ? 3 : 5;
      const int changes = lines > 100'000 ? 4 : 20;
      std::printf("\n%d lines, %d rounds of %d changes\n", lines, rounds, changes);
      std::printf("%-6s %-10s %10s %10s %12s\n", "round", "list", "p50 ms", "p99 ms", "cpu ms/chg");
      std::vector<double> p50[2], p99[2], cpu[2];
      for (int round = 0; round < rounds; ++round) {
        for (int k = 0; k < 2; ++k) {
          const Kind kind = (round + k) % 2 == 0 ? Kind::fullRead : Kind::applied;
          const int at = kind == Kind::fullRead ? 0 : 1;
          const Round result = runRound(kind, client, owner, company, model, changes);
          p50[at].push_back(percentile(result.latenciesMs, 0.5));
          p99[at].push_back(percentile(result.latenciesMs, 0.99));
          cpu[at].push_back(result.cpuMsPerChange);
          std::printf("%-6d %-10s %10.1f %10.1f %12.2f\n", round + 1, at == 0 ? "full read" : "applied",
                      p50[at].back(), p99[at].back(), cpu[at].back());
          std::fflush(stdout);
        }
      }
      for (int at = 0; at < 2; ++at)
        std::printf("%-6s %-10s %10.1f %10.1f %12.2f\n", "median", at == 0 ? "full read" : "applied", median(p50[at]),
                    median(p99[at]), median(cpu[at]));
      std::printf("applied / full read: latency p50 %.3f, cpu %.4f\n", median(p50[1]) / median(p50[0]),
                  median(cpu[1]) / median(cpu[0]));
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "live_list_bench: %s\n", error.what());
    status = 1;
  }
  backend.TearDown();
  return status;
}
