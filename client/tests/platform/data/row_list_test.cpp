#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <algorithm>
#include <random>
#include <vector>

#include "platform/data/row_list.h"

namespace vt {
namespace {

QList<int> numbers(int from, int count) {
  QList<int> list;
  for (int i = 0; i < count; ++i) list.append(from + i);
  return list;
}

// Random edits against a plain list, keeping every version handed out on the
// way: each must still hold exactly what it held when it was made.
TEST(RowList, EditsMatchAPlainListAndLeaveEarlierVersionsAsTheyWere) {
  struct Case {
    const char* name;
    int start;
    int edits;
    int insertShare;  // of 10: inserts, the rest split between replace and remove
  };
  const std::vector<Case> cases{
      {"empty, growing past several splits", 0, 3000, 8},
      {"large, shrinking to nothing", 1000, 3000, 1},
      {"mixed around chunk edges", 700, 4000, 5},
  };
  for (const auto& [name, start, edits, insertShare] : cases) {
    SCOPED_TRACE(name);
    std::mt19937 random(42);
    QList<int> model = numbers(0, start);
    RowList<int> rows(model);
    std::vector<std::pair<RowList<int>, QList<int>>> versions;
    for (int e = 0; e < edits; ++e) {
      const int kind = std::uniform_int_distribution<int>(0, 9)(random);
      if (kind < insertShare || model.isEmpty()) {
        const auto at = std::uniform_int_distribution<qsizetype>(0, model.size())(random);
        model.insert(at, -e);
        rows.insert(at, -e);
      } else {
        const auto at = std::uniform_int_distribution<qsizetype>(0, model.size() - 1)(random);
        if (kind % 2 == 0) {
          model[at] = 100000 + e;
          rows.replace(at, 100000 + e);
        } else {
          model.removeAt(at);
          rows.removeAt(at);
        }
      }
      if (e % 97 == 0) versions.emplace_back(rows, model);
    }
    EXPECT_EQ(rows.toList(), model);
    ASSERT_EQ(rows.size(), model.size());
    for (qsizetype i = 0; i < model.size(); i += 37) EXPECT_EQ(rows[i], model[i]);
    for (const auto& [version, expected] : versions) EXPECT_EQ(version.toList(), expected);
  }
}

TEST(RowList, IteratesBothWaysAndFindsInOrder) {
  RowList<int> rows(numbers(0, 1000));
  rows.insert(300, 299);  // a duplicate inside a chunk
  rows.removeAt(0);
  rows.insert(rows.size(), 5000);

  std::vector<int> backwards;
  for (auto it = rows.end(); it != rows.begin();) backwards.push_back(*--it);
  std::reverse(backwards.begin(), backwards.end());
  EXPECT_EQ(QList<int>(backwards.begin(), backwards.end()), rows.toList());
  EXPECT_EQ(rows.end() - rows.begin(), rows.size());
  EXPECT_EQ(*(rows.begin() + 600), rows[600]);

  const auto less = [](int row, int key) { return row < key; };
  EXPECT_EQ(rows.lowerBound(-1, less), 0);
  EXPECT_EQ(rows.lowerBound(299, less), 298);
  EXPECT_EQ(rows.lowerBound(777, less), 777);
  EXPECT_EQ(rows.lowerBound(5000, less), rows.size() - 1);
  EXPECT_EQ(rows.lowerBound(6000, less), rows.size());
}

// Counts the copies made of it; moves are free.
struct Counted {
  int value = 0;
  static inline int copies = 0;
  explicit Counted(int v) : value(v) {}
  Counted(const Counted& other) : value(other.value) { ++copies; }
  Counted(Counted&&) noexcept = default;
  Counted& operator=(const Counted& other) {
    value = other.value;
    ++copies;
    return *this;
  }
  Counted& operator=(Counted&&) noexcept = default;
  bool operator==(const Counted&) const = default;
};

// The rows of a long list lie cold all over memory, and a copy of one
// touches every one of its members: an edit must leave the rows around it
// where they are, in a list just read and after many edits alike.
TEST(RowList, AnEditCopiesNoRowsButAFewShortRunsBesideIt) {
  QList<Counted> read;
  for (int i = 0; i < 20000; ++i) read.append(Counted(i));
  RowList<Counted> rows(read);
  Counted::copies = 0;
  rows.replace(1000, Counted(-1));
  rows.insert(5024, Counted(-2));
  rows.removeAt(9000);
  EXPECT_EQ(Counted::copies, 0);
  EXPECT_EQ(rows[1000].value, -1);
  EXPECT_EQ(rows[5024].value, -2);
  EXPECT_EQ(rows[9000].value, 9000);

  std::mt19937 random(5);
  const int edits = 20000;
  int most = 0;
  long all = 0;
  for (int e = 0; e < edits; ++e) {
    const auto at = std::uniform_int_distribution<qsizetype>(0, rows.size() - 1)(random);
    Counted::copies = 0;
    switch (e % 3) {
      case 0: rows.insert(at, Counted(-e)); break;
      case 1: rows.replace(at, Counted(e)); break;
      default: rows.removeAt(at);
    }
    most = std::max(most, Counted::copies);
    all += Counted::copies;
  }
  EXPECT_LT(most, 5 * RowList<Counted>::shortRun);
  EXPECT_LT(static_cast<double>(all) / edits, 2 * RowList<Counted>::shortRun);
}

TEST(RowList, AnUneditedListGivesBackTheListItWasMadeOf) {
  const QList<int> read = numbers(0, 2000);
  const RowList<int> rows(read);
  EXPECT_TRUE(rows.toList().isSharedWith(read));
  EXPECT_TRUE(RowList<int>().toList().isEmpty());
  EXPECT_THROW(RowList<int>().at(0), std::out_of_range);
  EXPECT_THROW(RowList<int>(read).removeAt(2000), std::out_of_range);
}

}  // namespace
}  // namespace vt
