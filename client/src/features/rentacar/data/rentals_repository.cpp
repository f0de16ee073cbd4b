/*
 * Reads and saves rentals and gives out contract numbers, for the local backend as well as the
 * hosted one. A local save passes two tests before the base class stores it: the row rules
 * (refusalOf), then overlaps with stored rentals and with the rest of its own batch (clashIn).
 * Either refusal comes back as a failed future, and rentalClashNumber later reads the blocking
 * contract's number out of an overlap. The list stream watches the selected company and the
 * repository, so a change of either builds it anew.
 */
#include "features/rentacar/data/rentals_repository.h"

#include <stdexcept>

#include "features/companies/data/selected_company.h"
#include "features/demo/data/demo_rows.h"
#include "features/demo/domain/demo_seed.h"
#include "features/rentacar/data/rentals_codec.h"
#include "features/rentacar/domain/rent_pricing.h"
#include "platform/data/backend_repository_provider.h"
#include "platform/data/entity_repository_provider.h"
#include "platform/data/rest_error.h"
#include "platform/data/sorted_row_list.h"

namespace vt {

namespace {

// Lists of this many rentals on are sorted off the application's thread.
constexpr qsizetype kSortedAside = 5000;

}  // namespace

const Provider<std::shared_ptr<EntityRepository<VehicleRental>>> rentalsRepositoryProvider =
    entityRepositoryProvider<VehicleRental, VehicleRentalCodec, EntityRepository<VehicleRental>,
                             LocalRentalsRepository>("rentalsRepositoryProvider", demoRows(&DemoSeed::rentals));

namespace {

// The first of `added` that clashes with the company's rows or an earlier
// one of `added`.
std::optional<RentalClash> clashIn(const QList<VehicleRental>& rows, const QList<VehicleRental>& added) {
  // Rentals of `added` that have passed so far. Each joins only after its own test, so a batch of
  // A and an overlapping B lets A through and reports B's clash with A's number, and no rental
  // meets itself through this list.
  QList<VehicleRental> held;
  for (const VehicleRental& rental : added) {
    QList<VehicleRental> others;
    for (const VehicleRental& row : rows)
      if (row.companyId == rental.companyId) others.append(row);
    for (const VehicleRental& row : held)
      if (row.companyId == rental.companyId) others.append(row);
    if (const std::optional<VehicleRental> other = RentalRules::clashOf(others, rental))
      return RentalClash(other->number);
    held.append(rental);
  }
  return std::nullopt;
}

// The refusal the hosted table answers for the first rental it would refuse.
std::optional<RestError> refusalOf(const QList<VehicleRental>& rentals) {
  // The first fault ends the search, and its text completes "vehicle_rentals.". 23514 is
  // PostgreSQL's code for a violated check constraint.
  for (const VehicleRental& rental : rentals)
    if (const std::optional<QString> fault = RentalRules::faultOf(rental))
      return RestError(400, QStringLiteral("23514"), QStringLiteral("vehicle_rentals.") + *fault);
  return std::nullopt;
}

}  // namespace

Future<void> LocalRentalsRepository::upsert(const VehicleRental& rental) {
  // The row rules go first: a rental that breaks one and also overlaps is answered with the
  // RestError, not with the clash.
  if (const std::optional<RestError> refused = refusalOf({rental}))
    return Future<void>::error(std::make_exception_ptr(*refused));
  if (const std::optional<RentalClash> clash = clashIn(table_.rows(), {rental}))
    return Future<void>::error(std::make_exception_ptr(*clash));
  return LocalEntityRepository::upsert(rental);
}

Future<void> LocalRentalsRepository::upsertAll(const QList<VehicleRental>& rentals) {
  // Both tests run over the whole list before anything is stored, so one refused rental keeps the
  // others of the batch out too.
  if (const std::optional<RestError> refused = refusalOf(rentals))
    return Future<void>::error(std::make_exception_ptr(*refused));
  if (const std::optional<RentalClash> clash = clashIn(table_.rows(), rentals))
    return Future<void>::error(std::make_exception_ptr(*clash));
  return LocalEntityRepository::upsertAll(rentals);
}

std::optional<QString> rentalClashNumber(const std::exception_ptr& error) {
  if (!error) return std::nullopt;
  try {
    std::rethrow_exception(error);
  } catch (const RentalClash& clash) {
    return clash.number();
  } catch (const RestError& refused) {
    // 23P01 is PostgreSQL's exclusion violation. The contract number is taken from the answer's
    // details; without them the refusal gives no number, as other errors do.
    if (refused.code() == u"23P01" && refused.details()) return *refused.details();
  } catch (...) {
  }
  return std::nullopt;
}

const StreamProvider<RowList<VehicleRental>> rentalsStreamProvider(
    [](Ref& ref) -> Stream<RowList<VehicleRental>> {
      const std::optional<QString> companyId = ref.watch(selectedCompanyIdProvider);
      if (!companyId) return Stream<RowList<VehicleRental>>::value({});
      // Latest pickup first, ties by id. A change heard from another desk
      // moves the changed rental only, so its cost does not grow with the
      // company's history.
      return sortedRowList(
          ref.watch(rentalsRepositoryProvider)->watchRowList(*companyId),
          [](const VehicleRental& a, const VehicleRental& b) { return a.id < b.id; },
          [](const VehicleRental& a, const VehicleRental& b) {
            if (a.pickedAt != b.pickedAt) return a.pickedAt > b.pickedAt;
            return a.id < b.id;
          },
          kSortedAside);
    },
    {.name = "rentalsStreamProvider", .keepAlive = true});

Future<QString> LocalRentalNumbers::next(QString, QList<VehicleRental> rentals, QDateTime pickup) {
  return Future<QString>::value(RentalRules::nextNumber(rentals, pickup));
}

Future<QString> SupabaseRentalNumbers::next(QString companyId, QList<VehicleRental>, QDateTime pickup) {
  // The year is that of the pickup's own calendar date, not of its UTC instant: 00:30 on 1 January
  // 2025, local time east of Greenwich, asks for 2025 although UTC is still in 2024.
  Future<Json> calling = client_->rpc(QStringLiteral("rental_number_next"),
                                      Json{{"p_company", companyId.toStdString()}, {"p_year", pickup.date().year()}});
  const Json number = co_await calling;
  // A null or a bare JSON number is refused as well, so no contract number is made up from it.
  if (!number.is_string()) throw std::invalid_argument("rental_number_next answered no number");
  co_return QString::fromStdString(number.get<std::string>());
}

const Provider<std::shared_ptr<RentalNumbers>> rentalNumbersProvider =
    backendRepositoryProvider<RentalNumbers, LocalRentalNumbers, SupabaseRentalNumbers>("rentalNumbersProvider");

}  // namespace vt
