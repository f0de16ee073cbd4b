/*
 * Three signed-in members share one server here: two of the same firm and one of another. Both
 * watchers record every list they are sent, so the test can check what arrived at the colleague
 * and also what never arrived at the stranger. Writes go through the repositories, and refusals
 * are expected as exceptions from the awaited call.
 */
#include <gtest/gtest.h>

#include "features/reports/data/supabase_statement_forms_repository.h"
#include "hosted_accounts.h"
#include "platform/async/wait_for.h"
#include "platform/data/rest_error.h"
#include "platform/utils/id.h"
#include "support/fake_hosted_data.h"

namespace vt::test {
namespace {

// Only the newest recorded list counts, and id and name must match in the same form; an older list
// that held the form does not.
bool holds(const StreamRecorder<QList<StatementForm>>& lists, const QString& id, const QString& name) {
  if (lists.values.empty()) return false;
  for (const StatementForm& form : lists.values.back())
    if (form.id == id && form.name == name) return true;
  return false;
}

// A form saved by one member of a firm reaches a colleague's open list
// live; another firm neither receives it nor writes under the firm's name.
TEST(StatementFormsLive, AColleagueSeesTheFormAndAnotherFirmNever) {
  const SharedAccounts& shared = accounts();
  SupabaseStatementFormsRepository mine(signedIn(shared.ownerA));
  SupabaseStatementFormsRepository colleague(signedIn(shared.colleagueA));
  SupabaseStatementFormsRepository stranger(signedIn(shared.ownerB));
  StreamRecorder<QList<StatementForm>> colleagueLists;
  StreamRecorder<QList<StatementForm>> strangerLists;
  const Subscription s1 = colleagueLists.listenTo(colleague.watch());
  const Subscription s2 = strangerLists.listenTo(stranger.watch());
  // Both first lists must be in before anything is written, so that what follows is a live change
  // and not the initial load.
  ASSERT_TRUE(runEventsUntil([&] { return !colleagueLists.values.empty() && !strangerLists.values.empty(); }));

  StatementForm form{.id = newId(),
                     .base = "bs",
                     .name = "Bilanci (e imja)",
                     .rows = {{.type = FormRowType::line, .caption = "Paraja", .source = "bsCash", .factor = 0.5},
                              {.type = FormRowType::subtotal, .sumOf = {0}}}};
  int version = 0;
  EXPECT_TRUE(writeUntilHeard(
      [&] {
        // Each attempt writes a new name under the same id, "Bilanci 1", then "Bilanci 2", so the
        // list must show the latest write to satisfy the check.
        form.name = QStringLiteral("Bilanci %1").arg(++version);
        return mine.save(q(shared.ownerA.firmId), form);
      },
      [&] { return holds(colleagueLists, form.id, form.name); }));
  EXPECT_EQ(colleagueLists.values.back().first(), form);

  // Under another firm's name, or over the firm's form: refused.
  EXPECT_THROW(waitFor(stranger.save(q(shared.ownerA.firmId), {.id = newId(), .name = "x"})), RestError);
  EXPECT_THROW(waitFor(stranger.save(q(shared.ownerB.firmId), {.id = form.id, .name = "taken"})), RestError);
  // No exception is expected from this removal; that it had no effect is shown further down, where
  // the colleague still holds the form.
  waitFor(stranger.remove(form.id));
  // The condition is never true, so this runs events for the whole of liveListQuiet and gives a
  // stray update time to arrive before the stranger's lists are searched.
  runEventsUntil([] { return false; }, liveListQuiet);
  for (const QList<StatementForm>& list : strangerLists.values)
    for (const StatementForm& seen : list) EXPECT_NE(seen.id, form.id);
  EXPECT_TRUE(holds(colleagueLists, form.id, form.name));

  waitFor(mine.remove(form.id));
  EXPECT_TRUE(runEventsUntil([&] { return !holds(colleagueLists, form.id, form.name); }));
}

}  // namespace
}  // namespace vt::test
