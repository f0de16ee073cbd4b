#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "util/json_peek.h"

namespace vts::test {

TEST(JsonPeek, FindsOneTextMemberAndRefusesWhatIsNotPlainlyOne) {
  const std::string longText(3 * 1024 * 1024, 'Q');
  struct Case {
    const char* name;
    std::string json;
    std::optional<std::string> token;
  };
  const Case cases[] = {
      {"first", R"({"token":"Ab12","image":"x"})", "Ab12"},
      {"after a long text", R"({"image":")" + longText + R"(","token":"Ab12"})", "Ab12"},
      {"after nested values", R"( { "a" : [1, {"token": "no"}, "]}"], "b": {"c": "\"}"}, "n": -1.5e3, "t": true ,)"
                              R"( "token" : "Ab12" } )",
       "Ab12"},
      {"escapes", R"({"to\u006ben":"A\"b\\c\u00eb"})", "A\"b\\c\u00eb"},
      {"a quote after backslashes", R"({"x":"a\\\\","token":"z"})", "z"},
      {"missing", R"({"image":"x"})", std::nullopt},
      {"not text", R"({"token":12})", std::nullopt},
      {"null", R"({"token":null})", std::nullopt},
      {"twice", R"({"token":"a","token":"b"})", std::nullopt},
      {"in an array", R"([{"token":"a"}])", std::nullopt},
      {"unclosed text", R"({"token":"a)", std::nullopt},
      {"unclosed object", R"({"token":"a")", std::nullopt},
      {"no colon", R"({"token" "a"})", std::nullopt},
      {"bad escape", R"({"token":"a\q"})", std::nullopt},
      {"control character", "{\"token\":\"a\nb\"}", std::nullopt},
      {"invalid UTF-8", "{\"token\":\"a\xC3\"}", std::nullopt},
      {"empty object", "{}", std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(peekTextMember(c.json, "token"), c.token);
  }
}

}  // namespace vts::test
