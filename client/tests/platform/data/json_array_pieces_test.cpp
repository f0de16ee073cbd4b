#include "platform/data/json_array_pieces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/data/json_text.h"

namespace vt {
namespace {

struct Cut {
  bool finished = false;
  std::vector<QByteArray> pieces;
  // The items of every piece, one after the other; null when a piece is not
  // a JSON array.
  Json items = Json::array();
};

// `text` fed in slices of `step` bytes (the last one shorter).
Cut cutInto(const QByteArray& text, qsizetype step, std::size_t pieceBytes) {
  JsonArrayPieces pieces(pieceBytes);
  Cut cut;
  const auto collect = [&] {
    while (std::optional<QByteArray> piece = pieces.take()) cut.pieces.push_back(*piece);
  };
  for (qsizetype at = 0; at < text.size(); at += step) {
    pieces.add(QByteArrayView(text).sliced(at, std::min(step, text.size() - at)));
    collect();
  }
  cut.finished = pieces.finish();
  collect();
  for (const QByteArray& piece : cut.pieces) {
    const JsonText parsed(piece);
    if (!parsed.isArray()) {
      cut.items = nullptr;
      break;
    }
    parsed.forEachItem([&](const Json& item) { cut.items.push_back(item); });
  }
  return cut;
}

// Texts whose brackets, commas, quotes and escapes sit where a naive cut
// would go wrong; every split of the text and every piece size gives the
// same items, each piece an array of whole items.
TEST(JsonArrayPieces, EverySplitAndPieceSizeGivesTheSameItems) {
  const std::vector<QByteArray> texts{
      R"([])",
      R"(  [ ]  )",
      R"([1])",
      R"([{"id":"a,]b","lines":[{"x":[1,2]},{"y":"\"]"}]},{"id":"c\\","n":-1.5e3},"[,]",null,true,[[],{}]])",
      "\n[ {\"id\" : \"ç\\u00e7\" , \"t\" : \"\\\\\\\"\" } ,\t{\"id\":\"2\"} ]\r\n",
  };
  for (const QByteArray& text : texts) {
    const Json expected = Json::parse(text.toStdString());
    for (std::size_t pieceBytes : {std::size_t{1}, std::size_t{7}, std::size_t{1} << 20}) {
      for (qsizetype step = 1; step <= text.size(); ++step) {
        const Cut cut = cutInto(text, step, pieceBytes);
        ASSERT_TRUE(cut.finished) << text.toStdString() << " step " << step;
        EXPECT_EQ(cut.items, expected) << text.toStdString() << " step " << step << " pieces of " << pieceBytes;
      }
    }
    // Pieces of a byte hold one item each.
    EXPECT_EQ(cutInto(text, text.size(), 1).pieces.size(), expected.size()) << text.toStdString();
  }
}

// An array that never closes, or goes on after it closed, is no answer: no
// piece of the part left, and finish() says so.
TEST(JsonArrayPieces, AnArrayCutShortOrFollowedByMoreFails) {
  const QByteArray whole = R"([{"id":"1"},{"id":"2"},{"id":"3"}])";
  for (qsizetype end = 1; end < whole.size(); ++end) {
    const Cut cut = cutInto(whole.left(end), 1, 1 << 20);
    EXPECT_FALSE(cut.finished) << whole.left(end).toStdString();
    EXPECT_TRUE(cut.pieces.empty()) << whole.left(end).toStdString();
  }
  EXPECT_FALSE(cutInto(whole + "]", 1, 1 << 20).finished);
  EXPECT_FALSE(cutInto(whole + "[]", 5, 1 << 20).finished);
  EXPECT_TRUE(cutInto(whole + " \n", 5, 1 << 20).finished);
}

// What is no array comes whole, for its reader to judge.
TEST(JsonArrayPieces, ATextThatIsNoArrayIsHandedOverWhole) {
  for (const QByteArray& text : {QByteArray(R"({"code":"x"})"), QByteArray(""), QByteArray("  "), QByteArray("nul")}) {
    const Cut cut = cutInto(text, 1, 1);
    ASSERT_TRUE(cut.finished);
    ASSERT_EQ(cut.pieces.size(), 1u);
    EXPECT_EQ(cut.pieces[0], text.trimmed());
  }
}

}  // namespace
}  // namespace vt
