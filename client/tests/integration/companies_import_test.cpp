#include <gtest/gtest.h>

#include <algorithm>

#include "db/connection.h"
#include "features/auth/domain/current_user.h"
#include "features/bank/data/bank_codecs.h"
#include "features/companies/data/companies_controller.h"
#include "features/companies/data/companies_repository.h"
#include "features/settings/data/firm_settings_repository.h"
#include "hosted_accounts.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/data/supabase_entity_repository.h"
#include "platform/state/state.h"

namespace vt::test {
namespace {

AppUser userOf(const Member& member) {
  return {.id = q(member.userId), .email = q(member.email), .teamId = q(member.firmId)};
}

std::unique_ptr<ProviderContainer> hostedContainer(const Member& member) {
  return std::make_unique<ProviderContainer>(std::vector<Override>{
      backendProvider.overrideWithValue(Backend::supabase),
      supabaseClientProvider.overrideWithValue(signedIn(member)),
      currentUserProvider.overrideWithValue(std::optional<AppUser>(userOf(member))),
  });
}

Company row(const char* name, const char* nui, const char* vat = "") {
  return {.name = QString::fromUtf8(name),
          .nui = QString::fromUtf8(nui),
          .vatNumber = QString::fromUtf8(vat),
          .isVatRegistered = *vat != 0};
}

TEST(CompaniesImport, ImportingAListTwiceLeavesNoDuplicate) {
  const Member member = TestBackend::get().newMember(1);
  auto container = hostedContainer(member);
  const Subscription listening = container->listen(companiesControllerProvider, {});
  CompaniesController& controller = container->notifier(companiesControllerProvider);
  const QList<Company> rows{row("Drita Tregti", "811000001", "331000001"), row("Vera Sh.p.k.", ""),
                            row("Drita Tregti", "811000001")};

  // The first run starts before the company list has been read.
  const std::optional<CompanyImportResult> first = waitFor(controller.importCompanies(rows));
  ASSERT_TRUE(first) << controller.state().errorText().toStdString();
  EXPECT_EQ(*first, (CompanyImportResult{.created = 2, .skipped = 1}));
  ASSERT_TRUE(runEventsUntil([&] {
    const auto listed = container->read(companiesStreamProvider);
    return listed.valueOrNull() && listed.valueOrNull()->size() == 3;
  }));
  const std::optional<CompanyImportResult> second = waitFor(controller.importCompanies(rows));
  ASSERT_TRUE(second);
  EXPECT_EQ(*second, (CompanyImportResult{.skipped = 3}));

  vts::db::Connection database(TestBackend::get().conninfo());
  auto companies = database.exec("select count(*), count(distinct lower(name)) from public.companies where firm_id = $1",
                                 {member.firmId});
  EXPECT_EQ(companies.number(0, 0), 3);
  EXPECT_EQ(companies.number(0, 1), 3);
  auto accounts = database.exec(
      "select count(*) from public.bank_accounts a join public.companies c on c.id = a.company_id "
      "where c.firm_id = $1",
      {member.firmId});
  EXPECT_EQ(accounts.number(0, 0), 4) << "a bank account and a till for each new company";
}

TEST(CompaniesImport, AClientReachedThroughAnInvitationNeverBecomesTheOfficeCompany) {
  const Member office = TestBackend::get().newMember(1);
  const Member other = TestBackend::get().newMember(1);
  vts::db::Connection database(TestBackend::get().conninfo());
  database.exec(
      "insert into public.company_accountants (company_id, email, status, user_id, accepted_at) "
      "values ($1, $2, 'accepted', $3, now())",
      {other.companies[0], office.email, office.userId});
  auto container = hostedContainer(office);
  EXPECT_ANY_THROW(waitFor(container->read(firmSettingsRepositoryProvider)
                               ->setOfficeCompany(q(office.firmId), q(other.companies[0]))))
      << "the server refuses another firm's company";
  // Recorded behind the program's back: still not taken.
  database.exec("update public.firms set office_company_id = $2 where id = $1", {office.firmId, other.companies[0]});

  ASSERT_TRUE(runEventsUntil([&] {
    const auto listed = container->read(companiesStreamProvider);
    return listed.valueOrNull() && listed.valueOrNull()->size() == 2;
  })) << "the invited client is listed beside the firm's own company";
  const std::optional<Company> chosen = waitFor(ensureOfficeCompany(*container));
  EXPECT_FALSE(chosen) << "the firm's only company of its own is not taken for being the only one";
}

// An office applies for its first client, then for its own business; staff
// approve both. Only the second is the office's own.
TEST(CompaniesImport, AnOfficesOwnCompanyComesWithItsApplicationNeverWithAClients) {
  auto& backend = TestBackend::get();
  const Member office = backend.newMember(0);
  const Member staff = backend.newMember(0);
  backend.admin({"make-staff", staff.email});
  vts::db::Connection database(backend.conninfo());
  const auto applyAndApprove = [&](const char* name, const char* kind) {
    auto container = hostedContainer(office);
    const Subscription holding = container->listen(companiesControllerProvider, {});
    EXPECT_TRUE(waitFor(container->notifier(companiesControllerProvider)
                            .apply(Company{.name = QString::fromUtf8(name)}, QString::fromUtf8(kind))));
    auto filed = database.exec("select id from public.company_applications where firm_id = $1 and kind = $2",
                               {office.firmId, kind});
    EXPECT_EQ(filed.rows(), 1);
    auto approved = backend.api(staff).rpc("company_application_review",
                                           vts::Json{{"p_id", filed.text(0, 0)}, {"p_approve", true}, {"p_note", ""}});
    EXPECT_EQ(approved.status, 200) << approved.body;
    return q(approved.json().get<std::string>());
  };
  const auto officeOf = [&](int companies) {
    auto container = hostedContainer(office);
    EXPECT_TRUE(runEventsUntil([&] {
      const auto listed = container->read(companiesStreamProvider);
      return listed.valueOrNull() && listed.valueOrNull()->size() == companies;
    }));
    return waitFor(ensureOfficeCompany(*container));
  };
  const auto recorded = [&] {
    return database.exec("select coalesce(office_company_id, '') from public.firms where id = $1", {office.firmId})
        .text(0, 0);
  };

  applyAndApprove("Klienti i parë", "client");
  EXPECT_FALSE(officeOf(1)) << "the first client is no office's own";
  EXPECT_EQ(recorded(), "");

  const QString own = applyAndApprove("Zyra Ime", "own");
  EXPECT_EQ(q(recorded()), own);
  const std::optional<Company> found = officeOf(2);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->id, own);
}

}  // namespace
}  // namespace vt::test
