#include "features/reports/data/statement_forms_repository.h"

#include <gtest/gtest.h>

#include "features/auth/domain/current_user.h"
#include "features/reports/data/local_statement_forms_repository.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/state/state.h"

namespace vt {
namespace {

QStringList namesOf(const QList<StatementForm>& forms) {
  QStringList names;
  for (const StatementForm& form : forms) names.append(form.name);
  return names;
}

TEST(StatementFormsRepository, TheLocalStoreStartsEmptyAndKeepsAFormSavedAgainInItsPlace) {
  LocalStatementFormsRepository store;
  QList<QList<StatementForm>> lists;
  Subscription listening = store.watch().listen([&](const QList<StatementForm>& forms) { lists.append(forms); });
  drainEvents();
  ASSERT_EQ(lists.size(), 1);
  EXPECT_TRUE(lists.last().isEmpty());

  waitFor(store.save("f1", {.id = "a", .name = "A"}));
  waitFor(store.save("f1", {.id = "b", .name = "B"}));
  waitFor(store.save("f1", {.id = "a", .name = "A2"}));
  drainEvents();
  EXPECT_EQ(namesOf(lists.last()), (QStringList{"A2", "B"}));
  waitFor(store.remove("a"));
  drainEvents();
  EXPECT_EQ(namesOf(lists.last()), QStringList{"B"});

  // A later listener starts from the latest list.
  QList<StatementForm> late;
  Subscription second = store.watch().listen([&](const QList<StatementForm>& forms) { late = forms; });
  drainEvents();
  EXPECT_EQ(namesOf(late), QStringList{"B"});
}

TEST(StatementFormsRepository, WithoutAFirmTheListIsEmptyAndNoStoreIsRead) {
  struct Case {
    const char* name;
    std::optional<AppUser> user;
    QStringList expected;
  };
  const Case cases[] = {
      {"nobody", std::nullopt, {}},
      {"no firm", AppUser{.id = "u1"}, {}},
      {"a firm", AppUser{.id = "u1", .teamId = QStringLiteral("f1")}, {"A"}},
  };
  class Counting : public LocalStatementFormsRepository {
   public:
    explicit Counting(int& count) : count_(count) {}
    Stream<QList<StatementForm>> watch() override {
      ++count_;
      return LocalStatementFormsRepository::watch();
    }

   private:
    int& count_;
  };
  for (const Case& c : cases) {
    int watched = 0;
    auto counting = std::make_shared<Counting>(watched);
    waitFor(counting->save("f1", {.id = "a", .name = "A"}));
    ProviderContainer container({currentUserProvider.overrideWithValue(c.user),
                                 statementFormsRepositoryProvider.overrideWithValue(
                                     std::shared_ptr<StatementFormsRepository>(counting))});
    auto listening = container.listen(statementFormsProvider, [](const auto*, const auto&) {});
    drainEvents();
    EXPECT_EQ(namesOf(container.read(statementFormsProvider).requireValue()), c.expected) << c.name;
    EXPECT_EQ(watched, c.expected.isEmpty() ? 0 : 1) << c.name;
  }
}

}  // namespace
}  // namespace vt
