#include "features/reports/data/firm_balances.h"

#include "features/firm/data/firm_lists.h"

namespace vt {

const QHash<QString, Balances>& FirmBalances::all() const {
  static const QHash<QString, Balances> none;
  return byCompany ? *byCompany : none;
}

namespace {

FirmBalances balancesOf(const QList<JournalEntry>& journal) {
  QHash<QString, QList<JournalEntry>> byCompany;
  for (const JournalEntry& entry : journal) byCompany[entry.companyId].append(entry);
  auto made = std::make_shared<QHash<QString, Balances>>();
  for (auto it = byCompany.begin(); it != byCompany.end(); ++it) made->insert(it.key(), Balances(std::move(it.value())));
  return {std::move(made), journal.constData()};
}

// The last list made into balances, held so that its data stays alive and an
// unchanged list is told by its address.
struct Made {
  QList<JournalEntry> list;
  FirmBalances balances;
};

}  // namespace

const Provider<AsyncValue<FirmBalances>> firmBalancesProvider(
    [made = std::make_shared<Made>()](Ref& ref) -> AsyncValue<FirmBalances> {
      const AsyncValue<QList<JournalEntry>>& journal = ref.watch(firmJournalProvider);
      const QList<JournalEntry>* entries = journal.valueOrNull();
      if (!entries) {
        return journal.hasError() ? AsyncValue<FirmBalances>::error(journal.error())
                                  : AsyncValue<FirmBalances>::loading();
      }
      // The journal's state changes without a new list on a reload or a later
      // failure: the balances of the same list are kept.
      if (!made->balances.byCompany || made->list.constData() != entries->constData() ||
          made->list.size() != entries->size()) {
        made->list = *entries;
        made->balances = balancesOf(*entries);
      }
      return AsyncValue<FirmBalances>::data(made->balances);
    },
    {.name = "firmBalancesProvider", .keepAlive = true});

}  // namespace vt
