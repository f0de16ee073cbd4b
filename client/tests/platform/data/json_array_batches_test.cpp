#include "platform/data/json_array_batches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/data/json_text.h"

namespace vt {
namespace {

struct Cut {
  bool finished = false;
  std::vector<QByteArray> batches;
  // The items of every batch, one after the other; null when a batch is not
  // a JSON array.
  Json items = Json::array();
};

// `text` fed in slices of `step` bytes (the last one shorter).
Cut cutInto(const QByteArray& text, qsizetype step, std::size_t batchBytes) {
  JsonArrayBatches batches(batchBytes);
  Cut cut;
  const auto collect = [&] {
    while (std::optional<QByteArray> batch = batches.take()) cut.batches.push_back(*batch);
  };
  for (qsizetype at = 0; at < text.size(); at += step) {
    batches.add(QByteArrayView(text).sliced(at, std::min(step, text.size() - at)));
    collect();
  }
  cut.finished = batches.finish();
  collect();
  for (const QByteArray& batch : cut.batches) {
    const JsonText parsed(batch);
    if (!parsed.isArray()) {
      cut.items = nullptr;
      break;
    }
    parsed.forEachItem([&](const Json& item) { cut.items.push_back(item); });
  }
  return cut;
}

// Texts whose brackets, commas, quotes and escapes sit where a naive cut
// would go wrong; every split of the text and every batch size gives the
// same items, each batch an array of whole items.
TEST(JsonArrayBatches, EverySplitAndBatchSizeGivesTheSameItems) {
  const std::vector<QByteArray> texts{
      R"([])",
      R"(  [ ]  )",
      R"([1])",
      R"([{"id":"a,]b","lines":[{"x":[1,2]},{"y":"\"]"}]},{"id":"c\\","n":-1.5e3},"[,]",null,true,[[],{}]])",
      "\n[ {\"id\" : \"ç\\u00e7\" , \"t\" : \"\\\\\\\"\" } ,\t{\"id\":\"2\"} ]\r\n",
  };
  for (const QByteArray& text : texts) {
    const Json expected = Json::parse(text.toStdString());
    for (std::size_t batchBytes : {std::size_t{1}, std::size_t{7}, std::size_t{1} << 20}) {
      for (qsizetype step = 1; step <= text.size(); ++step) {
        const Cut cut = cutInto(text, step, batchBytes);
        ASSERT_TRUE(cut.finished) << text.toStdString() << " step " << step;
        EXPECT_EQ(cut.items, expected) << text.toStdString() << " step " << step << " batches of " << batchBytes;
      }
    }
    // Batches of a byte hold one item each.
    EXPECT_EQ(cutInto(text, text.size(), 1).batches.size(), expected.size()) << text.toStdString();
  }
}

// An array that never closes, or goes on after it closed, is no answer: no
// batch of the part left, and finish() says so.
TEST(JsonArrayBatches, AnArrayCutShortOrFollowedByMoreFails) {
  const QByteArray whole = R"([{"id":"1"},{"id":"2"},{"id":"3"}])";
  for (qsizetype end = 1; end < whole.size(); ++end) {
    const Cut cut = cutInto(whole.left(end), 1, 1 << 20);
    EXPECT_FALSE(cut.finished) << whole.left(end).toStdString();
    EXPECT_TRUE(cut.batches.empty()) << whole.left(end).toStdString();
  }
  EXPECT_FALSE(cutInto(whole + "]", 1, 1 << 20).finished);
  EXPECT_FALSE(cutInto(whole + "[]", 5, 1 << 20).finished);
  EXPECT_TRUE(cutInto(whole + " \n", 5, 1 << 20).finished);
}

// What is no array comes whole, for its reader to judge.
TEST(JsonArrayBatches, ATextThatIsNoArrayIsHandedOverWhole) {
  for (const QByteArray& text : {QByteArray(R"({"code":"x"})"), QByteArray(""), QByteArray("  "), QByteArray("nul")}) {
    const Cut cut = cutInto(text, 1, 1);
    ASSERT_TRUE(cut.finished);
    ASSERT_EQ(cut.batches.size(), 1u);
    EXPECT_EQ(cut.batches[0], text.trimmed());
  }
}

}  // namespace
}  // namespace vt
