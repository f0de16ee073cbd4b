// The rentals stream of one desk while another desk writes one rental at a
// time: the receiving program's processor time per change for a company of
// many rentals against one of few, target ratio <= 1.5. The stream is the
// program's own (rentalsStreamProvider in a provider container over the
// hosted backend); the other desk's writes go straight to the database, with
// pickups spread over the company's years so that each lands inside the list.
// Starts its own throwaway PostgreSQL and server.
//
//   rentals_stream_bench [small large rounds changes (default 1000 100000 7 30)]
//
// Rounds alternate which company goes first; in each, a new program opens
// the stream, waits until it hears a first change, then the other desk
// writes `changes` rentals one after the other, each after the stream showed
// the one before. cpu: the process's processor time per change, the writes'
// own (the database calls, timed on their thread) taken out; the median of
// the rounds. latency: from just before the write to the list delivered with
// it (p50 of every change of the company's rounds).

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "features/auth/domain/current_user.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/rentacar/data/rentals_codec.h"
#include "features/rentacar/data/rentals_repository.h"
#include "live_bench.h"
#include "platform/async/async_errors.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/preferences/preferences_service.h"
#include "platform/preferences/preferences_store.h"
#include "platform/state/state.h"
#include "platform/utils/id.h"

namespace {

using vt::bench::Clock;
using vt::bench::median;
using vt::bench::Round;
using vt::bench::Wait;
using Rentals = vt::RowList<vt::VehicleRental>;

// The stream's order: latest pickup first, ties by id.
bool before(const vt::VehicleRental& a, const vt::VehicleRental& b) {
  if (a.pickedAt != b.pickedAt) return a.pickedAt > b.pickedAt;
  return a.id < b.id;
}

bool holds(const Rentals& rentals, const vt::VehicleRental& rental) {
  const qsizetype at = rentals.lowerBound(rental, before);
  return at < rentals.size() && rentals[at].id == rental.id;
}

// Rentals over four years, a few days to a few weeks each.
class RentalMaker {
 public:
  vt::VehicleRental make(const QString& company) {
    const auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); };
    const QDateTime first(QDate(2022, 1, 1), QTime(9, 0));
    const QDateTime picked = first.addSecs(static_cast<qint64>(between(0, 4 * 365 * 24)) * 3600);
    // Closed and cancelled only: the random cars and times of live rentals
    // would overlap, which the table refuses.
    const vt::RentalStatus statuses[] = {vt::RentalStatus::closed, vt::RentalStatus::closed, vt::RentalStatus::closed,
                                         vt::RentalStatus::closed, vt::RentalStatus::cancelled};
    vt::VehicleRental rental{.id = vt::newId(),
                             .companyId = company,
                             .number = QStringLiteral("QV-%1-%2").arg(picked.date().year()).arg(++count_, 6, 10, QChar('0')),
                             .assetId = QStringLiteral("car-%1").arg(between(0, 299)),
                             .partnerName = QStringLiteral("Klient %1").arg(between(1, 5000)),
                             .pickedAt = picked,
                             .dueAt = picked.addSecs(static_cast<qint64>(between(1, 21 * 24)) * 3600),
                             .dailyRate = 35,
                             .kmOut = 1000,
                             .status = statuses[between(0, 4)],
                             .extrasItems = {{QStringLiteral("Ulëse për fëmijë"), 12}}};
    if (rental.status == vt::RentalStatus::closed) {
      rental.returnedAt = rental.dueAt;
      rental.kmIn = 1000 + between(0, 3000);
    }
    return rental;
  }

 private:
  std::mt19937_64 random_{20251215};
  int count_ = 0;
};

struct Company {
  QString id;
  int rentals = 0;
};

Round runRound(vt::bench::LiveBackend& backend, const Company& company, RentalMaker& maker, int changes) {
  const vts::test::Member& member = backend.member();
  const vt::VehicleRentalCodec codec;
  QTemporaryDir folder;
  vt::ProviderContainer container(std::vector<vt::Override>{
      vt::backendProvider.overrideWithValue(vt::Backend::supabase),
      vt::supabaseClientProvider.overrideWithValue(backend.client()),
      vt::sharedPreferencesProvider.overrideWithValue(
          vt::PreferencesStore::openFile(folder.filePath(QStringLiteral("preferences.ini")))),
      vt::currentUserProvider.overrideWithValue(std::optional<vt::AppUser>(
          vt::AppUser{.id = QString::fromStdString(member.userId), .email = QString::fromStdString(member.email),
                      .teamId = QString::fromStdString(member.firmId)})),
  });
  Wait wait;
  std::vector<vt::Subscription> listening;
  listening.push_back(container.listen(vt::companiesStreamProvider, {}));
  if (!wait.until([&] { return container.read(vt::companiesStreamProvider).valueOrNull() != nullptr; },
                  std::chrono::minutes(1)))
    throw std::runtime_error("no companies");
  vt::waitFor(container.notifier(vt::selectedCompanyIdProvider).select(company.id));

  std::optional<vt::VehicleRental> awaited;
  std::optional<Clock::time_point> seenAt;
  int deliveries = 0;
  listening.push_back(container.listen(
      vt::rentalsStreamProvider,
      [&](const vt::AsyncValue<Rentals>*, const vt::AsyncValue<Rentals>& rentals) {
        if (rentals.hasError())
          std::fprintf(stderr, "read failed: %s\n", vt::errorMessage(rentals.error()).toUtf8().constData());
        const Rentals* list = rentals.valueOrNull();
        if (!list) return;
        ++deliveries;
        if (awaited && holds(*list, *awaited)) {
          seenAt = Clock::now();
          awaited.reset();
        }
        wait.wake();
      }));
  if (!wait.until([&] { return deliveries > 0; }, std::chrono::minutes(5))) throw std::runtime_error("no first read");

  auto write = [&] {
    const vt::VehicleRental rental = maker.make(company.id);
    awaited = rental;
    seenAt.reset();
    backend.insertRows("vehicle_rentals", vt::Json::array({codec.toRow(rental)}));
  };
  const Round round = vt::bench::timeChanges(wait, write, [&] { return seenAt; }, changes);
  listening.clear();
  vt::drainEvents();
  return round;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int small = argc > 1 ? std::stoi(argv[1]) : 1000;
  const int large = argc > 2 ? std::stoi(argv[2]) : 100000;
  const int rounds = argc > 3 ? std::stoi(argv[3]) : 7;
  const int changes = argc > 4 ? std::stoi(argv[4]) : 30;

  int status = 0;
  try {
    vt::bench::LiveBackend backend;
    RentalMaker maker;
    const vt::VehicleRentalCodec codec;

    std::vector<Company> companies;
    for (const int count : {small, large}) {
      const Company company{backend.addCompany("Rent " + std::to_string(count)), count};
      for (int from = 0; from < count; from += 10000) {
        vt::Json rows = vt::Json::array();
        for (int i = from; i < std::min(count, from + 10000); ++i) rows.push_back(codec.toRow(maker.make(company.id)));
        backend.insertRows("vehicle_rentals", rows);
      }
      companies.push_back(company);
    }
    backend.owner().exec("analyze public.vehicle_rentals");

    std::printf("%d rounds of %d changes; rentals %d and %d\n", rounds, changes, small, large);
    std::printf("%-6s %-9s %10s %12s\n", "round", "rentals", "p50 ms", "cpu ms/chg");
    std::vector<double> cpu[2];
    std::vector<double> latencies[2];
    for (int round = 0; round < rounds; ++round) {
      for (int k = 0; k < 2; ++k) {
        const int at = (round + k) % 2;
        const Round result = runRound(backend, companies[static_cast<std::size_t>(at)], maker, changes);
        cpu[at].push_back(result.cpuMsPerChange);
        latencies[at].insert(latencies[at].end(), result.latenciesMs.begin(), result.latenciesMs.end());
        std::printf("%-6d %-9d %10.1f %12.3f\n", round + 1, companies[static_cast<std::size_t>(at)].rentals,
                    median(result.latenciesMs), result.cpuMsPerChange);
        std::fflush(stdout);
      }
    }
    for (int at = 0; at < 2; ++at)
      std::printf("%-6s %-9d %10.1f %12.3f\n", "median", companies[static_cast<std::size_t>(at)].rentals,
                  median(latencies[at]), median(cpu[at]));
    std::printf("cpu per change, %d against %d rentals: ratio %.3f (target <= 1.5)\n", large, small,
                median(cpu[1]) / median(cpu[0]));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "rentals_stream_bench: %s\n", error.what());
    status = 1;
  }
  return status;
}
