/*
 * Wraps an in-memory table whose change stream is narrowed to one firm and sorted on every
 * emission, so the table itself stays unfiltered and in its own order.
 */
#include "features/companies/data/local_companies_repository.h"

#include <algorithm>

namespace vt {

LocalCompaniesRepository::LocalCompaniesRepository(const QList<Company>& seedCompanies) : table_(seedCompanies) {}

Stream<QList<Company>> LocalCompaniesRepository::watch(const QString& firmId) {
  // The firm identifier is captured by value because the mapping runs again long after this call
  // has returned. "Zeta" sorts before "alfa", as 'Z' is 90 and 'a' is 97; equal names keep their
  // table order.
  return table_.watch().map([firmId](const QList<Company>& rows) {
    QList<Company> firms;
    for (const Company& company : rows)
      if (company.firmId == firmId) firms.append(company);
    // QString's operator< compares UTF-16 code units, independent of locale.
    std::stable_sort(firms.begin(), firms.end(), [](const Company& a, const Company& b) { return a.name < b.name; });
    return firms;
  });
}

Future<void> LocalCompaniesRepository::upsert(const Company& company) {
  table_.upsert([&company](const Company& row) { return row.id == company.id; }, company);
  return Future<void>::value();
}

Future<void> LocalCompaniesRepository::remove(const QString& companyId) {
  table_.remove([&companyId](const Company& row) { return row.id == companyId; });
  return Future<void>::value();
}

void LocalCompaniesRepository::dispose() { table_.dispose(); }

}  // namespace vt
