#include <gtest/gtest.h>

#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>

#include "features/demo/domain/demo_seed.h"
#include "features/ledger/domain/balances.h"
#include "features/rentacar/domain/rent_settings.h"
#include "platform/utils/money_format.h"

namespace vt {
namespace {

const QStringList kCompanies{QStringLiteral("co-trade"), QStringLiteral("co-consulting")};

template <class T>
QStringList idsOf(const QList<T>& rows) {
  QStringList ids;
  for (const T& row : rows) ids << row.id;
  return ids;
}

bool wholeCents(double amount) { return std::isfinite(amount) && cents(amount) == amount; }

// Days that move the relative dates across a year's start, a month's end and
// a February.
const QDate kDays[] = {{2026, 12, 14}, {2026, 1, 31}, {2026, 2, 28}, {2024, 4, 30}};

TEST(DemoSeedTest, JournalPostsEveryRecordBalancedInWholeCentsAndNumberedByDate) {
  // The lease's months from January through two months back: none in January
  // and February, whose two months back lie in the year before.
  const int rentMonths[] = {10, 0, 0, 2};
  for (std::size_t d = 0; d < std::size(kDays); ++d) {
    const QDate day = kDays[d];
    SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
    const QList<JournalEntry> journal = DemoSeed::journal(day);
    // 12 invoices, 7 payments, 2 months of payroll for each company, 3
    // openings, and the rent.
    ASSERT_EQ(journal.size(), 26 + rentMonths[d]);
    int rent = 0;
    for (const JournalEntry& entry : journal) rent += entry.source == JournalSource::rent ? 1 : 0;
    EXPECT_EQ(rent, rentMonths[d]);
    double debit = 0;
    double credit = 0;
    for (qsizetype i = 0; i < journal.size(); ++i) {
      const JournalEntry& entry = journal.at(i);
      EXPECT_TRUE(entry.isBalanced()) << entry.id.toStdString();
      EXPECT_EQ(entry.number, i + 1);
      if (i > 0) {
        EXPECT_LE(journal.at(i - 1).date, entry.date);
      }
      EXPECT_TRUE(kCompanies.contains(entry.companyId));
      for (const JournalLine& line : entry.lines) {
        EXPECT_TRUE(wholeCents(line.debit) && wholeCents(line.credit)) << entry.id.toStdString();
        debit += line.debit;
        credit += line.credit;
      }
    }
    EXPECT_DOUBLE_EQ(cents(debit), cents(credit));

    for (const QString& company : kCompanies) {
      QList<JournalEntry> own;
      for (const JournalEntry& entry : journal)
        if (entry.companyId == company) own.append(entry);
      const AccountAmounts trialBalance = Balances(own).net();
      EXPECT_FALSE(trialBalance.isEmpty()) << company.toStdString();
    }
  }
}

// A company seeded with a fleet and rentals has the module that shows them
// switched on; one without has it off.
TEST(DemoSeedTest, ACompanyWithRentalsHasTheRentACarModule) {
  const QDate today(2026, 12, 14);
  QSet<QString> renting;
  for (const VehicleRental& rental : DemoSeed::rentals(today))
    for (const FixedAsset& car : DemoSeed::fleet(today))
      if (car.id == rental.assetId) renting << car.companyId;
  ASSERT_FALSE(renting.isEmpty());
  for (const Company& company : DemoSeed::companies(today))
    EXPECT_EQ(company.modules.contains(CompanyModule::rent), renting.contains(company.id)) << company.id.toStdString();
}

// The desk's kilometres agree with themselves: a rental includes the
// company's km a day for each of its days; taken by pickup, each rental of a
// car goes out at the km the car last showed and comes back no lower; a car's
// odometer is its last reading, so a reservation goes out at it and the
// handover takes its km as they stand.
TEST(DemoSeedTest, RentalKilometresAgreeWithTheCarsAndTheCompanysSetting) {
  for (const QDate& today : kDays) {
    SCOPED_TRACE(today.toString(Qt::ISODate).toStdString());
    QHash<QString, int> kmPerDay;
    for (const Company& company : DemoSeed::companies(today)) kmPerDay[company.id] = rentSettingsOf(company).kmPerDay;
    QHash<QString, int> odometer;
    for (const FixedAsset& car : DemoSeed::fleet(today)) odometer[car.id] = car.odometer.value_or(0);
    QList<VehicleRental> rentals = DemoSeed::rentals(today);
    std::stable_sort(rentals.begin(), rentals.end(),
                     [](const VehicleRental& a, const VehicleRental& b) { return a.pickedAt < b.pickedAt; });
    QHash<QString, int> lastReading;
    for (const VehicleRental& rental : rentals) {
      SCOPED_TRACE(rental.number.toStdString());
      ASSERT_TRUE(odometer.contains(rental.assetId));
      ASSERT_GT(kmPerDay.value(rental.companyId), 0);
      EXPECT_EQ(rental.kmLimit, kmPerDay[rental.companyId] * VehicleRental::daysBetween(rental.pickedAt, rental.dueAt));
      ASSERT_TRUE(rental.kmOut);
      if (lastReading.contains(rental.assetId)) {
        EXPECT_EQ(*rental.kmOut, lastReading[rental.assetId]);
      }
      EXPECT_EQ(rental.kmIn.has_value(), rental.status == RentalStatus::closed);
      if (rental.kmIn) {
        EXPECT_GE(*rental.kmIn, *rental.kmOut);
      }
      if (rental.status != RentalStatus::reserved) lastReading[rental.assetId] = rental.kmIn.value_or(*rental.kmOut);
      if (rental.status == RentalStatus::reserved) {
        EXPECT_EQ(*rental.kmOut, odometer[rental.assetId]);
      }
    }
    for (auto reading = lastReading.cbegin(); reading != lastReading.cend(); ++reading)
      EXPECT_EQ(odometer[reading.key()], reading.value()) << reading.key().toStdString();
  }
}

TEST(DemoSeedTest, DatesFollowTheDayItIsBuiltOn) {
  struct Case {
    QDate day;
    QDate s1;          // two months back, day 4
    QDate s2Payment;   // two months back, day 18, plus 12 days
    QDate payroll;     // last month's payroll: its last day
    QDate vitoService; // three days on
  };
  const Case cases[] = {
      {{2026, 12, 14}, {2026, 10, 4}, {2026, 10, 30}, {2026, 11, 30}, {2026, 12, 17}},
      {{2026, 1, 31}, {2025, 11, 4}, {2025, 11, 30}, {2025, 12, 31}, {2026, 2, 3}},
      {{2026, 4, 2}, {2026, 2, 4}, {2026, 3, 2}, {2026, 3, 31}, {2026, 4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
    const QList<Invoice> invoices = DemoSeed::invoices(c.day);
    EXPECT_EQ(invoices.at(0).date, c.s1);
    EXPECT_EQ(invoices.at(1).payments.at(0).date, c.s2Payment);
    QDate lastPayroll;
    for (const JournalEntry& entry : DemoSeed::journal(c.day))
      if (entry.source == JournalSource::payroll) lastPayroll = std::max(lastPayroll, entry.date);
    EXPECT_EQ(lastPayroll, c.payroll);
    EXPECT_EQ(DemoSeed::assets(c.day).at(5).serviceUntil, c.vitoService);
    EXPECT_EQ(DemoSeed::rents(c.day).at(0).startsOn, QDate(c.day.year(), 1, 1));
  }
}

TEST(DemoSeedTest, InvoicesTotalWhatTheirLinesGive) {
  const double gross[] = {979.4, 604.8, 1534, 936.7, 1150.5, 1486.8, 199.04, 69.62, 1134, 450, 960, 1500, 88.5, 306.8};
  const QList<Invoice> invoices = DemoSeed::invoices({2026, 12, 14});
  ASSERT_EQ(invoices.size(), qsizetype(std::size(gross)));
  for (qsizetype i = 0; i < invoices.size(); ++i) {
    EXPECT_DOUBLE_EQ(invoices.at(i).gross(), gross[i]) << invoices.at(i).id.toStdString();
    // The last two show the draft and the cancelled states; they post nothing.
    const InvoiceStatus status = i == 12 ? InvoiceStatus::draft
                                 : i == 13 ? InvoiceStatus::cancelled
                                           : InvoiceStatus::issued;
    EXPECT_EQ(invoices.at(i).status, status) << invoices.at(i).id.toStdString();
  }
}

// Building twice on one day gives the same data; a record keeps its identifier
// from day to day, while the payslips and payroll entries are named after
// their months.
TEST(DemoSeedTest, IdentifiersAreUniqueAndStable) {
  const auto recordIdsOn = [](const QDate& day) {
    return QList<QStringList>{idsOf(DemoSeed::companies(day)), idsOf(DemoSeed::invoices(day)),
                              idsOf(DemoSeed::bankAccounts()), idsOf(DemoSeed::bankTransactions(day)),
                              idsOf(DemoSeed::assets(day)),    idsOf(DemoSeed::employees()),
                              idsOf(DemoSeed::rents(day)),     idsOf(DemoSeed::partners()),
                              idsOf(DemoSeed::leaves(day)),
                              idsOf(DemoSeed::items() + DemoSeed::tillGoods(day))};
  };
  const QDate day = kDays[0];
  QList<QStringList> all = recordIdsOn(day);
  all << idsOf(DemoSeed::journal(day)) << idsOf(DemoSeed::payslips(day));
  for (const QStringList& ids : all)
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), ids.size()) << ids.join(' ').toStdString();

  EXPECT_EQ(DemoSeed::journal(day), DemoSeed::journal(day));
  EXPECT_EQ(DemoSeed::assets(day), DemoSeed::assets(day));
  EXPECT_EQ(DemoSeed::companies(day), DemoSeed::companies(day));
  for (const QDate& other : kDays) EXPECT_EQ(recordIdsOn(other), recordIdsOn(day));
  for (const Company& company : DemoSeed::companies(day)) EXPECT_EQ(company.firmId, demoFirmId);
}

// The invoices and the rent contract name partners and items of their own
// company, under the names those carry.
TEST(DemoSeedTest, DocumentsNameThePartnersAndItemsOfTheirCompany) {
  const QDate day = kDays[0];
  const auto partnerOf = [](const QString& id) -> std::optional<Partner> {
    for (const Partner& partner : DemoSeed::partners())
      if (partner.id == id) return partner;
    return std::nullopt;
  };
  const auto itemOf = [](const QString& id) -> std::optional<Item> {
    for (const Item& item : DemoSeed::items())
      if (item.id == id) return item;
    return std::nullopt;
  };
  for (const Invoice& invoice : DemoSeed::invoices(day)) {
    SCOPED_TRACE(invoice.id.toStdString());
    const std::optional<Partner> partner = partnerOf(invoice.partnerId);
    ASSERT_TRUE(partner);
    EXPECT_EQ(partner->companyId, invoice.companyId);
    EXPECT_EQ(partner->name, invoice.partnerName);
    EXPECT_TRUE(invoice.kind == InvoiceKind::sale ? partner->isCustomer() : partner->isSupplier());
    for (const InvoiceLine& line : invoice.lines) {
      if (!line.itemId) continue;
      const std::optional<Item> item = itemOf(*line.itemId);
      ASSERT_TRUE(item) << line.itemId->toStdString();
      EXPECT_EQ(item->companyId, invoice.companyId);
      EXPECT_EQ(item->name, line.description);
      EXPECT_EQ(item->unit, line.unit);
    }
  }
  for (const RentContract& rent : DemoSeed::rents(day)) {
    const std::optional<Partner> landlord = partnerOf(rent.partnerId);
    ASSERT_TRUE(landlord);
    EXPECT_EQ(landlord->companyId, rent.companyId);
    EXPECT_EQ(landlord->name, rent.partnerName);
  }
  for (const Item& item : DemoSeed::items()) {
    EXPECT_TRUE(kCompanies.contains(item.companyId));
    EXPECT_EQ(item.revenueAccount, item.isService ? QStringLiteral("7100") : QStringLiteral("7000"));
    EXPECT_EQ(item.tracksStock, item.stock != 0) << item.id.toStdString();
  }
  EXPECT_TRUE(DemoSeed::tillGoods(day).isEmpty());
}

}  // namespace
}  // namespace vt
