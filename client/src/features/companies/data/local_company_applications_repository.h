#pragma once

#include "features/companies/data/company_applications_repository.h"
#include "platform/data/in_memory_table.h"

namespace vt {

// The applications of the local backend, in memory. Nobody reviews them but
// the local staff console; an approval makes no company.
class LocalCompanyApplicationsRepository : public CompanyApplicationsRepository {
 public:
  Stream<QList<CompanyApplication>> watchMine(const QString& firmId) override;
  // Keeps the certificate's file name, not its bytes.
  Future<void> submit(CompanyApplication application, std::optional<QByteArray> certificate,
                      std::optional<QString> certificateName, UploadProgress progress = {}) override;
  Future<void> withdraw(QString id) override;
  Future<QList<CompanyApplication>> all() override;
  // A new identifier for an approval, as if a company had been made.
  Future<std::optional<QString>> review(QString id, bool approve, QString note) override;
  Future<std::optional<QString>> certificateUrl(CompanyApplication application) override;

 private:
  InMemoryTable<CompanyApplication> table_;
};

}  // namespace vt
