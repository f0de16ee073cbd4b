/*
 * Covers selling a car with repeats after failures, numbering and handing over rentals, and
 * settings that cannot be read. These tests use the shared fixture and judge a command by the rows
 * it leaves: invoices, journal entries, cars, partners and the company. Expected values build on
 * rows stored earlier in the same test, so the order of the writes matters.
 */
#include <gtest/gtest.h>

#include "features/rentacar/presentation/rentacar_controller_fixture.h"

namespace vt {
namespace {

TEST_F(RentACarControllerTest, ASaleRepeatedAfterAFailedStepBillsAndDisposesOnce) {
  struct Step {
    const char* what;
    std::function<void(RentACarControllerTest&)> fail;
  };
  const std::vector<Step> steps{
      {"the invoice's entry", [](RentACarControllerTest& t) {
         t.journal->failWhen = [](const JournalEntry& entry) { return entry.id.startsWith(u"je-inv-"); };
       }},
      {"the disposal entry", [](RentACarControllerTest& t) {
         t.journal->failWhen = [](const JournalEntry& entry) { return entry.id.startsWith(u"je-disp-"); };
       }},
      {"the car", [](RentACarControllerTest& t) { t.assets->failWhen = [](const FixedAsset&) { return true; }; }},
  };
  // Counts the passes and also the invoices expected so far, since the cars share one name and so
  // one invoice note.
  int n = 0;
  for (const Step& step : steps) {
    FixedAsset car = golf();
    car.id = QStringLiteral("veh-sold-%1").arg(++n);
    // The car must be stored before the failure is armed: the last step fails whichever asset
    // write comes next, and this one would use it up.
    waitFor(assets->upsert(car));
    step.fail(*this);
    const QDate day(2026, 12, 14);
    // The name is typed in lower case with spaces around it, so the customer lookup has to ignore
    // both to find the same partner on later calls.
    EXPECT_FALSE(waitFor(controller().sellVehicle(car, " drita ", day, "later", "", 11800))) << step.what;
    const std::optional<Invoice> sold = waitFor(controller().sellVehicle(car, " drita ", day, "later", "", 11800));
    ASSERT_TRUE(sold) << step.what << ": " << error().toStdString();
    const QList<Invoice> billed = invoicesOf(QStringLiteral("Shitja e asetit · VW Golf"));
    // Invoices of earlier passes stay, so two cars sold make two here; a repeat that billed twice
    // would give one more.
    ASSERT_EQ(billed.size(), n) << step.what;
    EXPECT_EQ(entries(QStringLiteral("je-disp-") + car.id), 1);
    for (const FixedAsset& stored : rows<FixedAsset>(assets)) {
      if (stored.id != car.id) continue;
      EXPECT_TRUE(stored.isDisposed);
      // The car keeps the price as typed, VAT included, not the net amount.
      EXPECT_EQ(stored.soldPrice, 11800);
      EXPECT_EQ(stored.soldOn, day);
    }
  }
  // "later": issued, no payment, 10 000 net and 18 % VAT; one new customer
  // for every spelling of the name.
  const Invoice sale = invoicesOf(QStringLiteral("Shitja e asetit · VW Golf")).at(0);
  EXPECT_EQ(sale.status, InvoiceStatus::issued);
  EXPECT_TRUE(sale.payments.empty());
  // The typed price includes the VAT: 11800 / 1.18 = 10000, which leaves 1800.
  EXPECT_DOUBLE_EQ(sale.net(), 10000);
  EXPECT_DOUBLE_EQ(sale.vat(), 1800);
  EXPECT_EQ(sale.lines.at(0).account, "7900");
  EXPECT_EQ(sale.lines.at(0).description, QString::fromUtf8("Shitja e veturës VW Golf · 01-111-KS · VIN WVW1"));
  EXPECT_TRUE(sale.number.startsWith(u"F-"));
  // Six calls in three passes must leave one partner, and the invoice must point to it.
  int named = 0;
  for (const Partner& partner : rows(container->read(partnersRepositoryProvider)))
    if (partner.name.trimmed().toLower() == u"drita") {
      ++named;
      EXPECT_EQ(partner.country, QString::fromUtf8("Kosovë"));
      EXPECT_EQ(partner.id, sale.partnerId);
    }
  EXPECT_EQ(named, 1);
}

TEST_F(RentACarControllerTest, NumbersWaitForTheTableAndDriverDataIsKeptWhereGiven) {
  // Nothing watches the rentals yet: the number still follows the table.
  waitFor(rentals->upsert(open().copyWith({.number = QStringLiteral("QV-2025-00012")})));
  VehicleRental fresh = open();
  fresh.id = "rental-new";
  // An empty number asks the controller to assign one on saving.
  fresh.number.clear();
  // The pickup is in 2025 while the demo day is in 2026, and the expected number continues the
  // 2025 series: 00012 is stored, so 00013 follows.
  fresh.pickedAt = QDateTime(QDate(2025, 3, 3), QTime(9, 0));
  fresh.status = RentalStatus::reserved;
  // The phone is left empty and the licence filled in: saving must copy the licence to the partner
  // without wiping the phone already there.
  fresh.phone.clear();
  fresh.driverLicense = "KS-NEW";
  // Copies the partner before the save, as the later comparison needs the old values; an empty
  // partner stands in if the id is not found.
  const Partner before = [&] {
    for (const Partner& p : rows(container->read(partnersRepositoryProvider)))
      if (p.id == u"p-grup") return p;
    return Partner{};
  }();
  ASSERT_TRUE(waitFor(controller().saveRental(fresh))) << error().toStdString();
  QString number;
  for (const VehicleRental& stored : rows<VehicleRental>(rentals))
    if (stored.id == u"rental-new") number = stored.number;
  EXPECT_EQ(number, "QV-2025-00013");
  for (const Partner& p : rows(container->read(partnersRepositoryProvider)))
    if (p.id == u"p-grup") {
      EXPECT_EQ(p.licenseNumber, "KS-NEW");
      EXPECT_EQ(p.phone, before.phone);
      EXPECT_EQ(p.idNumber, before.idNumber);
    }

  // Handing over keeps a later due time, and gives a passed one a day.
  const QDateTime at(QDate(2025, 3, 3), QTime(10, 0));
  // The assigned number exists only in the stored row, so the local copy takes it over before it
  // is handed to the controller again.
  fresh.number = number;
  fresh.dueAt = at.addDays(2);
  ASSERT_TRUE(waitFor(controller().handover(fresh, at, "OK", "4/4", 54000, 150)));
  // One minute before the handover already counts as passed: 09:59 on 3 March becomes 10:00 on 4
  // March.
  fresh.dueAt = at.addSecs(-60);
  // The odometer reading may be left out. This call works on the same rental, so the rows read
  // below show the state after it.
  ASSERT_TRUE(waitFor(controller().handover(fresh, at, "OK", "4/4", std::nullopt, 150)));
  for (const VehicleRental& stored : rows<VehicleRental>(rentals))
    if (stored.id == u"rental-new") {
      EXPECT_EQ(stored.dueAt, at.addDays(1));
      EXPECT_EQ(stored.status, RentalStatus::open);
    }
}

TEST_F(RentACarControllerTest, UnreadableSettingsAreNeitherUsedNorReplaced) {
  auto companies = container->read(companiesRepositoryProvider);
  Company trade = *container->read(selectedCompanyProvider);
  // The deposit is stored as text where the settings hold a number, which makes the whole settings
  // object unreadable.
  waitFor(companies->upsert(trade.copyWith({.rentalSettings = Json{{"default_deposit", "150"}}})));
  // The selected company is read back from its provider, so the change must first travel there
  // through the event queue.
  drainEvents();
  const std::optional<Company> read = container->read(selectedCompanyProvider);
  ASSERT_TRUE(read);
  EXPECT_THROW(rentSettingsOf(*read), RentSettingsUnreadable);

  // The new settings are valid in themselves; the save is refused because the stored ones cannot
  // be read, and replacing them would lose what they hold.
  RentSettings replacement;
  replacement.defaultDeposit = 300;
  EXPECT_FALSE(waitFor(controller().saveSettings(replacement)));
  EXPECT_TRUE(error().contains(u"rental_settings.default_deposit")) << error().toStdString();
  drainEvents();
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(container->read(selectedCompanyProvider)->rentalSettings, (Json{{"default_deposit", "150"}}));
}

}  // namespace
}  // namespace vt
