/*
 * Works out which company is selected from two watched sources, the stored preference and the live
 * company list, and then resolves that identifier to the full company. A change in either source
 * runs the choice again, so a selection that disappears from the list is replaced without any call
 * from a screen.
 */
#include "features/companies/data/selected_company.h"

#include <algorithm>

#include "features/companies/data/companies_repository.h"
#include "platform/preferences/preferences_service.h"

namespace vt {
namespace {

// The companies as listed now; none while the list loads or has failed.
QList<Company> listedCompanies(const AsyncValue<QList<Company>>& companies) {
  // Loading is tested first, so a list that is reloading counts as empty even if it still holds an
  // earlier value.
  if (companies.isLoading() || companies.hasError() || !companies.hasValue()) return {};
  return *companies.valueOrNull();
}

}  // namespace

std::optional<QString> SelectedCompanyId::build() {
  const std::optional<QString> stored = ref().watch(preferencesServiceProvider)->readCompanyId();
  const QList<Company> companies = listedCompanies(ref().watch(companiesStreamProvider));
  // While the list is empty nothing is selected, not even the stored company; the choice is made
  // once companies arrive.
  if (companies.isEmpty()) return std::nullopt;
  if (stored && std::any_of(companies.begin(), companies.end(),
                            [&stored](const Company& company) { return company.id == *stored; }))
    return stored;
  // With "b" stored and "a", "c" listed, the result is "a". The preference still says "b", so that
  // company is chosen again if it returns to the list.
  return companies.first().id;
}

Future<void> SelectedCompanyId::select(QString companyId) {
  // The state changes before the write is awaited, so screens do not wait for storage. The
  // identifier is not checked against the list here.
  setState(companyId);
  Future<void> written = ref().read(preferencesServiceProvider)->writeCompanyId(companyId);
  co_await written;
}

const NotifierProvider<SelectedCompanyId> selectedCompanyIdProvider({.name = "selectedCompanyIdProvider",
                                                                     .keepAlive = true});

const Provider<std::optional<Company>> selectedCompanyProvider(
    [](Ref& ref) -> std::optional<Company> {
      const std::optional<QString> id = ref.watch(selectedCompanyIdProvider);
      const QList<Company> companies = listedCompanies(ref.watch(companiesStreamProvider));
      // An empty identifier equals no company's id, so the loop then falls through to none.
      for (const Company& company : companies)
        if (company.id == id) return company;
      return std::nullopt;
    },
    {.name = "selectedCompanyProvider", .keepAlive = true});

}  // namespace vt
