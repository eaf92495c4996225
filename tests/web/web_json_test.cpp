/*
 * Pins how JSON from the web server becomes typed values, and how request bodies are written, down
 * to the exact words of a refusal. For reading, a text goes to WebJson::Read together with a small
 * reader that picks one member or more from the parsed root; RefusalOf turns the exception thrown
 * on the way into its sentence. For writing, whole bodies are compared as strings, so member
 * order, spacing and escapes count. The tests share nothing but the constant readers and can run
 * in any order.
 */
#include <string>

#include <gtest/gtest.h>

#include "web/matchmaking_answers.h"
#include "web/player_answers.h"
#include "web/web_errors.h"
#include "web/web_json.h"

namespace quennath::web {
namespace {

using namespace std::chrono_literals;

// Gives the sentence of a WebProtocolException, or "read" when nothing was thrown, so a text that
// is wrongly accepted shows up as a plain mismatch. An exception of another type is not caught
// here and fails the test by itself.
template <class Reader>
std::string RefusalOf(std::string_view text, Reader reader) {
  try {
    WebJson::Read(text, reader);
  } catch (const WebProtocolException& failure) {
    return failure.what();
  }
  return "read";
}

// The member name is fixed in each reader, so a test's text has to use the same one. Two readers
// share "n": kNumber and kLong differ in the range they take.
const auto kText = [](const json::Value& root) { return WebJson::Text(root, "name"); };
const auto kNumber = [](const json::Value& root) { return WebJson::Number(root, "n"); };
const auto kLong = [](const json::Value& root) { return WebJson::Long(root, "n"); };
const auto kFlag = [](const json::Value& root) { return WebJson::Flag(root, "on"); };
const auto kInstant = [](const json::Value& root) { return WebJson::Instant(root, "at"); };
// The enumeration is a template argument because nothing in the call's arguments could tell which
// one is meant.
const auto kState = [](const json::Value& root) {
  return WebJson::Named<MatchmakingState>(root, "state");
};
const auto kTexts = [](const json::Value& root) { return WebJson::Texts(root, "names"); };
const auto kCounts = [](const json::Value& root) { return WebJson::Counts(root, "cards"); };

TEST(WebJsonReading, NamesTheMemberAtFaultInItsSentence) {
  const std::string mismatch =
      "the web server's answer carried a field as a type `docs/WEB_SERVER.md` §10 does not "
      "document for it: ";
  // What follows this beginning depends on the root: an object lists the names it has, and a root
  // that is no object gives its kind, such as Array.
  const std::string carriesNo =
      "the web server's answer carries no `name`, which "
      "`docs/WEB_SERVER.md` §10 says one of these answers carries. "
      "What it did carry: ";
  EXPECT_EQ(RefusalOf(R"({"id":1,"other":2})", kText), carriesNo + "id, other");
  EXPECT_EQ(RefusalOf("{}", kText), carriesNo + "an object with no fields at all");
  EXPECT_EQ(RefusalOf(R"(["name"])", kText), carriesNo + "Array");
  EXPECT_EQ(RefusalOf("null", kText), carriesNo + "Null");
  // A null is told apart from a missing member. For a text it has a sentence of its own, while a
  // null number further down gets the general sentence on a mismatched type.
  EXPECT_EQ(RefusalOf(R"({"name":null})", kText),
            "the web server answered a null `name`, where the contract carries a string");
  EXPECT_EQ(RefusalOf(R"({"name":5})", kText),
            mismatch + "the value asked for is a String, and the answer's is Number");
  EXPECT_EQ(RefusalOf(R"({"name":true})", kText),
            mismatch + "the value asked for is a String, and the answer's is True");

  // The way a number is written counts, not just its value: 1e3 and 1500.0 are whole but are
  // refused like 3.5. 4294967296 is 2^32, too large for 32 bits, and gets the same sentence.
  for (const auto* text :
       {R"({"n":3.5})", R"({"n":1e3})", R"({"n":4294967296})", R"({"n":1500.0})"}) {
    EXPECT_EQ(RefusalOf(text, kNumber),
              "the web server answered `n` as something that is not a whole number")
        << text;
  }
  // The kind is looked at before the digits, so a quoted 1500 is reported as a String and not as a
  // number that is not whole.
  EXPECT_EQ(RefusalOf(R"({"n":"1500"})", kNumber),
            mismatch + "the value asked for is a Number, and the answer's is String");
  EXPECT_EQ(RefusalOf(R"({"n":null})", kNumber),
            mismatch + "the value asked for is a Number, and the answer's is Null");
  // This is 2^63, one above the largest signed 64-bit number.
  EXPECT_EQ(RefusalOf(R"({"n":9223372036854775808})", kLong),
            "the web server answered `n` as something that is not a whole number");

  // A flag has one sentence for a wrong kind and for null alike, unlike texts and numbers.
  for (const auto* text : {R"({"on":"true"})", R"({"on":null})", R"({"on":1})"}) {
    EXPECT_EQ(RefusalOf(text, kFlag),
              "the web server answered `on` as something that is not true or false")
        << text;
  }
  EXPECT_EQ(RefusalOf(R"({"at":"soon"})", kInstant),
            "the web server answered `at` as `soon`, which is not the ISO-8601 instant §10's "
            "conventions state");
  // Names are matched by case: "queued" is refused although Queued is in the list.
  EXPECT_EQ(RefusalOf(R"({"state":"queued"})", kState),
            "the web server answered `state` as `queued`, which is not one of the "
            "MatchmakingState values `docs/WEB_SERVER.md` §10 documents: Idle, Queued, Offered, "
            "Waiting, Ready, Seated");
}

// A server's text is quoted in a bounded excerpt, since the sentence is logged at every failure.
TEST(WebJsonReading, QuotesALongTextOfTheServersInAnExcerpt) {
  const std::string long_(100000, 'x');
  // The excerpt keeps the first 200 bytes, then states the full size.
  const std::string excerpt = std::string(200, 'x') + "\u2026 (100000 bytes in all)";
  EXPECT_EQ(RefusalOf(R"({"at":")" + long_ + R"("})", kInstant),
            "the web server answered `at` as `" + excerpt +
                "`, which is not the ISO-8601 instant §10's conventions state");
  EXPECT_EQ(RefusalOf(R"({"state":")" + long_ + R"("})", kState),
            "the web server answered `state` as `" + excerpt +
                "`, which is not one of the MatchmakingState values `docs/WEB_SERVER.md` §10 "
                "documents: Idle, Queued, Offered, Waiting, Ready, Seated");
  // Here the long text is a member's name, so the list of what the answer carried is bounded too.
  EXPECT_EQ(RefusalOf(R"({")" + long_ + R"(":1})", kText),
            "the web server's answer carries no `name`, which `docs/WEB_SERVER.md` §10 says one of "
            "these answers carries. What it did carry: " +
                excerpt);
  EXPECT_EQ(WebJson::Refusal(R"({"error":")" + long_ + R"("})"), excerpt);
}

TEST(WebJsonReading, RefusesWhatIsNotJsonWithTheParsersOwnWords) {
  // Only the beginning is compared, since the rest comes from the parser. The third text shows
  // that a trailing comma is not tolerated.
  for (const auto* text : {"", "{", "{\"a\":1,}", "<html>"}) {
    EXPECT_TRUE(RefusalOf(text, kText)
                    .starts_with("the web server's answer was not JSON this library could read: "))
        << text;
  }
}

TEST(WebJsonReading, ReadsWholeNumbersInTheirRanges) {
  // The lowest 32-bit value still fits. The next line reads as a Long the very number that kNumber
  // refuses above.
  EXPECT_EQ(WebJson::Read(R"({"n":-2147483648})", kNumber), -2147483648);
  EXPECT_EQ(WebJson::Read(R"({"n":4294967296})", kLong), 4294967296);
}

TEST(WebJsonReading, KeepsTheOffsetThatAnInstantWasWrittenWith) {
  const OffsetTime read = WebJson::Read(R"({"at":"2026-03-01T12:00:00+01:00"})", kInstant);
  EXPECT_EQ(read.Offset, 60min);
  EXPECT_EQ(read.ToString(), "2026-03-01T12:00:00.0000000+01:00");
  EXPECT_EQ(WebJson::Read(R"({"at":"2026-03-01T12:00:00Z"})", kInstant).ToString(),
            "2026-03-01T12:00:00.0000000+00:00");
  // Utc has the offset taken out: 12:00 at +01:00 and 11:00 at Z are the same moment, though they
  // print differently.
  EXPECT_EQ(read.Utc, WebJson::Read(R"({"at":"2026-03-01T11:00:00Z"})", kInstant).Utc);
}

// Only the date is moved; the time of day and the offset stay, so 4052-03-01T12:00:00.5+05:30
// becomes 2262-04-09 at the same time and offset. Both end days lie just inside what a signed
// 64-bit count of nanoseconds from 1970 can reach.
TEST(WebJsonReading, AnInstantBeyondTheClocksYearsStandsOnItsLastOrFirstDay) {
  const struct {
    const char* Written;
    const char* Read;
  } cases[] = {
      {"9999-12-31T23:59:59.9999999Z", "2262-04-09T23:59:59.9999999+00:00"},
      {"4052-03-01T12:00:00.5+05:30", "2262-04-09T12:00:00.5000000+05:30"},
      {"0001-01-01T00:00:00Z", "1677-09-24T00:00:00.0000000+00:00"},
  };
  for (const auto& [written, read] : cases) {
    const auto instant = OffsetTime::Parse(written);
    // Stops here on failure, because the optional is dereferenced next.
    ASSERT_TRUE(instant) << written;
    EXPECT_EQ(instant->ToString(), read);
    EXPECT_EQ(OffsetTime::Parse(read), instant) << written;
  }
  // A far date still sorts after an ordinary one near the end of the range.
  EXPECT_GT(OffsetTime::Parse("9999-12-31T00:00:00Z")->Utc,
            OffsetTime::Parse("2262-01-01T00:00:00Z")->Utc);
}

TEST(WebJsonReading, AnOptionalMemberThatIsNullIsAbsent) {
  const auto optional = [](const json::Value& root) {
    return std::tuple(WebJson::OptionalText(root, "t"), WebJson::OptionalNumber(root, "n"),
                      WebJson::OptionalFlag(root, "f"), WebJson::OptionalInstant(root, "i"),
                      WebJson::OptionalTexts(root, "l"),
                      WebJson::OptionalNamed<DuelSeat>(root, "s"));
  };
  const auto none = std::tuple(std::optional<std::string>(), std::optional<std::int32_t>(),
                               std::optional<bool>(), std::optional<OffsetTime>(),
                               std::optional<wire::List<std::string>>(), std::optional<DuelSeat>());
  EXPECT_EQ(WebJson::Read("{}", optional), none);
  EXPECT_EQ(WebJson::Read(R"({"t":null,"n":null,"f":null,"i":null,"l":null,"s":null})", optional),
            none);
  // A root that is no object counts as having no members, where the reader of a required text
  // refuses it.
  EXPECT_EQ(WebJson::Read("[]", optional), none);
  // Optional covers a missing or null member, not one of the wrong kind.
  EXPECT_EQ(RefusalOf(R"({"t":1})",
                      [](const json::Value& root) { return WebJson::OptionalText(root, "t"); }),
            "the web server's answer carried a field as a type `docs/WEB_SERVER.md` §10 does not "
            "document for it: the value asked for is a String, and the answer's is Number");
}

TEST(WebJsonReading, ListsOfTextsHoldNoNull) {
  EXPECT_TRUE(WebJson::Read(R"({"names":[]})", kTexts).empty());
  const auto names = WebJson::Read(R"({"names":["b","a"]})", kTexts);
  // The order is the one sent; nothing is sorted.
  EXPECT_EQ(names.ToVector(), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(RefusalOf(R"({"names":["a",null]})", kTexts),
            "the web server answered a null inside `names`, where the contract carries strings");
  EXPECT_EQ(RefusalOf(R"({"names":{"a":1}})", kTexts),
            "the web server answered Object, where the contract carries a list");
}

TEST(WebJsonReading, CountsKeepTheLastOfARepeatedName) {
  // The second "a" replaces the first, which leaves two entries: a is 2 and b is 3.
  const auto counts = WebJson::Read(R"({"cards":{"a":1,"b":3,"a":2}})", kCounts);
  ASSERT_EQ(counts.size(), 2u);
  EXPECT_EQ(*counts.Find("a"), 2);
  EXPECT_EQ(*counts.Find("b"), 3);
  EXPECT_TRUE(WebJson::Read(R"({"cards":{}})", kCounts).empty());
  EXPECT_EQ(RefusalOf(R"({"cards":{"a":2.5}})", kCounts),
            "the web server answered a count inside `cards` as something that is not a whole "
            "number");
  EXPECT_EQ(RefusalOf(R"({"cards":[]})", kCounts),
            "the web server answered `cards` as Array, where the contract carries an object of "
            "counts");
}

TEST(WebJsonReading, AnOpaqueValueKeepsItsTextAsWritten) {
  const auto opaque = [](const json::Value& root) { return WebJson::OpaqueText(root, "r"); };
  // Spaces inside the value are kept and those around it are dropped. A string keeps its quotes
  // and escapes, so the result is itself JSON.
  EXPECT_EQ(WebJson::Read(R"({"r": {"a" : [1, 2]} })", opaque), R"({"a" : [1, 2]})");
  EXPECT_EQ(WebJson::Read(R"({"r":"x\"y"})", opaque), R"("x\"y")");
  EXPECT_EQ(WebJson::Read(R"({"r":null})", opaque), std::nullopt);
}

TEST(WebJsonReading, TellsTheCodeOfARefusalBodyAndNeverFails) {
  EXPECT_EQ(WebJson::Refusal(R"({"error":"no_seat"})"), "no_seat");
  // An empty code is still a code, distinct from the nullopt that the bodies below give.
  EXPECT_EQ(WebJson::Refusal(R"({"error":""})"), "");
  for (const auto* text :
       {"", "nope", "[]", R"({"code":"x"})", R"({"error":5})", R"({"error":null})"})
    EXPECT_EQ(WebJson::Refusal(text), std::nullopt) << text;
}

TEST(WebJsonWriting, WritesCompactMembersInOrderAndLeavesOutMissingTexts) {
  EXPECT_EQ(WebJson::Body({{"username", "ann"}, {"email", std::nullopt}, {"password", "p\"w"}}),
            R"({"username":"ann","password":"p\"w"})");
  EXPECT_EQ(WebJson::Body({{"deck", std::nullopt}}), "{}");
  // The flag is passed first but written last.
  EXPECT_EQ(WebJson::Body({"acceptsMatchOffers", true}, {{"deck", "d1"}}),
            R"({"deck":"d1","acceptsMatchOffers":true})");
  EXPECT_EQ(WebJson::RankedEntry("fp", std::nullopt, std::nullopt),
            R"({"cardSetFingerprint":"fp","acceptsMatchOffers":true})");
  // Inside notify an unset text is written as null, whereas an unset deck in the call above is
  // left out altogether.
  EXPECT_EQ(WebJson::RankedEntry("fp", "d1", MatchNotify{.Title = std::nullopt, .Body = "Go"}),
            R"({"cardSetFingerprint":"fp","deck":"d1","acceptsMatchOffers":true,)"
            R"("notify":{"apnsToken":null,"title":null,"body":"Go"}})");
}

TEST(WebJsonWriting, WritesADeckWithOnlyWhatItHas) {
  // An empty nexusDeck is written as [], while the optional parts that are not set yet do not
  // appear.
  Deck deck{.Id = "d1", .Name = "Ember", .MainDeck = {"c1", "c1"}, .NexusDeck = {}};
  EXPECT_EQ(WebJson::Body(deck),
            R"({"id":"d1","name":"Ember","mainDeck":["c1","c1"],"nexusDeck":[]})");
  deck.MainFinishes = wire::List<std::string>{"foil", "nonfoil"};
  // Once there is a presentation, its unset members are written as null. The null in featured
  // keeps "c1" in second place.
  deck.Presentation = DeckPresentationView{.Playmat = "mat", .Featured = {std::nullopt, "c1"}};
  EXPECT_EQ(
      WebJson::Body(deck),
      R"({"id":"d1","name":"Ember","mainDeck":["c1","c1"],"nexusDeck":[],)"
      R"("mainFinishes":["foil","nonfoil"],)"
      R"("presentation":{"sleeve":null,"playmat":"mat","arena":null,"featured":[null,"c1"]}})");
}

}  // namespace
}  // namespace quennath::web
