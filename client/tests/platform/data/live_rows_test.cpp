/*
 * Tests of watchRows(), which keeps a list of rows current from announced changes and falls back
 * to a full read where a change cannot be applied. Harness plays the server: it holds the table,
 * answers fetches from it and sends numbered changes over a fake channel whose join the test
 * triggers itself. A test starts listening, joins the channel, alters the table with or without
 * announcing it, moves the time on with pass(), then compares the last delivered list with the
 * table. The count of reads tells whether the list was patched or read again.
 */
#include <gtest/gtest.h>

#include <QHash>
#include <algorithm>

#include "platform/async/wait_for.h"
#include "platform/data/live_rows.h"
#include "support/fake_hosted_data.h"
#include "support/stepped_timer.h"

namespace vt {
namespace {

using namespace std::chrono_literals;

// Equality covers all three fields, so comparing lists also catches a row with the right id but an
// old text.
struct Note {
  QString id;
  QString companyId;
  QString text;
  bool operator==(const Note&) const = default;
};

// Googletest finds this by its name and the argument's namespace, and prints rows as
// id/company/text when a comparison fails.
void PrintTo(const Note& note, std::ostream* out) {
  *out << note.id.toStdString() << "/" << note.companyId.toStdString() << "/" << note.text.toStdString();
}

// toRow() also builds the records that Harness announces, so fromRow() must read back exactly what
// it writes.
class NoteCodec : public EntityCodec<Note> {
 public:
  QString table() const override { return QStringLiteral("notes"); }
  QString id(const Note& note) const override { return note.id; }
  QString companyId(const Note& note) const override { return note.companyId; }
  Json toRow(const Note& note) const override {
    return {{"id", note.id.toStdString()},
            {"company_id", note.companyId.toStdString()},
            {"text", note.text.toStdString()}};
  }
  // at() throws on a missing key and get() on a value that is no string, so a partial record fails
  // instead of giving a row with empty fields. The case with a record the codec cannot read
  // depends on this.
  Note fromRow(const Json& row) const override {
    return {QString::fromStdString(row.at("id").get<std::string>()),
            QString::fromStdString(row.at("company_id").get<std::string>()),
            QString::fromStdString(row.at("text").get<std::string>())};
  }
};

// Delivered lists are expected in id order while rowsOf() gives the newest row first, so expected
// rows pass through here before a comparison. Sorts its own copy.
QList<Note> byId(QList<Note> rows) {
  std::sort(rows.begin(), rows.end(), [](const Note& a, const Note& b) { return a.id < b.id; });
  return rows;
}

// The server's table and the changes it announces, with the company filter
// the server applies.
struct Harness {
  std::shared_ptr<test::FakeHostedData> client = std::make_shared<test::FakeHostedData>();
  std::shared_ptr<const NoteCodec> codec = std::make_shared<NoteCodec>();
  QList<Note> table;
  // Counts the calls of the fetch that listenBeforeJoin() sets up; a test with a fetch of its own
  // has to count for itself.
  int reads = 0;
  // The last number given to a change. A test can raise it by hand to imitate a change that got
  // lost on the way.
  qint64 seq = 0;
  std::chrono::steady_clock::time_point now;
  std::vector<test::SteppedTimer*> timers;
  StreamController<RefreshEvent> refresh{{.broadcast = true}};
  test::StreamRecorder<RowList<Note>> recorder;
  // Declared last and so destroyed first, while the recorder, the table and the timers list that
  // the callbacks reach through the harness still exist.
  Subscription subscription;

  // Without this the channel could join on subscribing, and no test could place a change between
  // listening and the join.
  Harness() { client->joinOnSubscribe = false; }

  // The rows a full read gives: newest first, as no order is asked for.
  QList<Note> rowsOf(const QStringList& companies) const {
    QList<Note> rows;
    for (const auto& note : table)
      if (companies.contains(note.companyId)) rows.prepend(note);
    return rows;
  }

  // The watcher owns the timer and the harness keeps a plain pointer for pass() to call, so a
  // timer must stay alive for as long as pass() is used.
  std::function<std::unique_ptr<WatchTimer>()> steppedTimer() {
    return [this] {
      auto made = std::make_unique<test::SteppedTimer>(now);
      timers.push_back(made.get());
      return made;
    };
  }

  // Listens to the list; its channel has not joined yet.
  void listenBeforeJoin(const QStringList& companies, bool filterByCompany) {
    // The rows are taken when the fetch runs, not when it is made, so a read sees table edits made
    // up to that moment, announced or not.
    auto fetch = [this, companies] {
      ++reads;
      return Future<QList<Note>>::value(rowsOf(companies));
    };
    subscription = recorder.listenTo(watchRows<Note>(client, codec, fetch,
                                                     {.companyIds = companies,
                                                      .filterByCompany = filterByCompany,
                                                      .refresh = refresh.stream(),
                                                      .timer = steppedTimer()}));
    drainEvents();
  }

  void listen(const QStringList& companies, bool filterByCompany) {
    listenBeforeJoin(companies, filterByCompany);
    joined();
  }

  // Needs a subscription first: at(0) throws while the client has no channel.
  RealtimeChannel& channel() { return *client->channels.at(0); }

  void joined() {
    // Numbers belong to one join, so the first change after a new join is number 1 again.
    seq = 0;
    channel().joined();
    drainEvents();
  }

  // Announces a change as the server sends it to this channel, numbering
  // only what it sends.
  void announce(PostgresChange change) {
    for (const auto& listener : channel().listeners()) {
      // A listener filtered to c-1 skips a change of c-2. A change without a company passes any
      // filter.
      if (listener.filter && change.companyId &&
          *listener.filter != QStringLiteral("company_id=eq.") + *change.companyId)
        continue;
      // The change is this function's own copy, so the first listener served sets the number and
      // later ones get the same. A change that the filter holds back from all listeners uses up no
      // number, or the next one delivered would look like a gap.
      if (!change.seq) change.seq = ++seq;
      channel().deliver(listener.id, change);
    }
  }

  // The table is altered before the change is announced, so a full read that the change sets off
  // already finds the new row.
  void write(const Note& note) {
    auto found = std::find_if(table.begin(), table.end(), [&](const Note& n) { return n.id == note.id; });
    const bool existed = found != table.end();
    if (existed)
      *found = note;
    else
      table.append(note);
    announce({.event = existed ? PostgresChangeEvent::update : PostgresChangeEvent::insert,
              .schema = "public",
              .table = "notes",
              .id = note.id,
              .companyId = note.companyId,
              .record = codec->toRow(note)});
  }

  void erase(const QString& id) {
    auto found = std::find_if(table.begin(), table.end(), [&](const Note& n) { return n.id == id; });
    ASSERT_NE(found, table.end());
    // Copied before the row goes, since erasing it leaves the iterator unusable.
    const QString company = found->companyId;
    table.erase(found);
    announce({.event = PostgresChangeEvent::remove, .schema = "public", .table = "notes", .id = id,
              .companyId = company});
  }

  // An update that moves a row or changes its id: the old row's DELETE first.
  void move(const QString& oldId, const Note& moved) {
    // With the old row gone, write() announces an insert when the id is free. Under a c-1 filter,
    // a move from c-1 to c-2 therefore arrives as a lone delete, and a move the other way as a
    // lone insert.
    erase(oldId);
    write(moved);
  }

  // Goes in steps of 10 ms and handles events after each, so work that a timer starts can finish
  // before the next step. 200 ms makes 20 steps; 25 ms would be rounded up to 30.
  void pass(std::chrono::milliseconds time) {
    for (auto step = 0ms; step < time; step += 10ms) {
      now += 10ms;
      for (auto* timer : timers) timer->check();
      drainEvents();
    }
  }

  // Gives an empty list both when nothing was delivered and when the last delivery had no rows;
  // the count of recorder.values tells them apart.
  QList<Note> latest() const { return recorder.values.empty() ? QList<Note>() : recorder.values.back().toList(); }
};

TEST(LiveRows, AppliedChangesGiveTheListAFullReadGives) {
  struct Case {
    const char* name;
    QStringList companies;
    bool filterByCompany;
    std::function<void(Harness&)> changes;
  };
  // With the filter on, the server side drops other companies' rows. The "many" cases listen
  // unfiltered, so the list itself has to leave out rows of c-2.
  const std::vector<Case> cases{
      {"insert", {"c-1"}, true, [](Harness& t) { t.write({"n-2", "c-1", "new"}); }},
      {"insert first and last", {"c-1"}, true,
       [](Harness& t) {
         t.write({"n-0", "c-1", "first"});
         t.write({"n-9", "c-1", "last"});
       }},
      {"update", {"c-1"}, true, [](Harness& t) { t.write({"n-3", "c-1", "changed"}); }},
      {"delete", {"c-1"}, true, [](Harness& t) { t.erase("n-1"); }},
      {"insert, update and delete of one row", {"c-1"}, true,
       [](Harness& t) {
         t.write({"n-2", "c-1", "new"});
         t.write({"n-2", "c-1", "newer"});
         t.erase("n-2");
       }},
      {"moved away", {"c-1"}, true, [](Harness& t) { t.move("n-1", {"n-1", "c-2", "a"}); }},
      {"moved in", {"c-1"}, true, [](Harness& t) { t.move("n-5", {"n-5", "c-1", "e"}); }},
      {"id changed", {"c-1"}, true, [](Harness& t) { t.move("n-1", {"n-4", "c-1", "a"}); }},
      {"many: moved to a company not listed", {"c-1", "c-3"}, false,
       [](Harness& t) { t.move("n-3", {"n-3", "c-2", "c"}); }},
      {"many: moved between listed companies", {"c-1", "c-3"}, false,
       [](Harness& t) { t.move("n-6", {"n-6", "c-1", "f"}); }},
      {"many: another company's rows", {"c-1", "c-3"}, false,
       [](Harness& t) {
         t.write({"n-7", "c-2", "not listed"});
         t.write({"n-5", "c-2", "not listed either"});
         t.erase("n-5");
       }},
  };
  for (const auto& [name, companies, filterByCompany, changes] : cases) {
    SCOPED_TRACE(name);
    Harness t;
    t.table = {{"n-1", "c-1", "a"}, {"n-3", "c-1", "c"}, {"n-5", "c-2", "e"}, {"n-6", "c-3", "f"}};
    t.listen(companies, filterByCompany);
    ASSERT_EQ(t.recorder.values.size(), 1u);
    EXPECT_EQ(t.latest(), byId(t.rowsOf(companies)));

    changes(t);
    t.pass(200ms);
    // Still the first read, so the new list can come only from the announced records.
    EXPECT_EQ(t.reads, 1);
    // Holds too where the rows end as they began, as when n-2 is inserted, updated and deleted.
    ASSERT_EQ(t.recorder.values.size(), 2u) << "one delivery for the burst";
    EXPECT_EQ(t.latest(), byId(t.rowsOf(companies)));

    // Nothing changed since, yet the read delivers again: values[1] is the patched list and the
    // last value the one read in full.
    t.refresh.add({});
    t.pass(200ms);
    EXPECT_EQ(t.reads, 2);
    EXPECT_EQ(t.recorder.values.size(), 3u);
    EXPECT_EQ(t.latest(), t.recorder.values[1].toList()) << "a full read gives the same list";
    EXPECT_TRUE(t.recorder.errors.empty());
  }
}

TEST(LiveRows, AChangeItCannotApplyIsReadInFullOnce) {
  struct Case {
    const char* name;
    std::function<void(Harness&)> change;
  };
  // Edits the table directly and announces a change that lacks something, as write() would send a
  // complete record. Only a full read can then find the new text.
  auto changed = [](Harness& t, PostgresChange change) {
    t.table[0].text = "changed";
    change.table = "notes";
    change.id = "n-1";
    change.companyId = "c-1";
    t.announce(change);
  };
  const std::vector<Case> cases{
      {"record omitted",
       [&](Harness& t) { changed(t, {.event = PostgresChangeEvent::update, .recordOmitted = true}); }},
      {"no record", [&](Harness& t) { changed(t, {.event = PostgresChangeEvent::update}); }},
      {"a record the codec cannot read",
       [&](Harness& t) { changed(t, {.event = PostgresChangeEvent::update, .record = Json{{"id", "n-1"}}}); }},
      {"an unknown kind of change",
       [&](Harness& t) {
         changed(t, {.event = PostgresChangeEvent::all, .record = t.codec->toRow({"n-1", "c-1", "changed"})});
       }},
      {"a gap in the numbering",
       [&](Harness& t) {
         // n-2 enters the table unannounced and its number 1 is skipped, so the change of n-1
         // arrives as number 2.
         t.table.append({"n-2", "c-1", "missed"});
         ++t.seq;
         t.write({"n-1", "c-1", "changed"});
       }}};
  for (const auto& [name, change] : cases) {
    SCOPED_TRACE(name);
    Harness t;
    t.table = {{"n-1", "c-1", "a"}, {"n-3", "c-1", "c"}};
    t.listen({"c-1"}, true);
    change(t);
    // A change that can be applied, right behind the one that cannot: both must be covered by the
    // same single read.
    t.write({"n-3", "c-1", "also changed"});
    t.pass(2s);
    EXPECT_EQ(t.reads, 2);
    EXPECT_EQ(t.latest(), byId(t.rowsOf({"c-1"})));

    t.write({"n-4", "c-1", "after"});  // numbered on from the read's changes
    t.pass(200ms);
    EXPECT_EQ(t.reads, 2);
    EXPECT_EQ(t.latest(), byId(t.rowsOf({"c-1"})));
  }
}

TEST(LiveRows, AJoinAfterAReconnectReadsInFullAndNumbersStartAgain) {
  Harness t;
  t.table = {{"n-1", "c-1", "a"}};
  t.listen({"c-1"}, true);
  t.write({"n-2", "c-1", "b"});
  t.pass(200ms);
  ASSERT_EQ(t.reads, 1);

  // Made while the connection was down: never announced.
  t.table[0].text = "changed offline";
  // After these edits the table holds n-1 with its new text and n-3; the removed row at index 1 is
  // n-2.
  t.table.append({"n-3", "c-1", "added offline"});
  t.table.removeAt(1);
  t.joined();
  t.pass(200ms);
  EXPECT_EQ(t.reads, 2);
  EXPECT_EQ(t.latest(), byId(t.rowsOf({"c-1"})));

  // Goes out as number 1, which the list heard before the reconnect as well; it must be applied,
  // not taken for a repeat or a gap.
  t.write({"n-4", "c-1", "after"});
  t.pass(200ms);
  EXPECT_EQ(t.reads, 2);
  EXPECT_EQ(t.latest(), byId(t.rowsOf({"c-1"})));
}

TEST(LiveRows, ChangesHeardDuringAReadApplyOnTopOfItsRows) {
  Harness t;
  t.table = {{"n-1", "c-1", "a"}};
  // The fetch stays open until the test completes it, which lets changes arrive while the read is
  // running.
  std::vector<Completer<QList<Note>>> running;
  t.subscription = t.recorder.listenTo(watchRows<Note>(t.client, t.codec, [&] {
    running.emplace_back();
    return running.back().future();
  }, {.companyIds = {"c-1"}, .filterByCompany = true, .timer = t.steppedTimer()}));
  t.joined();
  const QList<Note> before = t.rowsOf({"c-1"});
  t.write({"n-1", "c-1", "changed"});
  t.write({"n-2", "c-1", "added"});
  t.pass(2s);
  // The changes must wait for the running read and not start a second one.
  ASSERT_EQ(running.size(), 1u);
  running[0].complete(before);  // read before the changes
  drainEvents();
  EXPECT_EQ(t.latest(), byId(t.rowsOf({"c-1"})));
  t.pass(2s);
  EXPECT_EQ(running.size(), 1u);
}

TEST(LiveRows, TheFirstReadWaitsForTheJoinSoThatNoChangeFallsBetween) {
  Harness t;
  t.table = {{"n-1", "c-1", "a"}};
  t.listenBeforeJoin({"c-1"}, true);
  EXPECT_EQ(t.reads, 0);
  // Committed before the server heard the subscription: no change announces it.
  t.table.append({"n-2", "c-1", "unannounced"});
  t.joined();
  EXPECT_EQ(t.reads, 1);
  EXPECT_EQ(t.latest(), byId(t.rowsOf({"c-1"})));
  t.pass(2s);
  EXPECT_EQ(t.reads, 1);
}

TEST(LiveRows, AJoinThatIsLateGetsAReadBeforeItAndOneAfterIt) {
  Harness t;
  t.table = {{"n-1", "c-1", "a"}};
  t.listenBeforeJoin({"c-1"}, true);
  // No join comes within this time, so the list reads without it rather than leave its listener
  // with nothing.
  t.pass(firstJoinWait);
  EXPECT_EQ(t.reads, 1);
  EXPECT_EQ(t.latest(), byId(t.rowsOf({"c-1"})));

  t.table.append({"n-2", "c-1", "between the read and the join"});
  t.joined();
  t.pass(200ms);
  // The read made before the join cannot vouch for what was written up to it, as n-2 shows, so the
  // join brings another.
  EXPECT_EQ(t.reads, 2);
  EXPECT_EQ(t.latest(), byId(t.rowsOf({"c-1"})));
}

TEST(LiveRows, AfterAFailedReadTheNextChangeReadsInFull) {
  Harness t;
  t.table = {{"n-1", "c-1", "a"}};
  bool fail = true;
  t.subscription = t.recorder.listenTo(watchRows<Note>(t.client, t.codec, [&]() -> Future<QList<Note>> {
    ++t.reads;
    // Throws on the first call only; the exchange clears the flag for the next read.
    if (std::exchange(fail, false)) throw std::runtime_error("offline");
    return Future<QList<Note>>::value(t.rowsOf({"c-1"}));
  }, {.companyIds = {"c-1"}, .filterByCompany = true, .timer = t.steppedTimer()}));
  drainEvents();
  t.joined();
  EXPECT_EQ(t.recorder.errors, std::vector<QString>{"offline"});
  // The change carries a complete record, but no read has succeeded yet, so there are no rows to
  // apply it to.
  t.write({"n-2", "c-1", "b"});
  t.pass(200ms);
  EXPECT_EQ(t.reads, 2);
  EXPECT_EQ(t.latest(), byId(t.rowsOf({"c-1"})));
}

}  // namespace
}  // namespace vt
