/*
 * Puts the controller over local tables that the test object also holds, so a test can arm a
 * failure or read rows without going through the controller. SetUp goes from the tables to the
 * container, then to the company selection and last to the controller. The counting helpers read
 * stored rows of the demo company, so they show what was written and not what a command returned.
 */
#include "features/rentacar/presentation/rentacar_controller_fixture.h"

namespace vt {

void RentACarControllerTest::SetUp() {
  rentals = std::make_shared<FailOnce<VehicleRental>>(std::make_shared<VehicleRentalCodec>());
  assets = std::make_shared<FailOnce<FixedAsset>>(std::make_shared<FixedAssetCodec>(), QList<FixedAsset>{golf()});
  journal = std::make_shared<FailOnce<JournalEntry>>(std::make_shared<JournalEntryCodec>());
  container = std::make_unique<ProviderContainer>(std::vector<Override>{
      currentUserProvider.overrideWithValue(demoUser()),
      backendProvider.overrideWithValue(Backend::local),
      sharedPreferencesProvider.overrideWithValue(preferences.store()),
      demoDayProvider.overrideWithValue(kDay),
      rentalsRepositoryProvider.overrideWithValue(rentals),
      assetsRepositoryProvider.overrideWithValue(assets),
      journalRepositoryProvider.overrideWithValue(journal),
  });
  // The companies are listened to and drained before one is selected, and the controller is
  // listened to last, once the selection has settled.
  listening.push_back(container->listen(companiesStreamProvider, {}));
  drainEvents();
  waitFor(container->notifier(selectedCompanyIdProvider).select(demoTradeId));
  drainEvents();
  listening.push_back(container->listen(rentACarControllerProvider, {}));
}

QList<Invoice> RentACarControllerTest::invoicesOf(const QString& note) {
  QList<Invoice> found;
  // The note is matched by its beginning: a search for QV-2026-10 would also find QV-2026-101.
  for (const Invoice& invoice : waitFor(firstValue(container->read(invoicesRepositoryProvider)->watch(demoTradeId))))
    if (invoice.note.startsWith(note)) found.append(invoice);
  return found;
}

int RentACarControllerTest::entries(const QString& prefix) {
  int count = 0;
  for (const JournalEntry& entry : rows<JournalEntry>(journal))
    if (entry.id.startsWith(prefix)) ++count;
  return count;
}

int RentACarControllerTest::couponsOf(const QString& invoiceId) {
  int count = 0;
  for (const FiscalCoupon& coupon : rows(container->read(fiscalCouponsRepositoryProvider)))
    if (coupon.invoiceId == invoiceId) ++count;
  return count;
}

}  // namespace vt
