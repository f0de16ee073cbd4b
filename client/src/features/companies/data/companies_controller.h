#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>

#include "features/companies/data/company_applications_repository.h"
#include "features/companies/domain/company.h"
#include "features/companies/domain/company_import_matching.h"
#include "platform/async/future.h"
#include "platform/l10n/app_l10n.h"
#include "platform/state/notifier_provider.h"
#include "platform/state/provider_container.h"

namespace vt {

// What an import did. `matched` stays 0: nothing is taken from the business
// registry.
struct CompanyImportResult {
  int created = 0;
  int matched = 0;
  int skipped = 0;
  int updated = 0;

  bool operator==(const CompanyImportResult&) const = default;
};

// The company list could not be read, so an import would not know which
// companies exist; nothing was written.
class CompaniesUnavailable : public std::runtime_error {
 public:
  explicit CompaniesUnavailable(const QString& cause);
  static QString text(const AppL10n& l10n);
};

class CompaniesRepository;
struct BankAccount;
template <class T>
class EntityRepository;

// One import under way: the companies as they were when it started, the new
// ones it created, and its counts.
class CompanyImportRun {
 public:
  CompanyImportRun(QString firmId, const QList<Company>& existing, std::shared_ptr<CompaniesRepository> companies,
                   std::shared_ptr<EntityRepository<BankAccount>> accounts);
  // Creates or completes the company of one row.
  Future<void> write(Company incoming);
  CompanyImportResult result() const { return result_; }

 private:
  QString firmId_;
  CompanyImportIndex index_;
  std::shared_ptr<CompaniesRepository> companies_;
  std::shared_ptr<EntityRepository<BankAccount>> accounts_;
  CompanyImportResult result_;
};

// Carries out every command that changes companies. Its state has no data:
// done, loading while a command runs, or the error of the last one that
// failed. Whatever a failed command wrote before its error stays written.
class CompaniesController : public AsyncNotifier<void> {
 public:
  Future<void> build() override;

  Future<bool> saveCompany(Company company);
  Future<bool> setArchived(Company company, bool archived);
  // When the deleted company was selected, the first remaining one is.
  Future<bool> deleteCompany(QString companyId);

  // Creates a company of the user's firm from the values of `company` (its
  // id and firm are ignored) with a bank account ("1100") and a cash
  // account ("1000"), and selects it. The new identifier, or none without a
  // user or when it failed.
  Future<std::optional<QString>> add(Company company);

  // Files an application for the company instead of creating it. `kind` is
  // "own" or "client". False without a user or when it failed.
  Future<bool> apply(Company company, QString kind, QString accountantEmail = {},
                     std::optional<QByteArray> certificate = std::nullopt,
                     std::optional<QString> certificateName = std::nullopt, QString note = {},
                     UploadProgress progress = {});

  // Creates the companies of an imported list that match no existing one and
  // completes those that do. Waits for the company list; when it cannot be
  // read nothing is written. None without a user or when it failed.
  Future<std::optional<CompanyImportResult>> importCompanies(QList<Company> companies);

  // An import written one row at a time (so that it can stop between rows):
  // `startImport` reads the company list, then each `importRow` writes one
  // row. None without a user or when the list cannot be read.
  Future<std::shared_ptr<CompanyImportRun>> startImport();
  Future<bool> importRow(std::shared_ptr<CompanyImportRun> run, Company company);
};

extern const AsyncNotifierProvider<CompaniesController> companiesControllerProvider;

// The company that stands for the accounting office itself: the one recorded
// for the firm, else a new one, then recorded (none in apply mode, where it
// comes with the approval of the firm's application for it). Only a
// non-archived company of the user's own firm can be it, and never one only
// because it is the firm's only company. None without a user or a firm;
// backend errors rise.
Future<std::optional<Company>> ensureOfficeCompany(ProviderContainer& container);

}  // namespace vt
