/*
 * Checks how InMemoryTable and LocalEntityRepository hand out their rows as streams of whole
 * lists. A test listens through Received, changes the rows, runs drainEvents so that the queued
 * deliveries arrive, and compares the texts of the lists in order. The drain has to come before
 * the checks, because listen itself delivers nothing.
 */
#include "platform/data/local_entity_repository.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <vector>

#include "platform/async/wait_for.h"
#include "platform/data/in_memory_table.h"

namespace vt {
namespace {

// The defaulted equality compares all three fields, which lets whole lists of notes be compared.
struct Note {
  QString id;
  QString companyId;
  QString text;
  bool operator==(const Note&) const = default;
};

// Supplies the table name and the two keys. The row conversions throw, so a repository that tried
// to serialise a note would fail the test.
class NoteCodec : public EntityCodec<Note> {
 public:
  QString table() const override { return QStringLiteral("notes"); }
  QString id(const Note& note) const override { return note.id; }
  QString companyId(const Note& note) const override { return note.companyId; }
  Json toRow(const Note&) const override { throw std::logic_error("the local backend never writes rows"); }
  Note fromRow(const Json&) const override { throw std::logic_error("the local backend never reads rows"); }
};

// Everything one listener received.
struct Received {
  std::vector<QList<Note>> lists;
  bool done = false;
  Subscription subscription;

  // The callbacks capture this, so a Received must stay where it was built. The list and the flag
  // are declared before subscription and therefore exist by the time listen gets the callbacks.
  explicit Received(const Stream<QList<Note>>& stream)
      : subscription(
            stream.listen([this](const QList<Note>& list) { lists.push_back(list); }, {}, [this] { done = true; })) {}

  // The texts of each list, e.g. {"a1,a2", "a1,a2,a3"}.
  QStringList texts() const {
    // An empty list joins to an empty string, just as a single note with an empty text would.
    QStringList all;
    for (const auto& list : lists) {
      QStringList one;
      for (const Note& note : list) one << note.text;
      all << one.join(',');
    }
    return all;
  }
};

Note note(const char* id, const char* companyId, const char* text) {
  return {QString::fromUtf8(id), QString::fromUtf8(companyId), QString::fromUtf8(text)};
}

// The rows of company a lie on both sides of the row of b, so a filtered list shows whether the
// order is kept: a alone gives a1,a2.
const QList<Note> kSeed{note("1", "a", "a1"), note("2", "b", "b1"), note("3", "a", "a2")};

TEST(InMemoryTable, EachListenerStartsWithTheCurrentRowsThenGetsEveryChangeInOrder) {
  QList<Note> seed = kSeed;
  InMemoryTable<Note> table(seed);
  auto stream = table.watch();
  // No row has id 4, so the note is appended; the upsert of id 1 further down matches a row and
  // replaces it at its place.
  table.upsert([](const Note& row) { return row.id == "4"; }, note("4", "a", "a3"));
  Received early(stream);  // listening starts after the change: the change is in its first snapshot
  EXPECT_TRUE(early.lists.empty()) << "nothing arrives inside listen";
  drainEvents();
  ASSERT_EQ(early.texts(), QStringList{"a1,b1,a2,a3"});

  const QList<Note> given = table.rows();
  // Two changes without a drain between them still reach early as two lists, while late, which
  // listens after both, gets just the final one.
  table.remove([](const Note& row) { return row.companyId == "b"; });
  table.upsert([](const Note& row) { return row.id == "1"; }, note("1", "a", "A1"));
  Received late(table.watch());
  drainEvents();
  EXPECT_EQ(early.texts(), (QStringList{"a1,b1,a2,a3", "a1,a2,a3", "A1,a2,a3"}));
  EXPECT_EQ(late.texts(), QStringList{"A1,a2,a3"});
  EXPECT_EQ(given.size(), 4) << "a snapshot never changes";
  EXPECT_EQ(seed, kSeed) << "the caller's rows are not the table's";

  table.dispose();
  drainEvents();
  EXPECT_TRUE(early.done);
  EXPECT_TRUE(late.done);
  // Listening after dispose still gives the last rows, followed by the end of the stream.
  Received afterwards(table.watch());
  drainEvents();
  EXPECT_EQ(afterwards.texts(), QStringList{"A1,a2,a3"});
  EXPECT_TRUE(afterwards.done);
}

TEST(InMemoryTable, ACancelledListenerHearsNothingMore) {
  InMemoryTable<Note> table(kSeed);
  Received listener(table.watch());
  drainEvents();
  listener.subscription.cancel();
  // The predicate matches all rows, so a listener still attached would get a second, empty list,
  // and dispose would then set done.
  table.remove([](const Note&) { return true; });
  table.dispose();
  drainEvents();
  EXPECT_EQ(listener.lists.size(), 1u);
  EXPECT_FALSE(listener.done);
}

class LocalEntityRepositoryTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so edits made in one test don't reach the next.
  LocalEntityRepository<Note> repository{std::make_shared<NoteCodec>(), kSeed};
};

TEST_F(LocalEntityRepositoryTest, UpsertKeepsAStoredEntityInPlaceAndAppendsANewOne) {
  struct Case {
    Note entity;
    const char* companyA;  // what watch("a") shows afterwards
    const char* both;      // what watchMany({"b", "a"}) shows afterwards
  };
  for (const Case& c :
       {Case{note("1", "a", "first"), "first,a2", "first,b1,a2"}, Case{note("3", "a", "last"), "a1,last", "a1,b1,last"},
        Case{note("9", "a", "new"), "a1,a2,new", "a1,b1,a2,new"}}) {
    // Each case starts from the seed rows again; with the fixture's repository the edits of one
    // case would show up in the next.
    LocalEntityRepository<Note> fresh(std::make_shared<NoteCodec>(), kSeed);
    Received companyA(fresh.watch(QStringLiteral("a")));
    // The companies are asked for as b, a, but the expected lists follow the table's order:
    // a1,b1,a2.
    Received both(fresh.watchMany({QStringLiteral("b"), QStringLiteral("a")}));
    drainEvents();
    waitFor(fresh.upsert(c.entity));
    drainEvents();
    const QString label = c.entity.text;
    EXPECT_EQ(companyA.texts(), (QStringList{"a1,a2", QString::fromUtf8(c.companyA)})) << label.toStdString();
    EXPECT_EQ(both.texts(), (QStringList{"a1,b1,a2", QString::fromUtf8(c.both)})) << label.toStdString();
  }
}

TEST_F(LocalEntityRepositoryTest, DeletingAnUnknownIdStillDeliversTheUnchangedList) {
  Received companyA(repository.watch(QStringLiteral("a")));
  drainEvents();
  // No row matches, yet a1,a2 is delivered a second time; removing id 1 then gives the third list,
  // a2.
  waitFor(repository.remove(QStringLiteral("nobody")));
  waitFor(repository.remove(QStringLiteral("1")));
  drainEvents();
  EXPECT_EQ(companyA.texts(), (QStringList{"a1,a2", "a1,a2", "a2"}));
}

TEST_F(LocalEntityRepositoryTest, AnEmptyCompanyListGivesAnEmptyListForEverySnapshot) {
  Received none(repository.watchMany({}));
  drainEvents();
  waitFor(repository.upsert(note("5", "a", "a5")));
  drainEvents();
  EXPECT_EQ(none.texts(), (QStringList{"", ""}));
  // The joined texts can't tell an empty list from one note without text, so the list itself is
  // checked too.
  EXPECT_TRUE(none.lists[0].isEmpty());
}

TEST_F(LocalEntityRepositoryTest, DisposeEndsEveryStream) {
  Received companyA(repository.watch(QStringLiteral("a")));
  Received many(repository.watchMany({QStringLiteral("b")}));
  // Dispose comes before the first drain, and the snapshot still arrives ahead of the end.
  repository.dispose();
  drainEvents();
  EXPECT_EQ(companyA.texts(), QStringList{"a1,a2"});
  EXPECT_TRUE(companyA.done);
  EXPECT_TRUE(many.done);
}

}  // namespace
}  // namespace vt
