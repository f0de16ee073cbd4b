/*
 * Runs the companies controller against a local backend: adding, deleting and importing companies,
 * and finding or creating the firm's own office company. The fixture builds a provider container
 * with a fixed user, backend and preferences store, then writes the starting companies through the
 * repository. Tests call the controller, wait for its future, drain pending events and read the
 * results back through the list, the bank accounts, the selection and the stored preference.
 * Reading the list requires that it has arrived, so events must be drained before that.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <memory>
#include <optional>

#include "features/auth/domain/current_user.h"
#include "features/bank/data/bank_accounts_repository.h"
#include "features/companies/data/companies_controller.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/demo/data/demo_rows.h"
#include "features/settings/data/firm_settings_repository.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "support/temporary_preferences.h"

namespace vt {
namespace {

const QString kFirm = QStringLiteral("firm-1");

AppUser officeUser() {
  return {.id = QStringLiteral("u1"), .name = QStringLiteral("Arta"), .email = QStringLiteral("a@x.test"),
          .teamId = kFirm};
}

Company company(const char* id, const char* name, const char* nui = "", const QString& firmId = kFirm) {
  return {.id = QString::fromUtf8(id), .firmId = firmId, .name = QString::fromUtf8(name), .nui = QString::fromUtf8(nui)};
}

// Builds an import row, which has no id or firm yet. A row counts as VAT registered exactly when
// it carries a VAT number, so leaving the number out also sends a false flag.
Company incoming(const char* name, const char* nui = "", const char* vat = "", const char* city = "") {
  return {.name = QString::fromUtf8(name),
          .nui = QString::fromUtf8(nui),
          .vatNumber = QString::fromUtf8(vat),
          .isVatRegistered = *vat != 0,
          .city = QString::fromUtf8(city)};
}

// A local backend without demonstration rows, holding `companies`.
class CompaniesControllerTest : public ::testing::Test {
 protected:
  // `listed`: the company list as the hosted backend gives it, which holds
  // clients of other firms reached through an invitation.
  void start(const QList<Company>& companies, std::optional<AppUser> user = officeUser(),
             std::optional<QList<Company>> listed = std::nullopt, bool applying = false) {
    // Currently signed-in user, backend, preferences and apply mode are all fixed here, before the
    // container exists, so a case that needs another combination has to call start again.
    std::vector<Override> overrides{
        currentUserProvider.overrideWithValue(user),
        backendProvider.overrideWithValue(Backend::local),
        sharedPreferencesProvider.overrideWithValue(preferences.store()),
        demoDayProvider.overrideWithValue(std::nullopt),
        applyModeProvider.overrideWithValue(applying),
    };
    // The given list replaces the live stream, so companies written to the repository later do not
    // appear in it.
    if (listed) overrides.push_back(companiesStreamProvider.overrideWithValue(*listed));
    container = std::make_unique<ProviderContainer>(std::move(overrides));
    watching = container->listen(companiesControllerProvider, {});
    auto repository = container->read(companiesRepositoryProvider);
    for (const Company& each : companies) waitFor(repository->upsert(each));
  }
  // The read starts the company stream and draining delivers its first list. Without this step,
  // listed() would ask for a value that is not there yet.
  void settle() {
    container->read(companiesStreamProvider);
    drainEvents();
  }
  CompaniesController& controller() { return container->notifier(companiesControllerProvider); }
  QList<Company> listed() { return container->read(companiesStreamProvider).requireValue(); }
  // Subscribes just long enough to receive the current accounts. Draining must come before the
  // return, since the list is delivered through the event queue; the subscription ends with the
  // function.
  QList<BankAccount> accountsOf(const QString& companyId) {
    QList<BankAccount> last;
    Subscription reading = container->read(bankAccountsRepositoryProvider)->watch(companyId).listen(
        [&last](const QList<BankAccount>& accounts) { last = accounts; });
    drainEvents();
    return last;
  }

  // Members are destroyed in reverse order: the subscription goes first, then the container, and
  // last the preferences whose store the container was given.
  test::TemporaryPreferences preferences;
  std::unique_ptr<ProviderContainer> container;
  Subscription watching;
};

// Both cases trim the bank name. Blank text is stored as empty and the account falls back to the
// name "Banka", while " BKT " becomes "BKT" for the company and its account alike.
TEST_F(CompaniesControllerTest, AddCreatesTheCompanyWithItsAccountsAndSelectsIt) {
  struct Case {
    const char* bankName;
    const char* accountName;
    const char* storedBankName;
  };
  for (const Case& c : {Case{"   ", "Banka", ""}, Case{" BKT ", "BKT", "BKT"}}) {
    start({company("c1", "Alfa")});
    settle();
    // The id and firm passed in are deliberately wrong: add must assign a new id and take the firm
    // from the signed-in user.
    Company input = company("ignored", "  Beta  ", " 810 000 001 ", QStringLiteral("other-firm"));
    input.bankName = QString::fromUtf8(c.bankName);
    input.iban = QStringLiteral("XK05 1212");
    input.units = {{.name = QStringLiteral("Qendra")}, {.name = QStringLiteral("Dega 1")}, {.name = QStringLiteral("Dega 2")}};
    input.modules = {CompanyModule::accounting, CompanyModule::pos};
    const std::optional<QString> id = waitFor(controller().add(input));
    ASSERT_TRUE(id);
    drainEvents();
    EXPECT_NE(*id, "ignored");
    EXPECT_EQ(container->read(selectedCompanyIdProvider), *id);
    const QList<Company> companies = listed();
    const auto created = std::find_if(companies.begin(), companies.end(), [&](const Company& e) { return e.id == *id; });
    ASSERT_NE(created, companies.end());
    EXPECT_EQ(created->firmId, kFirm);
    EXPECT_EQ(created->name, "Beta");
    EXPECT_EQ(created->nui, "810 000 001") << "trimmed, inner spaces kept";
    EXPECT_EQ(created->bankName, c.storedBankName);
    EXPECT_EQ(created->units.size(), 3u);
    EXPECT_EQ(created->modules, (CompanyModuleSet{CompanyModule::accounting, CompanyModule::pos}));
    QList<BankAccount> accounts = accountsOf(*id);
    // The accounts may arrive in either order. Sorting by ledger account, highest first, puts the
    // bank account 1100 at index 0 and the cash account 1000 at index 1.
    std::sort(accounts.begin(), accounts.end(), [](auto& a, auto& b) { return a.ledgerAccount > b.ledgerAccount; });
    ASSERT_EQ(accounts.size(), 2);
    EXPECT_EQ(accounts[0].name, c.accountName);
    EXPECT_EQ(accounts[0].bankName, c.storedBankName);
    EXPECT_EQ(accounts[0].ledgerAccount, "1100");
    EXPECT_FALSE(accounts[0].isCash);
    EXPECT_EQ(accounts[0].iban, "XK05 1212");
    EXPECT_EQ(accounts[1].name, "Arka");
    EXPECT_EQ(accounts[1].ledgerAccount, "1000");
    EXPECT_TRUE(accounts[1].isCash);
    EXPECT_FALSE(controller().state().hasError());
  }
}

// A missing user is reported through the return value, not an exception: add and import give no
// result, and apply gives false.
TEST_F(CompaniesControllerTest, WithoutAUserNothingIsAddedOrImported) {
  start({}, std::nullopt);
  EXPECT_EQ(waitFor(controller().add(company("", "Beta"))), std::nullopt);
  EXPECT_EQ(waitFor(controller().importCompanies({incoming("Beta")})), std::nullopt);
  EXPECT_FALSE(waitFor(controller().apply(company("", "Beta"), QStringLiteral("client"))));
}

// Deleting c3 while it is selected moves to c1, and deleting c1 moves to c2, the first one left.
// Deleting c2 while c3 is selected leaves the selection alone.
TEST_F(CompaniesControllerTest, DeletingTheSelectedCompanySelectsTheFirstRemaining) {
  struct Case {
    const char* selected;
    const char* deleted;
    const char* after;
  };
  for (const Case& c : {Case{"c3", "c3", "c1"}, Case{"c1", "c1", "c2"}, Case{"c3", "c2", "c3"}}) {
    start({company("c1", "Alfa"), company("c2", "Beta"), company("c3", "Gama")});
    settle();
    waitFor(container->notifier(selectedCompanyIdProvider).select(QString::fromUtf8(c.selected)));
    ASSERT_TRUE(waitFor(controller().deleteCompany(QString::fromUtf8(c.deleted))));
    drainEvents();
    EXPECT_EQ(container->read(selectedCompanyIdProvider), QString::fromUtf8(c.after)) << c.deleted;
    // The stored preference has to move along with the selection, so that the next start does not
    // look for a deleted company.
    EXPECT_EQ(preferences.store()->getString(QStringLiteral("company_id")), QString::fromUtf8(c.after));
  }
}

// Names match regardless of letter case and repeated spaces, so "alfa trade" finds "Alfa  Trade"
// even without a NUI. The first run therefore creates two and skips one; the second finds all
// three and skips them.
TEST_F(CompaniesControllerTest, ImportingTheSameListTwiceCreatesNothingTheSecondTime) {
  start({company("c1", "Alfa  Trade", "810000001")});
  // Started before the company list has arrived: it waits for it.
  const QList<Company> rows{incoming("alfa trade"), incoming("Beta", "810000002"), incoming("Gama", "", "", "Pejë")};
  const std::optional<CompanyImportResult> first = waitFor(controller().importCompanies(rows));
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, (CompanyImportResult{.created = 2, .skipped = 1}));
  drainEvents();
  EXPECT_EQ(listed().size(), 3);
  const std::optional<CompanyImportResult> second = waitFor(controller().importCompanies(rows));
  ASSERT_TRUE(second);
  EXPECT_EQ(*second, (CompanyImportResult{.skipped = 3}));
  drainEvents();
  EXPECT_EQ(listed().size(), 3);
  // The import creates a bank and a cash account for each new company. c1 was written straight to
  // the repository, so it has none, and a match must not give it any.
  for (const Company& each : listed()) EXPECT_EQ(accountsOf(each.id).size(), each.id == "c1" ? 0 : 2) << each.name.toStdString();
}

// Without the list there is nothing to match rows against, and importing blindly could create
// duplicates. The container is built by hand here because the company stream has to fail, not hold
// a fixed list.
TEST_F(CompaniesControllerTest, AnImportWithoutTheCompanyListWritesNothing) {
  container = std::make_unique<ProviderContainer>(std::vector<Override>{
      currentUserProvider.overrideWithValue(officeUser()),
      backendProvider.overrideWithValue(Backend::local),
      sharedPreferencesProvider.overrideWithValue(preferences.store()),
      demoDayProvider.overrideWithValue(std::nullopt),
      companiesStreamProvider.overrideWith([](Ref&) {
        return Stream<QList<Company>>::error(std::make_exception_ptr(std::runtime_error("offline")));
      }),
  });
  watching = container->listen(companiesControllerProvider, {});
  EXPECT_EQ(waitFor(controller().importCompanies({incoming("Alfa", "810000001")})), std::nullopt);
  ASSERT_TRUE(controller().state().hasError());
  // The controller keeps the error in its state, and rethrowing it is how its type is checked:
  // callers see CompaniesUnavailable in place of the original runtime_error.
  EXPECT_THROW(std::rethrow_exception(controller().state().error()), CompaniesUnavailable);
  QList<Company> stored;
  // Reads the repository directly, because the overridden company stream can only report its
  // error.
  Subscription reading = container->read(companiesRepositoryProvider)->watch(kFirm).listen(
      [&stored](const QList<Company>& companies) { stored = companies; });
  drainEvents();
  EXPECT_TRUE(stored.isEmpty());
}

// The stored Alfa has a VAT number that its row lacks, and the stored Beta has a NUI that differs
// from its row. Together they show that a row may fill in or replace a value but that a missing
// value erases nothing.
TEST_F(CompaniesControllerTest, ImportCompletesMatchedCompaniesWithoutLosingTheirNumbers) {
  Company shortVat = company("c1", "Alfa", "810000001");
  shortVat.vatNumber = QStringLiteral("12345");
  shortVat.isVatRegistered = true;
  Company partial = company("c2", "Beta", "8100");
  start({shortVat, partial});
  settle();
  const std::optional<CompanyImportResult> result = waitFor(controller().importCompanies({
      incoming("Alfa", "810000001"),             // no VAT number: the stored one stays
      incoming("Beta", "810000002", "", "Prizren"),  // NUI differs in text: matched by name, completed
      incoming("Gama", "810000003"),             // new
      incoming("Gama", "810000003", "330000003"),  // the same new company: completed
      incoming("Delta", " 810000001"),           // different spacing does not match by NUI
  }));
  ASSERT_TRUE(result);
  // Alfa brings nothing new and is skipped. Beta gains a NUI and a city, and the second Gama row
  // gains a VAT number, which makes two updates. The first Gama row and Delta are created. That
  // covers all five rows and leaves four companies.
  EXPECT_EQ(*result, (CompanyImportResult{.created = 2, .skipped = 1, .updated = 2}));
  drainEvents();
  QHash<QString, Company> byName;
  for (const Company& each : listed()) byName.insert(each.name, each);
  EXPECT_EQ(byName["Alfa"].vatNumber, "12345");
  // The row for Alfa says it is not VAT registered, since it has no number; the stored flag must
  // survive that too.
  EXPECT_TRUE(byName["Alfa"].isVatRegistered);
  EXPECT_EQ(byName["Beta"].nui, "810000002");
  EXPECT_EQ(byName["Beta"].city, "Prizren");
  EXPECT_EQ(byName["Gama"].vatNumber, "330000003");
  EXPECT_EQ(listed().size(), 4);
  EXPECT_EQ(container->read(selectedCompanyIdProvider), "c1") << "an import does not change the selection";
}

// A listed company is not enough: it must be recorded as the office and belong to the firm.
// Otherwise one is created, except while applying, when the result is none.
TEST_F(CompaniesControllerTest, TheOfficeCompanyIsOneTheFirmMadeAsItsOwn) {
  struct Case {
    const char* label;
    QList<Company> companies;
    std::optional<QString> recorded;
    bool applying;
    const char* office;  // "" for a newly created one, nullptr for none
  };
  const Company own = company("own", "Zyra");
  const Company client = company("client", "Klienti i parë");
  const Company foreign = company("foreign", "Klient i ftuar", "", QStringLiteral("firm-2"));
  for (const Case& c : {
           Case{"the first client alone", {client}, std::nullopt, false, ""},
           Case{"the first client alone, applying", {client}, std::nullopt, true, nullptr},
           Case{"the own company recorded beside a client", {client, own}, QStringLiteral("own"), true, "own"},
           Case{"only a foreign company", {foreign}, std::nullopt, false, ""},
           Case{"a foreign company recorded", {foreign}, QStringLiteral("foreign"), false, ""},
       }) {
    SCOPED_TRACE(c.label);
    // No company is written to the repository; the cases exist in the overridden list alone, which
    // is where the lookup has to find them.
    start({}, officeUser(), c.companies, c.applying);
    if (c.recorded) waitFor(container->read(firmSettingsRepositoryProvider)->setOfficeCompany(kFirm, *c.recorded));
    const std::optional<Company> office = waitFor(ensureOfficeCompany(*container));
    drainEvents();
    if (!c.office) {
      EXPECT_FALSE(office.has_value());
      // Declining to create a company must also leave the recorded office id as it was.
      EXPECT_EQ(waitFor(container->readFuture(officeCompanyIdProvider)), c.recorded);
      continue;
    }
    ASSERT_TRUE(office);
    if (*c.office) {
      EXPECT_EQ(office->id, c.office);
    } else {
      // Neither a client nor another firm's company may be taken over as the office. The new one
      // belongs to the user's firm and takes its email from the user.
      EXPECT_FALSE(office->id == "foreign" || office->id == "client");
      EXPECT_EQ(office->firmId, kFirm);
      EXPECT_EQ(office->email, "a@x.test");
    }
    // The office that was returned is also the recorded one. For the foreign company this means
    // the old record is replaced by the new id.
    EXPECT_EQ(waitFor(container->readFuture(officeCompanyIdProvider)), office->id);
  }
}

}  // namespace
}  // namespace vt
