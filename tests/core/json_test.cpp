#include "core/json.h"

#include <cmath>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "core/json_writer.h"

namespace quennath::json {
namespace {

using namespace std::string_literals;

std::string Nested(int depth) { return std::string(depth, '[') + "1" + std::string(depth, ']'); }

TEST(Json, RefusesEverythingButExactlyOneValue) {
  for (const char* text : {"",
                           " ",
                           "1 2",
                           "1,2",
                           "1,",
                           "1]",
                           "1],[2",
                           "]",
                           "[",
                           "[1",
                           "[[1]",
                           "[1,]",
                           "[,1]",
                           "[1 2]",
                           "[1}",
                           "{}{}",
                           "{",
                           "{\"a\"}",
                           "{\"a\":",
                           "{\"a\":}",
                           "{a:1}",
                           "{1:1}",
                           "{\"a\":1,}",
                           "{\"a\":1]",
                           "\"a\":1",
                           "[\"a\":1]",
                           "[[\"a\":1]]",
                           "\"",
                           "\"a\"\"b\"",
                           "1\"a\"",
                           "\"a\"1",
                           "'a'",
                           "01",
                           "-",
                           "+1",
                           "1.",
                           ".5",
                           "1e",
                           "1e+",
                           "0x1",
                           "NaN",
                           "nul",
                           "nullx",
                           "True",
                           "[tru]",
                           "1 // one",
                           "/**/1",
                           "1\f",
                           "\"\\x\"",
                           "\"\\u12\"",
                           "\"\\ud800\"",
                           "{\"\\x\":1}",
                           "\"\n\"",
                           "\"\xFF\"",
                           "\xEF\xBB\xBF{}"})
    EXPECT_THROW(Document::Parse(text), JsonError) << text;
  EXPECT_FALSE(Document::TryParse("1\0"s));
}

TEST(Json, NestsSixtyFourLevelsAndNoMore) {
  EXPECT_TRUE(Document::TryParse(Nested(64)));
  EXPECT_FALSE(Document::TryParse(Nested(65)));
  EXPECT_FALSE(Document::TryParse(Nested(100'000)));
}

TEST(Json, ReadsAnyKindAtTheRoot) {
  const std::pair<std::string, Kind> cases[] = {{"null", Kind::Null},      {"false", Kind::Bool},
                                                {"-0.5E+3", Kind::Number}, {"\"\"", Kind::String},
                                                {"[ ]", Kind::Array},      {"{ }", Kind::Object}};
  for (const auto& [text, kind] : cases) {
    const auto document = Document::Parse(" \t" + text + "\r\n");
    EXPECT_EQ(document.Root().Kind(), kind) << text;
    EXPECT_EQ(document.Root().Raw(), text);
  }
}

TEST(Json, KeepsOrderDuplicatesAndSpellingAfterTheTextIsGone) {
  const auto document =
      Document::Parse(R"({"b": [1.0 , {"c":true} ] , "a\u0062":"x\n\ud83d\ude00 ", "b":null})"s);
  const auto members = document.Root().Children();
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members[0].Raw(), R"([1.0 , {"c":true} ])");
  EXPECT_EQ(members[0].Children()[1].Find("c")->Bool(), true);
  EXPECT_EQ(members[1].Name(), "ab");
  EXPECT_EQ(members[1].String(), "x\n😀 ");
  EXPECT_EQ(document.Root().Find("b"), &members[2]);
  EXPECT_EQ(members[0].Find(""), nullptr);
}

TEST(Json, GivesANumberOnlyAsATypeThatHoldsIt) {
  const auto document =
      Document::Parse(R"([-2147483648, 2147483648, 9223372036854775808, 1.0, 1e2, 1e999, "1"])");
  const auto numbers = document.Root().Children();
  EXPECT_EQ(numbers[0].Int32(), -2147483648);
  EXPECT_FALSE(numbers[1].Int32());
  EXPECT_EQ(numbers[1].Int64(), 2147483648);
  for (const Value& number : numbers.subspan(2)) EXPECT_FALSE(number.Int64()) << number.Raw();
  EXPECT_EQ(numbers[4].Double(), 100.0);
  EXPECT_FALSE(numbers[5].Double());
  EXPECT_FALSE(numbers[6].Double());
}

TEST(JsonWriter, EscapesForHtmlUnlessToldNotTo) {
  const std::string text = "<>&'+\"`/\\\n\x01é😀\xFF";
  EXPECT_EQ(Writer().String(text).Take(),
            R"("\u003C\u003E\u0026\u0027\u002B\u0022\u0060/\\\n\u0001\u00E9\uD83D\uDE00\uFFFD")");
  EXPECT_EQ(Writer({.EscapeForHtml = false}).String(text).Take(),
            "\"<>&'+\\\"`/\\\\\\n\\u0001é😀\uFFFD\"");
}

TEST(JsonWriter, LaysOutCompactlyOrIndented) {
  const auto document = Document::Parse(R"( {"a": [1.50, {}, []], "a": {"b": null}} )");
  EXPECT_EQ(Compact(document.Root()), R"({"a":[1.50,{},[]],"a":{"b":null}})");
  EXPECT_EQ(Writer({.Indented = true}).Copy(document.Root()).Take(), R"({
  "a": [
    1.50,
    {},
    []
  ],
  "a": {
    "b": null
  }
})");
}

TEST(JsonWriter, WritesTheShortestFiniteNumbers) {
  EXPECT_EQ(Writer().BeginArray().Double(0.1).Double(2).Int(-7).Bool(false).EndArray().Take(),
            "[0.1,2,-7,false]");
  EXPECT_THROW(Writer().Double(NAN), ArgumentError);
}

}  // namespace
}  // namespace quennath::json
