/*
 * Follows how the company list, the selected company and the owner's company are derived from the
 * signed-in user and the stored preference. The fixture seeds a local repository and can store a
 * company id before the container exists, as if left by an earlier run. Until events are drained
 * the list is still loading and nothing is selected, so most tests settle before they read. The
 * selection and the stored id are compared separately, because falling back to another company
 * must not overwrite the user's choice.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <optional>

#include "features/auth/domain/current_user.h"
#include "features/companies/data/acting_as_company.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "support/temporary_preferences.h"

namespace vt {
namespace {

const QString kFirm = QStringLiteral("firm-1");

AppUser officeUser() { return {.id = QStringLiteral("u1"), .teamId = kFirm}; }

Company company(const char* id, const char* name, const QString& firmId = kFirm) {
  return {.id = QString::fromUtf8(id), .firmId = firmId, .name = QString::fromUtf8(name)};
}

QStringList namesOf(const QList<Company>& companies) {
  QStringList names;
  for (const Company& each : companies) names << each.name;
  return names;
}

// A container on the local backend with a preferences file of its own; each
// start begins afresh.
class CompaniesTest : public ::testing::Test {
 protected:
  // Rebuilds everything, so that a loop can call it once per case without a selection or
  // preference leaking from the case before.
  void start(std::optional<AppUser> user, const QList<Company>& companies,
             std::optional<QString> storedCompanyId = std::nullopt) {
    // The old container was given the old preferences store, so it has to go before those
    // preferences are replaced below.
    container.reset();
    preferences = std::make_unique<test::TemporaryPreferences>();
    // Written before the container is built, so the selection finds it on its very first read.
    if (storedCompanyId) waitFor(preferences->store()->setString(QStringLiteral("company_id"), *storedCompanyId));
    container = std::make_unique<ProviderContainer>(std::vector<Override>{
        currentUserProvider.overrideWithValue(user),
        backendProvider.overrideWithValue(Backend::local),
        sharedPreferencesProvider.overrideWithValue(preferences->store()),
    });
    auto repository = container->read(companiesRepositoryProvider);
    for (const Company& each : companies) waitFor(repository->upsert(each));
  }

  // Lets the companies list arrive.
  void settle() {
    container->read(companiesStreamProvider);
    drainEvents();
  }

  QStringList listed() { return namesOf(container->read(companiesStreamProvider).requireValue()); }
  std::optional<QString> selectedId() { return container->read(selectedCompanyIdProvider); }
  std::optional<QString> storedId() { return preferences->store()->getString(QStringLiteral("company_id")); }

  // Declared before the container so that it is destroyed after it; the container still refers to
  // its store.
  std::unique_ptr<test::TemporaryPreferences> preferences;
  std::unique_ptr<ProviderContainer> container;
};

// Both a company and a stored choice exist, which shows that the missing user alone keeps the list
// and the selection empty.
TEST_F(CompaniesTest, WithoutAUserNothingIsListedOrSelected) {
  start(std::nullopt, {company("c1", "Alfa")}, QStringLiteral("c1"));
  settle();
  EXPECT_TRUE(listed().isEmpty());
  EXPECT_EQ(selectedId(), std::nullopt);
  EXPECT_EQ(container->read(selectedCompanyProvider), std::nullopt);
}

// Ordering by character code puts capitals before small letters, so "beta" comes after "Gama"
// rather than beside "Beta". The first in this order, not the first written, becomes the
// selection. Companies of firm-2 are left out for both users.
TEST_F(CompaniesTest, ListsTheFirmsCompaniesByCharacterCodeAndSelectsTheFirst) {
  struct Case {
    AppUser user;
    QStringList expected;
  };
  const QList<Company> companies{company("c1", "Gama"),
                                 company("c2", "beta"),
                                 company("c3", "Alfa"),
                                 company("c4", "Beta"),
                                 company("c9", "Other", QStringLiteral("firm-2")),
                                 company("c8", "Own", QStringLiteral("u2"))};
  // A user without a firm works on his own companies.
  for (const Case& c :
       {Case{officeUser(), {"Alfa", "Beta", "Gama", "beta"}}, Case{{.id = QStringLiteral("u2")}, {"Own"}}}) {
    start(c.user, companies);
    settle();
    EXPECT_EQ(listed(), c.expected) << c.user.id.toStdString();
    ASSERT_TRUE(container->read(selectedCompanyProvider));
    EXPECT_EQ(container->read(selectedCompanyProvider)->name, c.expected.first());
    EXPECT_EQ(storedId(), std::nullopt) << "the fallback is not stored";
  }
}

// Alfa is written last but sorts first, so c1 is the fallback both for a stored id that is not
// listed and for none at all. In the first of these the preference still reads "gone" afterwards.
TEST_F(CompaniesTest, AStoredChoiceIsSelectedOnlyWhileItIsListed) {
  struct Case {
    std::optional<QString> stored;
    const char* selected;
  };
  for (const Case& c :
       {Case{QStringLiteral("c2"), "c2"}, Case{QStringLiteral("gone"), "c1"}, Case{std::nullopt, "c1"}}) {
    start(officeUser(), {company("c2", "Beta"), company("c3", "Gama"), company("c1", "Alfa")}, c.stored);
    // Checked before settling: even a valid stored id selects nothing until the list confirms it.
    EXPECT_EQ(selectedId(), std::nullopt) << "nothing is listed while loading";
    settle();
    EXPECT_EQ(selectedId(), QString::fromUtf8(c.selected));
    EXPECT_EQ(container->read(selectedCompanyProvider)->id, QString::fromUtf8(c.selected));
    EXPECT_EQ(storedId(), c.stored) << "only select stores";
  }
}

TEST_F(CompaniesTest, SelectStoresTheChoiceAndDeletingItFallsBackToTheFirst) {
  start(officeUser(), {company("c1", "Alfa"), company("c2", "Beta"), company("c3", "Gama")});
  settle();
  // The future is kept and not awaited at once, so the next check sees the selection while the
  // write may still be pending.
  auto selecting = container->notifier(selectedCompanyIdProvider).select(QStringLiteral("c3"));
  EXPECT_EQ(selectedId(), QStringLiteral("c3")) << "selected before the choice is stored";
  waitFor(selecting);
  // Opens the preferences again, which shows that the choice reached storage and not just the
  // store held in memory.
  EXPECT_EQ(PreferencesService(preferences->reopen()).readCompanyId(), QStringLiteral("c3"));
  EXPECT_EQ(container->read(selectedCompanyProvider)->name, "Gama");

  // Removes the company through the repository and not the controller, so nothing updates the
  // preference. The selection falls back to c1 while c3 stays stored.
  waitFor(container->read(companiesRepositoryProvider)->remove(QStringLiteral("c3")));
  settle();
  EXPECT_EQ(listed(), (QStringList{"Alfa", "Beta"}));
  EXPECT_EQ(selectedId(), QStringLiteral("c1"));
  EXPECT_EQ(storedId(), QStringLiteral("c3"));
}

// The role alone does not decide: an owner with a company keeps "mine" even after entering a
// client, while an owner without one follows the entered client just as an office user does.
TEST_F(CompaniesTest, AnOwnerAlwaysSeesHisOwnCompanyWhileAnOfficeUserFollowsActingAs) {
  struct Case {
    AppUser user;
    std::optional<QString> idle;    // before entering a client
    std::optional<QString> acting;  // after entering "client"
  };
  const AppUser owner{.id = QStringLiteral("o1"), .role = QStringLiteral("owner"), .companyId = QStringLiteral("mine")};
  const AppUser ownerWithoutCompany{.id = QStringLiteral("o2"), .role = QStringLiteral("owner")};
  for (const Case& c : {Case{owner, QStringLiteral("mine"), QStringLiteral("mine")},
                        Case{officeUser(), std::nullopt, QStringLiteral("client")},
                        Case{ownerWithoutCompany, std::nullopt, QStringLiteral("client")}}) {
    // No companies are written, so neither "mine" nor "client" is listed. The owner's company id
    // is taken from the user or the entered client without a check against the list.
    start(c.user, {});
    const std::string label = c.user.id.toStdString();
    // Held through entering and leaving, so the reads below follow one watched provider as it
    // changes.
    Subscription watching = container->listen(ownerCompanyIdProvider, {});
    EXPECT_EQ(container->read(ownerCompanyIdProvider), c.idle) << label;
    container->notifier(actingAsCompanyProvider).enter(QStringLiteral("client"));
    EXPECT_EQ(container->read(ownerCompanyIdProvider), c.acting) << label;
    container->notifier(actingAsCompanyProvider).leave();
    EXPECT_EQ(container->read(ownerCompanyIdProvider), c.idle) << label;
  }
}

}  // namespace
}  // namespace vt
