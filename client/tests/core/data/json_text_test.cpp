#include "core/data/json_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vt {
namespace {

Json general(const std::string& text) { return Json::parse(text); }

// The general parser is the reference: same values, same key order, a
// repeated key in its first place with its last value.
TEST(JsonText, ReadsWhatTheGeneralParserReads) {
  const std::vector<std::string> texts{
      R"({"b":1,"a":[true,false,null],"c":{"z":"x","y":{}}})",
      R"({"b":1,"a":2,"b":3})",
      R"(["\"\\\/\b\f\n\r\t", "\u00eb\u0107 \ud83d\ude00", "ç", "a\u0000b"])",
      R"([0, -0, 42, -9223372036854775808, 18446744073709551615, 0.1, -2.5e-3, 1E+2, 12345678901234567890123])",
      R"("a lone text")",
      "  [ ]  ",
  };
  for (const std::string& text : texts) {
    const Json read = JsonText(text).toJson();
    EXPECT_EQ(read, general(text)) << text;
    EXPECT_EQ(read.dump(), general(text).dump()) << text;
  }
}

TEST(JsonText, RefusesWhatIsNotJson) {
  for (const std::string text : {R"({"a":})", "[1] x", "\"\xff\"", "[01]", "{'a':1}", "nul"}) {
    const JsonText read(text);
    EXPECT_FALSE(read.isValid()) << text;
    EXPECT_TRUE(read.toJson().is_discarded()) << text;
    EXPECT_FALSE(read.isArray()) << text;
  }
  EXPECT_TRUE(JsonText(" \n").toJson().is_null()) << "an empty answer reads as null";
}

// Items share one value while they are visited: what an earlier item left
// there must never show in a later one.
TEST(JsonText, VisitsEveryItemAsTheGeneralParserReadsIt) {
  const std::string text = R"([
    {"id":"r1","n":1,"lines":[{"a":"x","d":1.5},{"a":"y","d":2}],"note":"a text longer than fifteen"},
    {"id":"r2","n":2,"lines":[{"a":"z"}]},
    {"n":3,"id":"r3","lines":[]},
    {"id":"r4","n":"four","lines":null,"extra":{"k":[1,2]},"id":"r4b"},
    {"id":"r5","n":5,"lines":[{"a":"x","d":1.5},{"a":"y","d":2},{"a":"w","d":{"deep":true}}]},
    {},
    7,
    "eight",
    [9]
  ])";
  const JsonText rows(text);
  ASSERT_TRUE(rows.isArray());
  EXPECT_EQ(rows.size(), 9u);
  std::vector<Json> visited;
  rows.forEachItem([&](const Json& row) { visited.push_back(row); });
  const Json expected = general(text);
  ASSERT_EQ(visited.size(), expected.size());
  for (std::size_t i = 0; i < visited.size(); ++i) {
    EXPECT_EQ(visited[i].dump(), expected[i].dump()) << "item " << i;
  }
  EXPECT_EQ(rows.toJson(), expected) << "visiting leaves the text as it was";

  int items = 0;
  JsonText(R"({"a":1})").forEachItem([&](const Json&) { ++items; });
  EXPECT_EQ(items, 0) << "an object has no items";
}

}  // namespace
}  // namespace vt
