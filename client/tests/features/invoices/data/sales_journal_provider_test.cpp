/*
 * Checks that the journal rows provider follows the invoices stream it is built on. Each half
 * overrides that stream in its own container, once with a value and once with an error,
 * subscribes, drains the event queue and then reads the resulting async state.
 */
#include "features/invoices/data/sales_journal_provider.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "features/invoices/data/invoices_repository.h"
#include "platform/async/wait_for.h"
#include "platform/state/state.h"

namespace vt {

TEST(SalesJournalProvider, RowsOfTheInvoicesOrTheirError) {
  const Invoice sale{.date = QDate(2026, 12, 14),
                     .status = InvoiceStatus::issued,
                     .lines = {InvoiceLine{.quantity = 1, .unitPrice = 10}}};
  ProviderContainer listed{{invoicesStreamProvider.overrideWithValue({sale})}};
  Subscription watching = listed.listen(salesJournalProvider, {});
  // The read comes after this drain, so the assertions see the delivered rows rather than a state
  // still waiting for the stream.
  drainEvents();
  const AsyncValue<std::vector<SalesJournalRow>>& rows = listed.read(salesJournalProvider);
  ASSERT_TRUE(rows.hasValue());
  EXPECT_EQ(*rows.valueOrNull(), SalesJournal::rows({sale}));

  ProviderContainer failing{{invoicesStreamProvider.overrideWith(
      [](Ref&) { return Stream<QList<Invoice>>::error(std::make_exception_ptr(std::runtime_error("offline"))); })}};
  Subscription watchingFailed = failing.listen(salesJournalProvider, {});
  drainEvents();
  const AsyncValue<std::vector<SalesJournalRow>>& failed = failing.read(salesJournalProvider);
  EXPECT_TRUE(failed.hasError());
  EXPECT_FALSE(failed.hasValue());
}

}  // namespace vt
