/*
 * Checks what the contracts list shows: the counts on its filters, the rows each filter and search
 * leaves and their order, and the line of facts under a contract. One fixed set of six rentals
 * over two cars serves the first test. Search covers the rental and its car, so the cars are
 * passed in beside the rentals.
 */
#include <gtest/gtest.h>

#include "features/rentacar/presentation/contracts_view.h"
#include "platform/l10n/app_l10n.h"

namespace vt {

namespace {

QDateTime at(int month, int day) { return QDateTime(QDate(2026, month, day), QTime(10, 0)); }

VehicleRental rental(const char* id, RentalStatus status, QDateTime picked, const char* car = "golf") {
  return VehicleRental{.id = id, .companyId = "c1", .number = QStringLiteral("QV-2026-%1").arg(id), .assetId = car,
                       .partnerName = QStringLiteral("Klient %1").arg(id), .pickedAt = picked,
                       .dueAt = picked.addDays(2), .dailyRate = 40, .status = status};
}

// As the stream gives them: the latest pickup first.
RowList<VehicleRental> stream() {
  return RowList<VehicleRental>({rental("6", RentalStatus::reserved, at(4, 20)),
                                 rental("5", RentalStatus::closed, at(4, 2)),
                                 rental("4", RentalStatus::open, at(3, 30), "audi"),
                                 rental("3", RentalStatus::cancelled, at(3, 20)),
                                 rental("2", RentalStatus::reserved, at(3, 10)),
                                 rental("1", RentalStatus::closed, at(2, 1))});
}

// Keeps the order of the rentals, so each comparison checks sorting as well as selection.
QStringList idsOf(const QList<const VehicleRental*>& rentals) {
  QStringList ids;
  for (const VehicleRental* r : rentals) ids << r->id;
  return ids;
}

}  // namespace

TEST(ContractsView, CountsFiltersAndOrders) {
  // Live is reserved and open together, 2 + 1 = 3.
  EXPECT_EQ(countContracts(stream()), (ContractCounts{.live = 3, .reserved = 2, .open = 1, .closed = 2}))
      << "a cancelled rental is not counted";
  const QHash<QString, FixedAsset> cars{{"golf", FixedAsset{.id = "golf", .name = "VW Golf", .plate = "01-111-KS"}},
                                        {"audi", FixedAsset{.id = "audi", .name = "Audi A4", .plate = "AB12 XY"}}};
  struct Case {
    ContractFilter filter;
    const char* search;
    QStringList ids;
  };
  // The closed filter lists three rows although its count is 2, because the cancelled rental is
  // shown but not counted. Search ignores case and surrounding spaces, and matches the contract
  // number, the car's name and its plate.
  const Case cases[] = {
      {ContractFilter::live, "", {"2", "4", "6"}},  // the earliest pickup first
      {ContractFilter::reserved, "", {"2", "6"}},
      {ContractFilter::open, "", {"4"}},
      {ContractFilter::closed, "", {"5", "3", "1"}},  // the latest first, cancelled among them
      {ContractFilter::live, "ab12", {"4"}},          // the car's plate, any case
      {ContractFilter::live, "  GOLF ", {"2", "6"}},
      {ContractFilter::closed, "qv-2026-5", {"5"}},
      {ContractFilter::live, "nobody", {}},
  };
  const RowList<VehicleRental> rentals = stream();
  for (const Case& c : cases)
    EXPECT_EQ(idsOf(shownContracts(rentals, cars, c.search, c.filter)), c.ids) << c.search;
}

TEST(ContractsView, FactsTellTheKmDrivenAndOverTheLimit) {
  const auto l10n = lookupAppL10n(QStringLiteral("en"));
  // 11250 - 10000 gives 1250 km driven, 250 more than the limit of 1000.
  VehicleRental returned = rental("7", RentalStatus::closed, at(5, 1));
  returned.kmOut = 10000;
  returned.kmIn = 11250;
  returned.kmLimit = 1000;
  returned.deposit = 150;
  const QString facts = contractFacts(*l10n, returned);
  EXPECT_TRUE(facts.contains("1250 km driven")) << facts.toStdString();
  EXPECT_TRUE(facts.contains("250 km over the limit")) << facts.toStdString();
  EXPECT_TRUE(facts.contains("Deposit 150,00")) << facts.toStdString();
  // Km in is now below km out, so there is no distance to tell and the fact is left out.
  returned.kmIn = 9000;
  EXPECT_FALSE(contractFacts(*l10n, returned).contains("driven"));
}

}  // namespace vt
