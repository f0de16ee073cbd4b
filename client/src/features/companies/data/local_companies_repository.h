#pragma once

#include <QList>

#include "features/companies/data/companies_repository.h"
#include "platform/data/in_memory_table.h"

namespace vt {

// The companies of the local backend, in memory. Lists are sorted by name by
// character code (case-sensitive).
class LocalCompaniesRepository : public CompaniesRepository {
 public:
  explicit LocalCompaniesRepository(const QList<Company>& seedCompanies = {});

  Stream<QList<Company>> watch(const QString& firmId) override;
  Future<void> upsert(const Company& company) override;
  Future<void> remove(const QString& companyId) override;
  void dispose() override;

 private:
  InMemoryTable<Company> table_;
};

}  // namespace vt
