#include "features/workspace/presentation/client_page_fixture.h"

namespace vt {

void ClientPageTest::open(const QList<Company>& clients, const QString& id, bool books, std::vector<Override> extra) {
  screen.reset();
  companies = std::make_shared<HeldCompanies>(clients);
  std::vector<Override> overrides{
      companiesRepositoryProvider.overrideWithValue(std::static_pointer_cast<CompaniesRepository>(companies)),
      companiesStreamProvider.overrideWith([this](Ref&) { return companies->watch("f1"); }),
      firmEmployeesProvider.overrideWithValue(employees),
      firmRentsProvider.overrideWithValue(rents),
      firmInvoicesProvider.overrideWithValue(invoices),
      firmBooksProvider.overrideWithValue(booksList),
      firmDeclarationsProvider.overrideWith([this](Ref&) { return stored->watchMany({"c1", "c2"}); }),
      declarationsRepositoryProvider.overrideWithValue(
          std::static_pointer_cast<EntityRepository<Declaration>>(stored)),
  };
  for (auto& each : extra) overrides.push_back(std::move(each));
  start(clients, std::move(overrides));
  screen = std::make_unique<ClientPageScreen>(*container, *router, id, books);
  screen->resize(1000, 1400);
  screen->show();
  settle();
}

}  // namespace vt
