#include "platform/data/json_text.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <string>
#include <string_view>
#include <vector>

namespace vt {
namespace {

Json general(const std::string& text) { return Json::parse(text); }

// Equal texts and the same kind of value everywhere: code that asks whether
// a number is unsigned gets the same answer either way.
void expectSame(const Json& read, const Json& expected, const std::string& what) {
  EXPECT_EQ(read.dump(), expected.dump()) << what;
  ASSERT_EQ(read.type(), expected.type()) << what << ": " << expected.dump();
  if (!expected.is_structured()) return;
  auto item = read.begin();
  for (const Json& wanted : expected) expectSame(*item++, wanted, what);
}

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
    expectSame(JsonText(text).toJson(), general(text), text);
  }
}

TEST(JsonText, RefusesWhatIsNotJson) {
  for (const std::string text : {R"({"a":})", "[1] x", "\"\xff\"", "[01]", "{'a':1}", "nul"}) {
    const JsonText read(text);
    EXPECT_FALSE(read.isValid()) << text;
    EXPECT_TRUE(read.toJson().is_discarded()) << text;
    EXPECT_FALSE(read.isArray()) << text;
  }
  EXPECT_TRUE(JsonText(std::string_view(" \n")).toJson().is_null()) << "an empty answer reads as null";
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
  for (std::size_t i = 0; i < visited.size(); ++i) expectSame(visited[i], expected[i], "item " + std::to_string(i));
  EXPECT_EQ(rows.toJson(), expected) << "visiting leaves the text as it was";

  int items = 0;
  JsonText(std::string_view(R"({"a":1})")).forEachItem([&](const Json&) { ++items; });
  EXPECT_EQ(items, 0) << "an object has no items";
}

TEST(JsonText, ReadsABodyWholeWithRoomForTheParserBehindIt) {
  QByteArray text = "[";
  for (int i = 0; i < 20000; ++i) text += (i ? ",\"" : "\"") + QByteArray::number(i) + '"';
  text += ']';
  QBuffer device(&text);
  ASSERT_TRUE(device.open(QIODevice::ReadOnly));
  const QByteArray body = JsonText::readBody(device);
  EXPECT_EQ(body, text);
  EXPECT_GE(body.capacity() - body.size(), 64);
  EXPECT_EQ(JsonText(body).size(), 20000u);
}

}  // namespace
}  // namespace vt
