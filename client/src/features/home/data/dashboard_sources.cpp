#include "features/home/data/dashboard_sources.h"

#include "features/companies/data/acting_as_company.h"
#include "features/compliance/data/book_sources.h"
#include "features/firm/data/firm_lists.h"
#include "features/fiscal/data/fiscal_repository.h"
#include "features/items/data/items_repository.h"
#include "features/ledger/data/balances_provider.h"

namespace vt {

DashboardSources watchDashboardSources(Watcher& watcher, ListGate& gate) {
  BookSources books = watchBookSources(watcher, gate);
  DashboardSources sources{.company = books.company};
  if (!sources.company) return sources;
  DashboardInputs& in = sources.inputs;
  in.books = std::move(books.inputs);
  in.balances = gate.take(balancesProvider);
  in.coupons = gate.take(fiscalCouponsStreamProvider);
  in.items = gate.take(itemsStreamProvider);
  in.declarations = gate.take(firmDeclarationsProvider);
  in.ownerView = watcher.watch(ownerCompanyIdProvider).has_value();
  const ClientProfile profile = watcher.watch(clientProfileProvider(sources.company->id));
  in.sefOnly = profile.has(ClientTrait::sefOnly);
  in.fiscalTills = profile.deviceCount;
  return sources;
}

}  // namespace vt
