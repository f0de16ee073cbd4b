// The leases page against a throwaway PostgreSQL and server of its own, with
// the program's own classes (the hosted backend of a ProviderContainer):
//   run    RentController::postMonth of a company of 100 leases, the page's
//          lists open, each time for a month no lease has had posted,
//          against the floor: the same entries (posting::forRent) and posted
//          months written through the same client in one batched write per
//          table (one upsert of the 100 journal rows, one update of the 100
//          leases' posted_through). Target ratio <= 1.5.
//   open   what the page waits for before its first complete state: a new
//          program's leases and rent entries (rentsStreamProvider and
//          rentEntriesStreamProvider, listened to at once) until both have
//          delivered, on a company of 100 leases with a 1,000,000-line
//          journal against the same leases with a 1,000-line journal; both
//          journals hold the same two posted months of the leases' rent, the
//          rest are other postings. Target ratio <= 1.2.
// Rounds are interleaved, the side that goes first turning each round, after
// one round that is not counted; medians.
//
//   leases_bench [--leases N] [--big LINES] [--small LINES] [--rounds R]

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "db/connection.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/ledger/data/journal_entry_codec.h"
#include "features/rent/data/rent_codec.h"
#include "features/rent/data/rent_entries.h"
#include "features/rent/data/rent_repository.h"
#include "features/rent/domain/rent_month.h"
#include "features/rent/domain/rent_posting.h"
#include "features/rent/presentation/rent_controller.h"
#include "journal_generator.h"
#include "platform/async/async_errors.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/data/hosted_client.h"
#include "platform/data/rest_query.h"
#include "platform/data/session_store.h"
#include "platform/preferences/preferences_service.h"
#include "platform/preferences/preferences_store.h"
#include "platform/state/state.h"
#include "platform/utils/id.h"
#include "support/test_backend.h"
#include "live_bench.h"

namespace {

using vt::bench::median;
using vt::bench::msSince;

using namespace vt;
using Clock = std::chrono::steady_clock;

// Runs the event loop until `done` holds, woken by `wake` (no polling, so
// that waiting adds no delay of its own); throws after a minute.
class Wait {
 public:
  void until(const std::function<bool()>& done, const char* what) {
    const Clock::time_point end = Clock::now() + std::chrono::minutes(1);
    while (!done()) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
      if (left.count() <= 0) throw std::runtime_error(std::string("timed out waiting for ") + what);
      QEventLoop loop;
      loop_ = &loop;
      QTimer::singleShot(left, &loop, &QEventLoop::quit);
      loop.exec();
      loop_ = nullptr;
    }
  }
  void wake() {
    if (loop_) loop_->quit();
  }

 private:
  QEventLoop* loop_ = nullptr;
};

// The future's value, the loop woken as soon as it completes.
template <class T>
T await(const Future<T>& future) {
  Wait wait;
  bool completed = false;
  future.then([&](const auto&...) { completed = true, wait.wake(); }, [&](std::exception_ptr) { completed = true, wait.wake(); });
  wait.until([&] { return completed; }, "a write");
  if constexpr (std::is_void_v<T>) {
    future.get();
  } else {
    return future.get();
  }
}

template <class T, class Codec>
void insertAll(bench::LiveBackend& live, const Codec& codec, const QList<T>& items) {
  for (qsizetype from = 0; from < items.size(); from += 20'000) {
    Json rows = Json::array();
    for (qsizetype i = from; i < std::min(items.size(), from + 20'000); ++i) rows.push_back(codec.toRow(items[i]));
    live.insertRows(codec.table().toStdString(), rows);
  }
}

QList<RentContract> leasesOf(const QString& company, int count) {
  QList<RentContract> leases;
  for (int i = 0; i < count; ++i)
    leases.append(RentContract{.id = newId(),
                               .companyId = company,
                               .partnerName = QStringLiteral("Landlord %1").arg(i + 1),
                               .monthlyRent = 150 + 17.5 * i,
                               .startsOn = QDate(2000, 1, 1),
                               .description = QStringLiteral("Premises %1").arg(i + 1),
                               .withholds = i % 3 != 0});
  return leases;
}

// A program of the member's on the hosted backend, the company selected.
class Program {
 public:
  Program(const std::shared_ptr<HostedClient>& client, const QList<Company>& companies, const QString& company)
      : preferences_(PreferencesStore::openFile(folder_.filePath(QStringLiteral("preferences.ini")))) {
    container_ = std::make_unique<ProviderContainer>(std::vector<Override>{
        backendProvider.overrideWithValue(Backend::supabase),
        supabaseClientProvider.overrideWithValue(client),
        sharedPreferencesProvider.overrideWithValue(preferences_),
        companiesStreamProvider.overrideWithValue(companies),
    });
    await(container_->notifier(selectedCompanyIdProvider).select(company));
  }
  ~Program() {
    listening_.clear();
    container_.reset();
    drainEvents();
  }

  // Listens to the page's two lists; returns once both have delivered.
  void openPage() {
    const auto wake = [this](const auto*, const auto&) { wait_.wake(); };
    const auto failed = [this](const std::exception_ptr&) { wait_.wake(); };
    listening_.push_back(container_->listen(rentsStreamProvider, wake, failed));
    listening_.push_back(container_->listen(rentEntriesStreamProvider, wake, failed));
    wait_.until([&] { return ready(); }, "the page's lists");
    listening_.push_back(container_->listen(rentControllerProvider, {}));
  }
  bool ready() {
    const auto& leases = container_->read(rentsStreamProvider);
    const auto& entries = container_->read(rentEntriesStreamProvider);
    if (leases.hasError() && !leases.hasValue()) std::rethrow_exception(leases.error());
    if (entries.hasError() && !entries.hasValue()) std::rethrow_exception(entries.error());
    return leases.hasValue() && entries.hasValue();
  }
  // Waits until the lists show every lease posted for the month.
  void settle(const QDate& month) {
    const bool settled = runEventsUntil(
        [&] {
          const QList<RentContract>* leases = container_->read(rentsStreamProvider).valueOrNull();
          const QSet<QString>* entries = container_->read(rentEntriesStreamProvider).valueOrNull();
          if (!leases || !entries) return false;
          for (const RentContract& lease : *leases)
            if (lease.postedThrough != month || !entries->contains(rentEntryId(lease.id, month))) return false;
          return true;
        },
        std::chrono::minutes(1));
    if (!settled) throw std::runtime_error("the month did not reach the page's lists");
    runEventsUntil([] { return false; }, std::chrono::milliseconds(300));
  }
  RentController& rent() { return container_->notifier(rentControllerProvider); }
  QString error() { return container_->read(rentControllerProvider).errorText(); }

 private:
  QTemporaryDir folder_;
  Wait wait_;
  std::shared_ptr<PreferencesStore> preferences_;
  std::unique_ptr<ProviderContainer> container_;
  std::vector<Subscription> listening_;
};

// The least the run writes: every entry in one request, every lease's month
// in another.
void floorWrite(HostedClient& client, const QList<RentContract>& leases, const QDate& month) {
  const JournalEntryCodec codec;
  Json rows = Json::array();
  QStringList ids;
  for (const RentContract& lease : leases) {
    rows.push_back(codec.toRow(posting::forRent(lease, month)));
    ids.append(lease.id);
  }
  await(client.upsert(codec.table(), rows));
  RestQuery filters(QStringLiteral("rent_contracts"));
  filters.in(QStringLiteral("id"), ids);
  await(client.update(filters, Json{{"posted_through", month.toString(Qt::ISODate).toStdString()}}));
}

// Other postings of `lines` lines (none from rent), then the leases' rent
// for `months` months.
QList<JournalEntry> journalOf(const QString& company, int lines, const QList<RentContract>& leases, int months) {
  QList<JournalEntry> journal = bench::generateJournal({.lines = lines, .companies = 1});
  for (JournalEntry& entry : journal) {
    entry.id = newId();
    entry.companyId = company;
    if (entry.source == JournalSource::rent) entry.source = JournalSource::manual;
  }
  for (int m = 0; m < months; ++m)
    for (const RentContract& lease : leases) journal.append(posting::forRent(lease, QDate(2024, 1 + m, 1)));
  return journal;
}

qsizetype linesOf(const QList<JournalEntry>& journal) {
  qsizetype lines = 0;
  for (const JournalEntry& entry : journal) lines += entry.lines.size();
  return lines;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vt;
  QCoreApplication app(argc, argv);
  int leaseCount = 100;
  int bigLines = 1'000'000;
  int smallLines = 1'000;
  int rounds = 15;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    const int value = std::atoi(argv[i + 1]);
    if (option == "--leases") leaseCount = value;
    else if (option == "--big") bigLines = value;
    else if (option == "--small") smallLines = value;
    else if (option == "--rounds") rounds = value;
    else {
      std::fprintf(stderr, "usage: leases_bench [--leases N] [--big LINES] [--small LINES] [--rounds R]\n");
      return 2;
    }
  }

  int status = 0;
  try {
    bench::LiveBackend live(1);
    const vts::test::Member& member = live.member();
    const std::shared_ptr<HostedClient>& client = live.client();
    vts::db::Connection& owner = live.owner();
    const QString firm = QString::fromStdString(member.firmId);
    QList<Company> companies;
    const auto company = [&](const char* name) {
      const QString id = live.addCompany(name);
      companies.append(Company{.id = id, .firmId = firm, .name = QString::fromUtf8(name)});
      return id;
    };
    const RentContractCodec leaseCodec;
    const JournalEntryCodec journalCodec;

    // The run's company: its leases, no journal.
    const QString running = company("Run");
    const QList<RentContract> runLeases = leasesOf(running, leaseCount);
    insertAll(live, leaseCodec, runLeases);

    // The two page companies: the same leases and rent entries, journals of
    // different sizes.
    const QString big = company("Big journal");
    const QString small = company("Small journal");
    std::printf("loading the journals...\n");
    std::fflush(stdout);
    qsizetype lines[2] = {0, 0};
    qsizetype rentEntries = 0;
    for (int side = 0; side < 2; ++side) {
      const QString id = side == 0 ? big : small;
      const QList<RentContract> leases = leasesOf(id, leaseCount);
      insertAll(live, leaseCodec, leases);
      // Lines besides the rent's, so that the journal has the size asked.
      const QList<JournalEntry> rent = journalOf(id, 0, leases, 2);
      rentEntries = rent.size();
      const QList<JournalEntry> journal = journalOf(id, std::max(2, (side == 0 ? bigLines : smallLines) -
                                                                         static_cast<int>(linesOf(rent))),
                                                    leases, 2);
      lines[side] = linesOf(journal);
      insertAll(live, journalCodec, journal);
    }
    owner.exec("analyze public.journal_entries");
    owner.exec("analyze public.rent_contracts");

    // ---- the run ----
    std::vector<double> runs, floors;
    {
      Program program(client, companies, running);
      program.openPage();
      int monthIndex = 0;
      const auto nextMonth = [&] { return QDate(2001, 1, 1).addMonths(monthIndex++); };
      const auto runSide = [&](std::vector<double>* times) {
        const QDate month = nextMonth();
        const Clock::time_point start = Clock::now();
        const bool done = await(program.rent().postMonth(month));
        const double ms = msSince(start);
        if (!done) throw std::runtime_error("the run failed: " + program.error().toStdString());
        if (times) times->push_back(ms);
        program.settle(month);
      };
      const auto floorSide = [&](std::vector<double>* times) {
        const QDate month = nextMonth();
        const Clock::time_point start = Clock::now();
        floorWrite(*client, runLeases, month);
        const double ms = msSince(start);
        if (times) times->push_back(ms);
        program.settle(month);
      };
      runSide(nullptr);
      floorSide(nullptr);
      for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0) {
          runSide(&runs);
          floorSide(&floors);
        } else {
          floorSide(&floors);
          runSide(&runs);
        }
      }
    }

    // ---- opening the page ----
    std::vector<double> opens[2];
    const auto openSide = [&](int side, bool counted) {
      Program program(client, companies, side == 0 ? big : small);
      const Clock::time_point start = Clock::now();
      program.openPage();
      const double ms = msSince(start);
      if (counted) opens[side].push_back(ms);
    };
    openSide(0, false);
    openSide(1, false);
    for (int round = 0; round < rounds; ++round) {
      openSide(round % 2, true);
      openSide(1 - round % 2, true);
    }

    const double run = median(runs), floor = median(floors);
    const double openBig = median(opens[0]), openSmall = median(opens[1]);
    std::printf("%d rounds after one not counted (medians, ms)\n", rounds);
    std::printf("run of %d leases                           %8.2f\n", leaseCount, run);
    std::printf("floor: one upsert and one update           %8.2f   ratio %.2f (target <= 1.5)\n", floor,
                run / floor);
    std::printf("open, %lld journal lines (%lld rent entries) %8.2f\n", static_cast<long long>(lines[0]),
                static_cast<long long>(rentEntries), openBig);
    std::printf("open, %lld journal lines (%lld rent entries) %8.2f   ratio %.2f (target <= 1.2)\n",
                static_cast<long long>(lines[1]), static_cast<long long>(rentEntries), openSmall, openBig / openSmall);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "leases_bench: %s\n", error.what());
    status = 1;
  }
  return status;
}
