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

/// `count` copies of `entry` between `open` and `close`, with commas between them.
std::string Listed(std::size_t count, std::string_view entry, char open = '[', char close = ']') {
  std::string text(1, open);
  text.reserve(count * (entry.size() + 1) + 2);
  for (std::size_t at = 0; at < count; ++at) (at ? text += ',' : text) += entry;
  return text += close;
}

// Counted as the parser counts them: the root, every entry and every member, whatever the strings
// between them hold.
TEST(Json, HoldsAtMostItsMostValues) {
  constexpr std::size_t most = Document::kMostValues;
  struct Case {
    const char* what;
    std::string atMost;
    std::string past;
  };
  const Case cases[] = {
      {"numbers in an array", Listed(most - 1, "0"), Listed(most, "0")},
      {"members of an object", Listed(most - 1, "\"k\":0", '{', '}'),
       Listed(most, "\"k\":0", '{', '}')},
      {"empty arrays in an array", Listed(most - 1, "[ ]"), Listed(most, "[ ]")},
      {"pairs of texts that hold separators and quotes",
       Listed((most - 1) / 3, R"(["\",[{:", "]"])"),
       Listed((most - 1) / 3 + 1, R"(["\",[{:", "]"])")},
  };
  for (const Case& each : cases) {
    EXPECT_TRUE(Document::TryParse(each.atMost)) << each.what;
    try {
      Document::Parse(each.past);
      ADD_FAILURE() << each.what << ": read";
    } catch (const JsonError& error) {
      EXPECT_STREQ(error.what(), "The text is not valid JSON: it holds more than 300000 values.")
          << each.what;
    }
  }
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
