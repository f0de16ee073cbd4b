/*
 * Carries out the commands that create, change, delete, apply for and import companies. The
 * controller's methods prepare the values and hand runCommand a function; the free coroutines do
 * the writing, one awaited step after another, and report failure by throwing. They take strings
 * and companies by value because a coroutine may still be running when the caller's arguments are
 * gone. An import goes through a CompanyImportRun, which holds the index of known companies and
 * the counts from row to row. ensureOfficeCompany stands outside the controller, so its errors
 * reach the caller directly.
 */
#include "features/companies/data/companies_controller.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "features/auth/domain/current_user.h"
#include "features/bank/data/bank_accounts_repository.h"
#include "features/companies/companies_texts.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/company_applications_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/companies/domain/company_application.h"
#include "features/settings/data/firm_settings_repository.h"
#include "platform/async/async_errors.h"
#include "platform/async/first_value.h"
#include "platform/data/rest_error.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/inline_text.h"
#include "platform/state/command.h"
#include "platform/utils/id.h"

namespace vt {
namespace {

// A user without a team is a firm of his own, under his user id.
QString firmOf(const AppUser& user) { return user.teamId.value_or(user.id); }

// The bank account and the till every new company starts with.
Future<void> writeFirstAccounts(std::shared_ptr<EntityRepository<BankAccount>> accounts, Company company) {
  const QString bankName = company.bankName;
  // Both accounts get fresh ids, so a second call for the same company would add a second pair
  // instead of replacing the first. The till is written only once the bank account is stored.
  Future<void> bank = accounts->upsert(BankAccount{.id = newId(),
                                                   .companyId = company.id,
                                                   .name = bankName.isEmpty() ? QStringLiteral("Banka") : bankName,
                                                   .bankName = bankName,
                                                   .iban = company.iban,
                                                   .isCash = false,
                                                   .ledgerAccount = QStringLiteral("1100")});
  co_await bank;
  Future<void> till = accounts->upsert(BankAccount{.id = newId(),
                                                   .companyId = company.id,
                                                   .name = QStringLiteral("Arka"),
                                                   .isCash = true,
                                                   .ledgerAccount = QStringLiteral("1000")});
  co_await till;
}

// The server keeps one active company per firm and NUI; a second one is
// refused as a duplicate, said here in the user's words.
Future<void> writeCompany(ProviderContainer* container, Company company) {
  // The texts are fetched before the wait, so nothing is read from the container after it.
  const std::shared_ptr<const AppL10n> l10n = container->read(appL10nProvider);
  Future<void> written = container->read(companiesRepositoryProvider)->upsert(company);
  try {
    co_await written;
  } catch (const RestError& error) {
    // 23505 is PostgreSQL's code for a unique violation. Any other error goes on unchanged.
    if (error.code() != QLatin1String("23505")) throw;
    throw std::runtime_error(companies_texts::nuiTaken.in(*l10n).toStdString());
  }
}

// The company is stored first because the accounts carry its id, and it is selected last, once it
// has its accounts. Nothing is rolled back: when an account fails, the company stays stored but is
// not selected.
Future<void> createCompany(ProviderContainer* container, Company company) {
  Future<void> written = writeCompany(container, company);
  co_await written;
  Future<void> accounts = writeFirstAccounts(container->read(bankAccountsRepositoryProvider), company);
  co_await accounts;
  Future<void> selected = container->notifier(selectedCompanyIdProvider).select(company.id);
  co_await selected;
}

Future<void> deleteAndReselect(ProviderContainer* container, QString companyId) {
  // Asked before the removal, since the selection may be a different one by the time the removal
  // is done.
  const bool wasSelected = container->read(selectedCompanyIdProvider) == companyId;
  Future<void> removed = container->read(companiesRepositoryProvider)->remove(companyId);
  co_await removed;
  if (!wasSelected) co_return;
  // Takes the list as it stands now, without waiting for it. When none is loaded, or no other
  // company is in it, this function leaves the selection alone.
  const AsyncValue<QList<Company>> listed = container->read(companiesStreamProvider);
  if (!listed.valueOrNull()) co_return;
  for (const Company& company : *listed.valueOrNull()) {
    // The list may not have caught up with the removal and can still hold the deleted company.
    if (company.id == companyId) continue;
    Future<void> selected = container->notifier(selectedCompanyIdProvider).select(company.id);
    co_await selected;
    co_return;
  }
}

// The loaded company list; a list that cannot be read is a
// CompaniesUnavailable error.
Future<QList<Company>> loadedCompanies(ProviderContainer* container) {
  Future<QList<Company>> read = container->readFuture(companiesStreamProvider);
  try {
    co_return co_await read;
  } catch (const Cancelled&) {
    throw;
  } catch (...) {
    throw CompaniesUnavailable(errorMessage(std::current_exception()));
  }
}

// A command yields no value of its own, so the new run goes back through the outer pointer, which
// the caller shares. The inner pointer stays null when the list cannot be read.
Future<void> openImport(ProviderContainer* container, QString firmId, std::shared_ptr<std::shared_ptr<CompanyImportRun>> run) {
  Future<QList<Company>> loaded = loadedCompanies(container);
  const QList<Company> existing = co_await loaded;
  *run = std::make_shared<CompanyImportRun>(firmId, existing, container->read(companiesRepositoryProvider),
                                            container->read(bankAccountsRepositoryProvider));
}

Future<void> importAll(ProviderContainer* container, QString firmId, QList<Company> companies,
                       std::shared_ptr<std::shared_ptr<CompanyImportRun>> run) {
  Future<void> opened = openImport(container, firmId, run);
  co_await opened;
  // Rows are written strictly one after another, so a later row can match a company that an
  // earlier row created. The first error ends the loop, and the rows before it stay written.
  for (const Company& company : companies) {
    Future<void> written = (*run)->write(company);
    co_await written;
  }
}

// Holds the run until its row is written.
Future<void> writeRow(std::shared_ptr<CompanyImportRun> run, Company company) {
  Future<void> written = run->write(std::move(company));
  co_await written;
}

}  // namespace

// The message kept in the exception is English and carries the cause; text() gives the wording in
// the user's language, without the cause.
CompaniesUnavailable::CompaniesUnavailable(const QString& cause)
    : std::runtime_error("The company list could not be read, so nothing was imported: " + cause.toStdString()) {}

QString CompaniesUnavailable::text(const AppL10n& l10n) { return companies_texts::companiesUnreadable.in(l10n); }

CompanyImportRun::CompanyImportRun(QString firmId, const QList<Company>& existing,
                                   std::shared_ptr<CompaniesRepository> companies,
                                   std::shared_ptr<EntityRepository<BankAccount>> accounts)
    : firmId_(std::move(firmId)), index_(existing), companies_(std::move(companies)), accounts_(std::move(accounts)) {}

// Looks the row up in the index, then either creates the company with its first accounts or
// completes the one found. Each call that ends without an error raises exactly one of created,
// updated and skipped. The counts rise only after the writes are done, so a row that throws is not
// counted.
Future<void> CompanyImportRun::write(Company incoming) {
  std::optional<Company> existing = index_.find(incoming);
  if (!existing) {
    const Company created = newImportedCompany(incoming, newId(), firmId_);
    Future<void> written = companies_->upsert(created);
    // C++ does not allow co_await inside a catch handler, so the error is kept here and dealt with
    // after it.
    std::exception_ptr doubled;
    try {
      co_await written;
    } catch (const RestError& error) {
      // The firm holds a company with this NUI already: another import
      // stored it meanwhile.
      if (error.code() != QLatin1String("23505")) throw;
      doubled = std::current_exception();
    }
    if (!doubled) {
      Future<void> accounts = writeFirstAccounts(accounts_, created);
      co_await accounts;
      // From here on, later rows of the same run can match this company.
      index_.add(created);
      ++result_.created;
      co_return;
    }
    // The index was built when the run started and cannot know a company stored since. Example:
    // the row matched nothing, its upsert was refused with 23505, and the list read afresh now
    // holds the other import's company, so the row goes on to complete that one.
    Future<QList<Company>> listed = firstValue(companies_->watch(firmId_));
    index_ = CompanyImportIndex(co_await listed);
    existing = index_.find(incoming);
    // The fresh list has no match either, so the row cannot be completed and the duplicate error
    // is raised after all.
    if (!existing) std::rethrow_exception(doubled);
  }
  const std::optional<Company> completed = completedByImport(*existing, incoming);
  // None means there is nothing to write for this row, so the stored company is left untouched.
  if (!completed) {
    ++result_.skipped;
    co_return;
  }
  Future<void> written = companies_->upsert(*completed);
  co_await written;
  ++result_.updated;
}

// There is nothing to load, so the state is done at once.
Future<void> CompaniesController::build() { co_return; }

Future<bool> CompaniesController::saveCompany(Company company) {
  // The command captures the container and a copy of the company, not the controller.
  ProviderContainer* container = &ref().container();
  return runCommand(*this, [container, company = std::move(company)] { return writeCompany(container, company); });
}

Future<bool> CompaniesController::setArchived(Company company, bool archived) {
  // Changes the local copy only; saveCompany then writes the whole company, so the caller should
  // pass its current values and not just an id.
  company.isArchived = archived;
  return saveCompany(std::move(company));
}

Future<bool> CompaniesController::deleteCompany(QString companyId) {
  ProviderContainer* container = &ref().container();
  return runCommand(*this, [container, companyId] { return deleteAndReselect(container, companyId); });
}

Future<std::optional<QString>> CompaniesController::add(Company input) {
  const std::optional<AppUser> user = ref().read(currentUserProvider);
  if (!user) co_return std::nullopt;
  // The id is made before the command runs, because the command reports only success and the id
  // must be returned afterwards. Fields are copied one by one: a new field of Company has to be
  // added here too, or its default value is stored. The archived flag is not taken over.
  const Company company{.id = newId(),
                        .firmId = firmOf(*user),
                        .name = input.name.trimmed(),
                        .nui = input.nui.trimmed(),
                        .fiscalNumber = input.fiscalNumber.trimmed(),
                        .vatNumber = input.vatNumber.trimmed(),
                        .isVatRegistered = input.isVatRegistered,
                        .address = input.address.trimmed(),
                        .city = input.city.trimmed(),
                        .email = input.email.trimmed(),
                        .phone = input.phone.trimmed(),
                        .bankName = input.bankName.trimmed(),
                        .iban = input.iban.trimmed(),
                        .invoicePrefix = input.invoicePrefix.trimmed(),
                        .legalForm = input.legalForm,
                        .logoBase64 = input.logoBase64,
                        .invoiceDesign = input.invoiceDesign,
                        .invoiceFooter = input.invoiceFooter.trimmed(),
                        .sector = input.sector,
                        .tradeName = input.tradeName.trimmed(),
                        .representative = input.representative.trimmed(),
                        .taxRegime = input.taxRegime,
                        .units = input.units,
                        .modules = input.modules};
  ProviderContainer* container = &ref().container();
  Future<bool> done = runCommand(*this, [container, company] { return createCompany(container, company); });
  const bool succeeded = co_await done;
  co_return succeeded ? std::optional<QString>(company.id) : std::nullopt;
}

Future<bool> CompaniesController::apply(Company company, QString kind, QString accountantEmail,
                                        std::optional<QByteArray> certificate,
                                        std::optional<QString> certificateName, QString note,
                                        UploadProgress progress) {
  const std::optional<AppUser> user = ref().read(currentUserProvider);
  // This method is not a coroutine, so it returns an already finished future.
  if (!user) return Future<bool>::value(false);
  CompanyApplication application{.id = newId(),
                                 .firmId = firmOf(*user),
                                 .applicantId = user->id,
                                 .applicantEmail = user->email,
                                 .kind = std::move(kind),
                                 .status = QStringLiteral("pending"),
                                 .company = CompanyApplication::draftOf(company),
                                 .note = std::move(note),
                                 .reviewNote = {}};
  // The address is brought to one form, without outer spaces and in lower case. When nothing is
  // left of it, the draft gets no accountant_email entry from here.
  const QString email = accountantEmail.trimmed().toLower();
  if (!email.isEmpty()) application.company["accountant_email"] = email.toStdString();
  auto repository = ref().read(companyApplicationsRepositoryProvider);
  return runCommand(*this, [repository, application = std::move(application), certificate = std::move(certificate),
                            certificateName = std::move(certificateName), progress = std::move(progress)] {
    return repository->submit(application, certificate, certificateName, progress);
  });
}

Future<std::optional<CompanyImportResult>> CompaniesController::importCompanies(QList<Company> companies) {
  const std::optional<AppUser> user = ref().read(currentUserProvider);
  if (!user) co_return std::nullopt;
  ProviderContainer* container = &ref().container();
  // Shared between this coroutine and the command, which puts the run into it.
  auto run = std::make_shared<std::shared_ptr<CompanyImportRun>>();
  Future<bool> done = runCommand(*this, [container, firmId = firmOf(*user), companies = std::move(companies), run] {
    return importAll(container, firmId, companies, run);
  });
  const bool succeeded = co_await done;
  // A failure partway gives none, not the counts so far, although the rows before it stay written.
  if (!succeeded || !*run) co_return std::nullopt;
  co_return (*run)->result();
}

// Only reads the list and builds the run; no company is written until importRow. The run then
// belongs to the caller, who passes it back with each row.
Future<std::shared_ptr<CompanyImportRun>> CompaniesController::startImport() {
  const std::optional<AppUser> user = ref().read(currentUserProvider);
  if (!user) co_return nullptr;
  ProviderContainer* container = &ref().container();
  auto run = std::make_shared<std::shared_ptr<CompanyImportRun>>();
  Future<bool> done =
      runCommand(*this, [container, firmId = firmOf(*user), run] { return openImport(container, firmId, run); });
  const bool succeeded = co_await done;
  co_return succeeded ? *run : nullptr;
}

// Wait for one row before starting the next. The rows share the run's index, and a row joins it
// only after its writes, so two matching rows under way together could both find nothing and both
// try to create.
Future<bool> CompaniesController::importRow(std::shared_ptr<CompanyImportRun> run, Company company) {
  return runCommand(*this, [run, company = std::move(company)] { return writeRow(run, company); });
}

const AsyncNotifierProvider<CompaniesController> companiesControllerProvider({.name = "companiesControllerProvider"});

Future<std::optional<Company>> ensureOfficeCompany(ProviderContainer& container) {
  const std::optional<AppUser> user = container.read(currentUserProvider);
  // Unlike firmOf, this does not fall back to the user's id: without a team there is no office.
  if (!user || !user->teamId) co_return std::nullopt;
  const QString firmId = *user->teamId;

  Future<QList<Company>> listed = container.readFuture(companiesStreamProvider);
  const QList<Company> all = co_await listed;
  // Companies reached through an invitation or an owner's login are listed
  // too; they are never the office's own.
  QList<Company> own;
  for (const Company& company : all)
    if (!company.isArchived && company.firmId == firmId) own << company;

  // The recorded id counts only if it is among the own companies found above. One that is archived
  // or belongs to another firm is passed over, as if nothing had been recorded.
  Future<std::optional<QString>> recorded = container.readFuture(officeCompanyIdProvider);
  const std::optional<QString> officeId = co_await recorded;
  if (officeId)
    for (const Company& company : own)
      if (company.id == *officeId) co_return company;

  // A company the firm holds is not its own for being its only one: an
  // office's first company may well be its first client. The own company is
  // recorded when it is made as such (here, on the welcome page, or by the
  // approval of an application for the firm's own business).
  if (container.read(applyModeProvider)) co_return std::nullopt;

  // A firm name that is blank after trimming is replaced by the user's name, so the office does
  // not take an empty name from the settings.
  Future<QString> named = container.readFuture(firmNameProvider);
  const QString firmName = (co_await named).trimmed();
  const Company office{.id = newId(),
                       .firmId = firmId,
                       .name = firmName.isEmpty() ? user->name : firmName,
                       .isVatRegistered = false,
                       .email = user->email,
                       .legalForm = QStringLiteral("SH.P.K."),
                       .modules = {CompanyModule::accounting}};
  // The company is stored before its id is recorded, so the settings do not point to a company
  // whose write failed. Unlike add, this creates no bank account or till and does not change the
  // selection.
  Future<void> written = container.read(companiesRepositoryProvider)->upsert(office);
  co_await written;
  Future<void> marked = container.read(firmSettingsRepositoryProvider)->setOfficeCompany(firmId, office.id);
  co_await marked;
  co_return office;
}

}  // namespace vt
