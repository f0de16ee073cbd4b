/*
 * Drives a repository of a small Note type against a fake hosted client that records requests and
 * plays back canned answers. Reads go from the client through the codec into a list sorted by id,
 * and a change on the table's channel makes the watch read again. Writes go the other way and,
 * when they succeed, put an event on the shared changes controller. The last test skips the
 * repository and calls detail::fetchEntities directly, to control how a read is cut into batches.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/async/wait_for.h"
#include "platform/data/rest_error.h"
#include "platform/data/supabase_entity_repository.h"
#include "support/fake_hosted_data.h"

namespace vt {
namespace {

using namespace std::chrono_literals;

struct Note {
  QString id;
  QString companyId;
  QString text;
  bool operator==(const Note&) const = default;
};

// Maps a Note to and from a row with three text columns. Reading uses at(), which throws when a
// column is absent, and the tests rely on that: a row holding just an id is one that cannot be
// decoded.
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
  Note fromRow(const Json& row) const override {
    return {QString::fromStdString(row.at("id").get<std::string>()),
            QString::fromStdString(row.at("company_id").get<std::string>()),
            QString::fromStdString(row.at("text").get<std::string>())};
  }
};

class SupabaseEntityRepositoryTest : public testing::Test {
 protected:
  std::shared_ptr<test::FakeHostedData> client = std::make_shared<test::FakeHostedData>();
  // Must stay above the repository, because members are built in the order they are declared and
  // the repository is constructed from both the client and this controller.
  StreamController<RefreshEvent> changes{{.broadcast = true}};
  SupabaseEntityRepository<Note> repository{client, std::make_shared<NoteCodec>(), changes};
};

TEST_F(SupabaseEntityRepositoryTest, WatchReadsTheCompanysRowsOrderedByIdAndFollowsItsChanges) {
  // The rows are answered in the wrong order on purpose: the request below carries no order item,
  // so n-1 can come first just by being sorted on the client.
  client->onSelect = [](const RestQuery&) {
    return Future<Json>::value(Json::array({{{"id", "n-2"}, {"company_id", "c-1"}, {"text", "b"}},
                                            {{"id", "n-1"}, {"company_id", "c-1"}, {"text", "a"}}}));
  };
  test::StreamRecorder<QList<Note>> recorder;
  auto subscription = recorder.listenTo(repository.watch("c-1"));
  drainEvents();

  ASSERT_EQ(client->selects.size(), 1u);
  EXPECT_EQ(client->selects[0].table(), "notes");
  EXPECT_EQ(client->selects[0].readItems(),
            (QList<RestQuery::Item>{{"select", "*"}, {"company_id", "eq.c-1"}}));
  ASSERT_EQ(recorder.values.size(), 1u);
  EXPECT_EQ(recorder.values[0], (QList<Note>{{"n-1", "c-1", "a"}, {"n-2", "c-1", "b"}}));
  ASSERT_EQ(client->channels.size(), 1u);
  EXPECT_EQ(client->channels[0]->listeners().at(0).filter, "company_id=eq.c-1");

  // The answer is the same as before, so a second recorded value shows that the change itself
  // caused a new read.
  client->change("notes");
  ASSERT_TRUE(runEventsUntil([&] { return recorder.values.size() == 2; }, 2s));
}

TEST_F(SupabaseEntityRepositoryTest, ALargeReadIsDecodedAsASmallOneIs) {
  Json rows = Json::array();
  // Counting down sends the rows in reverse. Adding 100000 gives every id six digits, so text
  // order equals number order: i = 1 becomes n-100001 and must end up first, i = 6000 becomes
  // n-106000 and must end up last.
  for (int i = 6000; i > 0; --i)
    rows.push_back({{"id", "n-" + std::to_string(100000 + i)}, {"company_id", "c-1"}, {"text", std::to_string(i)}});
  client->onSelect = [&](const RestQuery&) { return Future<Json>::value(rows); };
  test::StreamRecorder<QList<Note>> recorder;
  auto subscription = recorder.listenTo(repository.watch("c-1"));
  ASSERT_TRUE(runEventsUntil([&] { return !recorder.values.empty(); }));
  const QList<Note>& notes = recorder.values[0];
  ASSERT_EQ(notes.size(), 6000);
  EXPECT_EQ(notes.front(), (Note{"n-100001", "c-1", "1"}));
  EXPECT_EQ(notes.back(), (Note{"n-106000", "c-1", "6000"}));

  // The handler holds rows by reference, so the next read sees this extra row too. It has no
  // company_id, and one such row turns the whole read into an error rather than a list of the 6000
  // good ones.
  rows.push_back(Json{{"id", "n-7"}});
  client->change("notes");
  ASSERT_TRUE(runEventsUntil([&] { return !recorder.errors.empty(); }, 2s));
  EXPECT_EQ(recorder.values.size(), 1u);
}

TEST_F(SupabaseEntityRepositoryTest, WatchManyAsksForEveryCompanyAndHearsTheWholeTable) {
  auto subscription = repository.watchMany({"c-1", "c 2"}).listen({});
  ASSERT_EQ(client->selects.size(), 1u);
  // The id with a space is quoted inside the in.(...) list, while the plain one stays bare.
  EXPECT_EQ(client->selects[0].filterItems(), (QList<RestQuery::Item>{{"company_id", "in.(c-1,\"c 2\")"}}));
  ASSERT_EQ(client->channels.size(), 1u);
  EXPECT_FALSE(client->channels[0]->listeners().at(0).filter);
}

TEST_F(SupabaseEntityRepositoryTest, WatchManyOfNoCompanyIsOneEmptyListWithoutARequest) {
  test::StreamRecorder<QList<Note>> recorder;
  auto subscription = recorder.listenTo(repository.watchMany({}));
  drainEvents();
  // The stream gives one empty list and then ends, so a listener is not left waiting for companies
  // that do not exist.
  EXPECT_EQ(recorder.values, std::vector<QList<Note>>{QList<Note>{}});
  EXPECT_TRUE(recorder.done);
  EXPECT_TRUE(client->selects.empty());
  EXPECT_TRUE(client->channels.empty());
}

TEST_F(SupabaseEntityRepositoryTest, WritesSignalTheirChangeOnlyWhenTheySucceedAndUntilDisposed) {
  test::StreamRecorder<RefreshEvent> heard;
  auto subscription = heard.listenTo(changes.stream());

  waitFor(repository.upsert({"n-1", "c-1", "a"}));
  waitFor(repository.remove("n-1"));
  drainEvents();
  EXPECT_EQ(client->upserts, std::vector<Json>{(Json{{"id", "n-1"}, {"company_id", "c-1"}, {"text", "a"}})});
  ASSERT_EQ(client->removes.size(), 1u);
  EXPECT_EQ(client->removes[0].filterItems(), (QList<RestQuery::Item>{{"id", "eq.n-1"}}));
  EXPECT_EQ(heard.values.size(), 2u);

  // From here the server refuses the write. The caller gets the RestError, and the count of
  // signals stays at two, as nothing changed that a watcher would have to read again.
  client->onUpsert = [](const QString&, const Json&) {
    return Future<void>::error(std::make_exception_ptr(RestError(403, "42501", "denied")));
  };
  EXPECT_THROW(waitFor(repository.upsert({"n-2", "c-1", "b"})), RestError);
  drainEvents();
  EXPECT_EQ(heard.values.size(), 2u);

  // Disposing ends the stream of changes but not the ability to write. The fake counts attempts,
  // so the three upserts are n-1, the refused n-2 and n-3.
  repository.dispose();
  client->onUpsert = [](const QString&, const Json&) { return Future<void>::value(); };
  waitFor(repository.upsert({"n-3", "c-1", "c"}));  // still written
  drainEvents();
  EXPECT_EQ(client->upserts.size(), 3u);
  EXPECT_EQ(heard.values.size(), 2u);
  EXPECT_TRUE(heard.done);
}

// A hosted client that hands a read over in the batches the test gives.
class BatchesHostedData : public test::FakeHostedData {
 public:
  std::vector<QByteArray> batches;
  // Hands over each batch before the returned future exists, so the reader must cope with the
  // batches arriving synchronously inside its own call.
  Future<void> selectBatches(const RestQuery& query, std::function<void(QByteArray)> batch) override {
    selects.push_back(query);
    for (const QByteArray& next : batches) batch(next);
    return Future<void>::value();
  }
};

// Batches large and small, decoded on workers or at once: the read is their
// rows in order by id, unless it asks for an order (then the server's order
// stands); a row the codec cannot read in any batch fails the whole read.
TEST(SupabaseEntityRepositoryBatches, BatchesJoinInOrderByIdAndABadRowFailsTheRead) {
  auto client = std::make_shared<BatchesHostedData>();
  auto codec = std::make_shared<const NoteCodec>();
  // 40 batches of ids scattered over the whole range.
  std::vector<QString> ids;
  // Batches 0, 3, 6 and so on up to 39 hold 20000 rows and the others 7, which mixes large and
  // small ones in one read.
  for (int batch = 0; batch < 40; ++batch) {
    const int rows = batch % 3 == 0 ? 20000 : 7;
    QByteArray text = "[";
    for (int i = 0; i < rows; ++i) {
      // Spreads the ids so that neighbouring rows and batches overlap in range. In batch 1, row 2
      // gives 2 * 7919 + 104729 = 120567, written n-0120567-1. Seven digits keep text order equal
      // to number order, and the batch suffix keeps ids of different batches apart, so the sorted
      // order has no ties.
      const QString id = QStringLiteral("n-%1").arg((i * 7919 + batch * 104729) % 1000003, 7, 10, QLatin1Char('0')) +
                         QStringLiteral("-%1").arg(batch);
      ids.push_back(id);
      text += (i ? "," : "") + QByteArray(R"({"id":")") + id.toUtf8() + R"(","company_id":"c-1","text":"t"})";
    }
    client->batches.push_back(text + "]");
  }
  // Guards the test's own data: the first batch must reach the size threshold, or the path for
  // large batches would go untested.
  ASSERT_GE(client->batches.front().size(), detail::batchesAside);

  const auto idsOf = [](const QList<Note>& notes) {
    std::vector<QString> out;
    for (const Note& note : notes) out.push_back(note.id);
    return out;
  };
  std::vector<QString> sorted = ids;
  std::sort(sorted.begin(), sorted.end());
  const QList<Note> byId = waitFor(detail::fetchEntities<Note>(client, codec, RestQuery("notes")), 60s);
  EXPECT_EQ(idsOf(byId), sorted);

  // Ordered by the server: each batch as it came, one after the other.
  const QList<Note> asSent = waitFor(detail::fetchEntities<Note>(client, codec, RestQuery("notes").order("text")), 60s);
  ASSERT_EQ(asSent.size(), static_cast<qsizetype>(ids.size()));
  EXPECT_EQ(asSent.front().id, ids.front());
  EXPECT_EQ(asSent.back().id, ids.back());

  // Breaks the first batch (large), the second (small) and the last (large) in turn, so a failure
  // is noticed wherever it falls.
  for (const std::size_t bad : {std::size_t{0}, std::size_t{1}, client->batches.size() - 1}) {
    std::vector<QByteArray> good = client->batches;
    // Dropping the closing bracket and adding one more object keeps the text valid JSON, so the
    // failure comes from the codec missing a column.
    client->batches[bad] = client->batches[bad].chopped(1) + R"(,{"id":"x"}])";
    EXPECT_THROW(waitFor(detail::fetchEntities<Note>(client, codec, RestQuery("notes")), 60s), std::exception) << bad;
    // This text is not JSON at all, which must surface as a TransportError.
    client->batches[bad] = "[{";
    EXPECT_THROW(waitFor(detail::fetchEntities<Note>(client, codec, RestQuery("notes")), 60s), TransportError) << bad;
    client->batches = good;
  }
}

}  // namespace
}  // namespace vt
