#include <gtest/gtest.h>

#include "features/rent/data/local_rent_repository.h"
#include "features/rent/data/rent_codec.h"
#include "platform/async/first_value.h"
#include "platform/async/wait_for.h"
#include "platform/data/rest_error.h"

namespace vt {

// A rent below 0 or past 2^53 cents, a day outside the years 1900 to 9999 or
// an end before the start is refused as the hosted table refuses it, naming
// the column; a lease of one day and a rent of 0 are taken.
TEST(LocalLeases, RefuseANegativeRentAndAnEndBeforeTheStart) {
  LocalRentRepository table(std::make_shared<const RentContractCodec>());
  const RentContract lease{.id = "l1", .companyId = "c1", .monthlyRent = 450, .startsOn = QDate(2026, 1, 15)};
  struct Case {
    RentContract written;
    QString column;
  };
  RentContract negative = lease;
  negative.monthlyRent = -450;
  RentContract backwards = lease;
  backwards.endsOn = QDate(2026, 1, 14);
  RentContract oneDay = lease;
  oneDay.endsOn = lease.startsOn;
  RentContract free = lease;
  free.monthlyRent = 0;
  RentContract endless = lease;
  endless.monthlyRent = 1e308;
  RentContract far = lease;
  far.startsOn = QDate(294000, 1, 1);
  RentContract early = lease;
  early.postedThrough = QDate(1899, 12, 1);
  const Case cases[] = {{negative, "rent_contracts.monthly_rent"},
                        {endless, "rent_contracts.monthly_rent"},
                        {far, "rent_contracts.starts_on"},
                        {early, "rent_contracts.posted_through"},
                        {backwards, "rent_contracts.ends_on"},
                        {oneDay, QString()},
                        {free, QString()}};
  for (const Case& c : cases) {
    QString refused;
    try {
      waitFor(table.upsert(c.written));
    } catch (const RestError& error) {
      EXPECT_EQ(error.status(), 400);
      refused = error.message().section(QChar(0x20), 0, 0);
    }
    EXPECT_EQ(refused, c.column) << c.written.monthlyRent;
  }
  EXPECT_THROW(waitFor(table.upsertAll({lease, negative})), RestError);
  const QList<RentContract> stored = waitFor(firstValue(table.watch(QStringLiteral("c1"))));
  ASSERT_EQ(stored.size(), 1);
  EXPECT_EQ(stored.front().monthlyRent, 0);
}

}  // namespace vt
