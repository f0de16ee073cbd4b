#include "platform/data/sorted_row_list.h"

#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "platform/async/wait_for.h"

namespace vt {
namespace {

struct Row {
  QString id;
  int value = 0;
  bool operator==(const Row&) const = default;
};

bool byId(const Row& a, const Row& b) { return a.id < b.id; }
// Highest value first, ties by id.
bool byValue(const Row& a, const Row& b) { return a.value != b.value ? a.value > b.value : a.id < b.id; }

QList<Row> sortedBy(QList<Row> rows, bool (*less)(const Row&, const Row&)) {
  std::sort(rows.begin(), rows.end(), less);
  return rows;
}

// A table kept by id as the hosted repository keeps its live rows: a plain
// model beside the row list edited in place.
struct Table {
  std::map<QString, int> model;
  RowList<Row> rows;

  void put(const QString& id, int value) {
    const Row row{id, value};
    const qsizetype at = rows.lowerBound(row, byId);
    if (at < rows.size() && rows[at].id == id)
      rows.replace(at, row);
    else
      rows.insert(at, row);
    model[id] = value;
  }
  void erase(const QString& id) {
    const qsizetype at = rows.lowerBound(Row{id}, byId);
    if (at < rows.size() && rows[at].id == id) rows.removeAt(at);
    model.erase(id);
  }
  QList<Row> plain() const {
    QList<Row> list;
    for (const auto& [id, value] : model) list.append(Row{id, value});
    return list;
  }
};

QString key(int n) { return QStringLiteral("r%1").arg(n, 6, 10, QChar('0')); }

// Two versions of one list: the rows that went and came are the plain
// difference, whether the edits lie in one chunk, far apart or at the ends;
// lists of equal rows are equal whatever chunks they share.
TEST(RowListChanges, AreTheDifferenceBetweenTwoVersions) {
  struct Case {
    const char* what;
    std::vector<int> put;    // keys given the value -1
    std::vector<int> erase;  // keys removed
  };
  const std::vector<Case> cases{
      {"nothing", {}, {}},
      {"one new row in the middle", {1001}, {}},
      {"a changed row", {500}, {}},
      {"a removed row", {}, {640}},
      {"the first and the last row, far apart", {0, 1999}, {}},
      {"rows past either end", {-1, 5000}, {}},
      {"a row and its neighbour, one new, one removed", {777}, {778}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Table table;
    for (int n = 0; n < 2000; n += 2) table.put(key(n), n);
    const RowList<Row> before = table.rows;
    const std::map<QString, int> was = table.model;
    for (int n : c.put) table.put(key(n), -1);
    for (int n : c.erase) table.erase(key(n));

    std::vector<Row> removed;
    std::vector<Row> added;
    for (const auto& [id, value] : was)
      if (!table.model.count(id) || table.model.at(id) != value) removed.push_back(Row{id, value});
    for (const auto& [id, value] : table.model)
      if (!was.count(id) || was.at(id) != value) added.push_back(Row{id, value});

    const std::optional<RowChanges<Row>> changes = RowList<Row>::changes(before, table.rows, byId, 2000);
    ASSERT_TRUE(changes);
    EXPECT_EQ(changes->removed, removed);
    EXPECT_EQ(changes->added, added);
    EXPECT_EQ(before == table.rows, removed.empty() && added.empty());
    EXPECT_TRUE(table.rows == RowList<Row>(table.plain()));
  }

  // A list read anew shares nothing, and looking at every row is over a
  // small limit.
  Table table;
  for (int n = 0; n < 2000; ++n) table.put(key(n), n);
  const RowList<Row> reread(table.plain());
  EXPECT_FALSE(reread.sharesRowsWith(table.rows));
  EXPECT_FALSE(RowList<Row>::changes(table.rows, reread, byId, 100));
  EXPECT_EQ(RowList<Row>::changes(table.rows, reread, byId, 5000)->added.size(), 0u);
}

// A live table edited at random, now and then read anew or changed in many
// rows at once: every version delivered is the full sort of the table, and a
// version that changed a few rows shares the rest with the one before.
TEST(SortedRowList, FollowsEveryVersionOfTheTable) {
  for (const qsizetype asideFrom : {qsizetype{1}, qsizetype{1000000}}) {
    SCOPED_TRACE(asideFrom);
    std::mt19937 random(7);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    Table table;
    for (int n = 0; n < 6000; ++n) table.put(key(pick(0, 20000)), pick(0, 300));
    StreamController<RowList<Row>> source;
    std::vector<RowList<Row>> seen;
    const Subscription listening =
        sortedRowList(source.stream(), byId, byValue, asideFrom).listen([&](const RowList<Row>& rows) {
          seen.push_back(rows);
        });
    source.add(table.rows);
    ASSERT_TRUE(runEventsUntil([&] { return seen.size() == 1; }));
    EXPECT_EQ(seen.back().toList(), sortedBy(table.plain(), byValue));

    int followed = 0;
    for (int version = 0; version < 60; ++version) {
      const int kind = pick(0, 9);
      if (kind == 0) {
        table.rows = RowList<Row>(table.plain());
      } else {
        const int edits = kind == 1 ? 200 : pick(1, 3);
        for (int e = 0; e < edits; ++e) {
          const int what = pick(0, 2);
          if (what == 0) table.put(key(pick(0, 20000)), pick(0, 300));
          else if (what == 1 && !table.model.empty()) table.put(table.model.begin()->first, pick(0, 300));
          else if (!table.model.empty())
            table.erase(std::next(table.model.begin(), pick(0, static_cast<int>(table.model.size()) - 1))->first);
        }
      }
      const RowList<Row> previous = seen.back();
      source.add(table.rows);
      ASSERT_TRUE(runEventsUntil([&] { return seen.size() == static_cast<std::size_t>(version) + 2; }));
      ASSERT_EQ(seen.back().toList(), sortedBy(table.plain(), byValue)) << "version " << version;
      if (kind > 1) {
        EXPECT_TRUE(seen.back().sharesRowsWith(previous)) << "version " << version;
        ++followed;
      }
    }
    EXPECT_GT(followed, 30);
  }
}

}  // namespace
}  // namespace vt
