// A company's live journal list in one client, while the journal's owner
// writes one entry at a time straight to the database: how long each change
// takes to reach the list, and the receiving client's processor time per
// change, for a list that reads the table in full after every change
// ("full read") and the repository's lists that apply the changed rows: the
// plain list ("applied", a new copy of every row per change) and the list
// whose versions share their rows ("shared"). Starts its own throwaway
// PostgreSQL and server.
//
//   live_list_bench [lines ... (default 10000 1000000)]
//
// Per journal size, rounds alternate which kind goes first; each round opens
// the list, waits until its channel hears a first change, then writes
// `changes` entries one after the other, each after the list showed the one
// before:
//   latency:  from just before the insert to the list delivered with it
//             (p50 and p99 of every change of the kind's rounds together);
//   cpu:      the process's processor time per change, the writes' own
//             (the database calls, timed on the thread) taken out.
// The processor time is the median of the rounds.

#include <QCoreApplication>
#include <QSet>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "features/ledger/data/journal_entry_codec.h"
#include "journal_generator.h"
#include "live_bench.h"
#include "platform/async/async_errors.h"
#include "platform/async/wait_for.h"
#include "platform/data/supabase_entity_repository.h"
#include "platform/utils/id.h"

namespace {

using vt::bench::Clock;
using vt::bench::median;
using vt::bench::percentile;
using vt::bench::Round;
using vt::bench::Wait;
using Entries = QList<vt::JournalEntry>;
using SharedEntries = vt::RowList<vt::JournalEntry>;

enum class Kind { fullRead, applied, shared };
constexpr int kinds = 3;
const char* const kindNames[kinds] = {"full read", "applied", "shared"};

// Whether the list holds one of `ids`, as its reader would look it up: the
// shared list is ordered by id, the others are searched.
bool holdsAny(const Entries& entries, const QSet<QString>& ids) {
  return std::any_of(entries.begin(), entries.end(), [&](const vt::JournalEntry& e) { return ids.contains(e.id); });
}
bool holdsAny(const SharedEntries& entries, const QSet<QString>& ids) {
  const auto byId = [](const vt::JournalEntry& row, const QString& id) { return row.id < id; };
  return std::any_of(ids.begin(), ids.end(), [&](const QString& id) {
    const qsizetype at = entries.lowerBound(id, byId);
    return at < entries.size() && entries[at].id == id;
  });
}

template <class List>
Round runRound(const vt::Stream<List>& stream, vt::bench::LiveBackend& backend, const QString& company,
               const vt::JournalEntry& model, int changes) {
  const vt::JournalEntryCodec codec;
  // The entries written and not yet seen; any of them seen counts.
  QSet<QString> awaited;
  std::optional<Clock::time_point> seenAt;
  int deliveries = 0;
  Wait wait;
  vt::Subscription subscription = stream.listen(
      [&](const List& entries) {
        ++deliveries;
        if (!awaited.isEmpty() && holdsAny(entries, awaited)) {
          seenAt = Clock::now();
          awaited.clear();
        }
        wait.wake();
      },
      [](std::exception_ptr error) { std::fprintf(stderr, "read failed: %s\n", vt::errorMessage(error).toUtf8().constData()); });
  if (!wait.until([&] { return deliveries > 0; }, std::chrono::minutes(5))) throw std::runtime_error("no first read");

  auto write = [&] {
    vt::JournalEntry entry = model;
    entry.id = vt::newId();
    entry.companyId = company;
    awaited.insert(entry.id);
    seenAt.reset();
    backend.insertRows("journal_entries", vt::Json::array({codec.toRow(entry)}));
  };
  const Round round = vt::bench::timeChanges(wait, write, [&] { return seenAt; }, changes);
  subscription.cancel();
  vt::drainEvents();
  return round;
}

Round runRound(Kind kind, vt::bench::LiveBackend& backend, const QString& company, const vt::JournalEntry& model,
               int changes) {
  const std::shared_ptr<vt::HostedClient>& client = backend.client();
  auto codec = std::make_shared<const vt::JournalEntryCodec>();
  vt::SupabaseEntityRepository<vt::JournalEntry> repository(client, codec,
                                                           vt::StreamController<vt::RefreshEvent>({.broadcast = true}));
  switch (kind) {
    case Kind::shared:
      return runRound(repository.watchRowList(company), backend, company, model, changes);
    case Kind::applied:
      return runRound(repository.watch(company), backend, company, model, changes);
    case Kind::fullRead:
      break;
  }
  vt::RestQuery query(codec->table());
  query.eq(QStringLiteral("company_id"), company);
  return runRound(
      vt::watchQuery<Entries>(
          client, [client, codec, query] { return vt::detail::fetchEntities<vt::JournalEntry>(client, codec, query); },
          {codec->table()}, {.filterColumn = QStringLiteral("company_id"), .filterValue = company}),
      backend, company, model, changes);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::stoi(argv[i]));
  if (sizes.empty()) sizes = {10'000, 1'000'000};

  int status = 0;
  try {
    vt::bench::LiveBackend backend(1);

    for (const int lines : sizes) {
      const QString company = backend.addCompany("Bench");
      Entries journal = vt::bench::generateJournal({.lines = lines, .companies = 1});
      for (auto& entry : journal) {
        entry.id = vt::newId();  // the generator's ids repeat from one size to the next
        entry.companyId = company;
      }
      const vt::JournalEntryCodec codec;
      for (qsizetype from = 0; from < journal.size(); from += 20'000) {
        vt::Json rows = vt::Json::array();
        for (qsizetype i = from; i < std::min(journal.size(), from + 20'000); ++i) rows.push_back(codec.toRow(journal[i]));
        backend.insertRows("journal_entries", rows);
      }
      backend.owner().exec("analyze public.journal_entries");
      const vt::JournalEntry model = journal.front();
      journal.clear();

      const int rounds = lines > 100'000 ? 3 : 5;
      // A full read of a large journal takes seconds per change.
      const auto changesOf = [&](int kind) { return lines > 100'000 && kind == 0 ? 4 : 40; };
      std::printf("\n%d lines, %d rounds of %d changes (full read %d)\n", lines, rounds, changesOf(1), changesOf(0));
      std::printf("%-6s %-10s %10s %10s %12s\n", "round", "list", "p50 ms", "p99 ms", "cpu ms/chg");
      std::vector<double> latencies[kinds], cpu[kinds];
      for (int round = 0; round < rounds; ++round) {
        // Each round starts with another kind.
        for (int k = 0; k < kinds; ++k) {
          const int at = (round + k) % kinds;
          const Round result = runRound(static_cast<Kind>(at), backend, company, model, changesOf(at));
          latencies[at].insert(latencies[at].end(), result.latenciesMs.begin(), result.latenciesMs.end());
          cpu[at].push_back(result.cpuMsPerChange);
          std::printf("%-6d %-10s %10.1f %10.1f %12.2f\n", round + 1, kindNames[at], percentile(result.latenciesMs, 0.5),
                      percentile(result.latenciesMs, 0.99), cpu[at].back());
          std::fflush(stdout);
        }
      }
      for (int at = 0; at < kinds; ++at)
        std::printf("%-6s %-10s %10.1f %10.1f %12.2f\n", "all", kindNames[at], percentile(latencies[at], 0.5),
                    percentile(latencies[at], 0.99), median(cpu[at]));
      for (int at = 1; at < kinds; ++at)
        std::printf("%s / full read: latency p50 %.3f, cpu %.4f\n", kindNames[at],
                    percentile(latencies[at], 0.5) / percentile(latencies[0], 0.5),
                    median(cpu[at]) / median(cpu[0]));
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "live_list_bench: %s\n", error.what());
    status = 1;
  }
  return status;
}
