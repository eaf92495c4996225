/*
 * Checks deck codes both ways: a deck written as a code and read back, and many texts that have to
 * be refused. As CodeOf builds it, a code is a version byte and a raw deflate stream of JSON,
 * taken together as one big number and written in base 62 after the prefix. Tests pass CodeOf a
 * body of their own, well formed or not, and give the result to Read, which decodes it against the
 * catalogue. A reading holds an outcome, the deck if there is one, and the number of unknown
 * cards.
 */
#include "decks/deck_code.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "decks/starter_decks.h"
#include "rules/cards/card_set.h"

namespace quennath::decks {
namespace {

using testing::ElementsAre;
using testing::MatchesRegex;

// A character's place is its value: 0 to 9, then A to Z for 10 to 35, then a to z for 36 to 61.
// Case therefore counts.
constexpr std::string_view kDigits =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

/// The code of a body, made here rather than by the code under test. `finish` false leaves the
/// stream without its last block.
std::string CodeOf(std::string_view body, std::uint8_t version = 1, bool finish = true) {
  z_stream stream{};
  // Negative window bits make zlib write a bare deflate stream, without header or checksum.
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
  std::vector<std::uint8_t> bytes(deflateBound(&stream, body.size()) + 16);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
  stream.avail_in = static_cast<uInt>(body.size());
  // The stream starts at the second byte; the first is kept for the version.
  stream.next_out = bytes.data() + 1;
  stream.avail_out = static_cast<uInt>(bytes.size() - 1);
  // A sync flush puts out all the data but no final block, so the stream never says that it has
  // ended.
  deflate(&stream, finish ? Z_FINISH : Z_SYNC_FLUSH);
  bytes.resize(stream.total_out + 1);
  deflateEnd(&stream);
  // The version leads the number. A zero here would vanish like any leading zero, and the byte
  // could not be read back.
  bytes[0] = version;

  std::string digits;
  // Long division by 62, one digit a pass, until the number is zero. The bytes 01 00 are 256: the
  // first pass leaves 4 with remainder 8, the second leaves 0 with remainder 4, which gives "48",
  // and 4 * 62 + 8 is 256.
  while (std::ranges::any_of(bytes, [](std::uint8_t byte) { return byte != 0; })) {
    unsigned remainder = 0;
    for (std::uint8_t& byte : bytes) {
      const unsigned value = remainder * 256 + byte;
      // The remainder is at most 61, so value is at most 15871 and the quotient at most 255, which
      // fits the byte.
      byte = static_cast<std::uint8_t>(value / 62);
      remainder = value % 62;
    }
    // The lowest digit comes out first, so each one goes in front of those before it.
    digits.insert(digits.begin(), kDigits[remainder]);
  }
  return "quennath://" + digits;
}

// Built on the first call and shared by the tests from then on.
const DeckGuidance& BaseSet() {
  static const DeckGuidance guidance(rules::Catalogue());
  return guidance;
}

DeckCodeReading Read(std::string_view text) { return DeckCode::Decode(text, BaseSet()); }

DeckCodeOutcome OutcomeOf(std::string_view text) { return Read(text).Outcome; }

// An entry is a card id with its number of copies.
constexpr std::string_view kSquires =
    R"({"name":"Squires","main":[["baseset-brave-squire",3]],"legends":[],"wishes":[]})";

TEST(DeckCode, WritesACodeThatReadsBackLaneByLane) {
  DeckDocument deck("mine", "Fünf «Drachen»");
  for (const char* card : {"baseset-blacksmith", "baseset-brave-squire", "baseset-blacksmith"})
    deck.MainDeck().Add(card, Finish::Foil);
  deck.NexusDeck().Add("baseset-holy-grail");
  deck.NexusDeck().Add("baseset-dragon-knight");
  deck.Dress().Sleeve = "ember";

  const std::string code = DeckCode::Encode(deck, BaseSet());
  EXPECT_THAT(code, MatchesRegex("quennath://[0-9A-Za-z]+"));
  const DeckCodeReading reading = Read(code);
  ASSERT_EQ(reading.Outcome, DeckCodeOutcome::Read);
  const DeckDocument& read = *reading.Deck;
  EXPECT_EQ(read.Name, "Fünf «Drachen»");
  // Copies do not come back in the order they were added: the two blacksmiths now stand together,
  // and in the nexus deck the dragon knight comes before the holy grail.
  EXPECT_THAT(read.MainDeck().Cards(),
              ElementsAre("baseset-blacksmith", "baseset-blacksmith", "baseset-brave-squire"));
  // A code carries neither finishes nor dress, so the foils return as nonfoil and there is no
  // presentation.
  EXPECT_TRUE(read.MainDeck().AllNonFoil());
  EXPECT_THAT(read.NexusDeck().Cards(), ElementsAre("baseset-dragon-knight", "baseset-holy-grail"));
  EXPECT_FALSE(read.Presentation);
  EXPECT_THAT(read.Id(),
              MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"));
  // A deck gets a new id each time its code is read, so importing one code twice gives two
  // separate decks.
  EXPECT_NE(Read(code).Deck->Id(), read.Id());
}

TEST(DeckCode, ReadsThePrefixInAnyCaseAndTheDigitsAcrossLines) {
  const std::string code = CodeOf(kSquires);
  std::string shouted = code;
  std::transform(shouted.begin(), shouted.begin() + 11, shouted.begin(), ::toupper);
  std::string broken = code;
  broken.insert(30, "\r\n  \t\v\f");
  for (const auto& text : {code, shouted, broken, " \n" + code + "\n"}) {
    const auto reading = Read(text);
    ASSERT_EQ(reading.Outcome, DeckCodeOutcome::Read) << text;
    EXPECT_EQ(reading.Deck->Name, "Squires");
    EXPECT_EQ(reading.Deck->MainDeck().Count(), 3u);
  }
}

TEST(DeckCode, TellsNothingAndOtherTextsFromCodes) {
  EXPECT_EQ(OutcomeOf(""), DeckCodeOutcome::Empty);
  EXPECT_EQ(OutcomeOf(" \t\r\n"), DeckCodeOutcome::Empty);
  EXPECT_EQ(OutcomeOf("hello"), DeckCodeOutcome::NotACode);
  EXPECT_EQ(OutcomeOf("quennath:/" + CodeOf(kSquires).substr(11)), DeckCodeOutcome::NotACode);
  // Only ASCII white space around a code is skipped. A no-break space in front hides the prefix,
  // so the text is not taken for a code.
  EXPECT_EQ(OutcomeOf("\u00A0" + CodeOf(kSquires)), DeckCodeOutcome::NotACode);
}

TEST(DeckCode, FindsADamagedCodeWhateverItsFault) {
  const std::string good = CodeOf(kSquires);
  std::string upper = good;
  std::ranges::transform(upper, upper.begin(), ::toupper);
  const std::vector<std::string> damaged{
      "quennath://",
      upper,
      good.substr(0, 20) + "\u00A0" + good.substr(20),
      good.substr(0, 20) + "-" + good.substr(20),
      good + "+",
      good.substr(0, good.size() - 4),
      "quennath://1",
      CodeOf(kSquires, 2),
      CodeOf(kSquires, 1, false),
      CodeOf("not json"),
      CodeOf("[]"),
      CodeOf("\xEF\xBB\xBF" + std::string(kSquires)),
      CodeOf(R"({"name":"A\ud800","main":[],"legends":[],"wishes":[]})"),
      CodeOf("{\"name\":\"\xC3\x28\",\"main\":[],\"legends\":[],\"wishes\":[]}"),
      CodeOf(R"({"main":[],"legends":[],"wishes":[]})"),
      CodeOf(R"({"name":null,"main":[],"legends":[],"wishes":[]})"),
      CodeOf(R"({"name":"x","main":[],"legends":[]})"),
      CodeOf(R"({"name":"x","main":null,"legends":[],"wishes":[]})"),
      CodeOf(R"({"name":"x","main":[["baseset-brave-squire",0]],"legends":[],"wishes":[]})"),
      CodeOf(R"({"name":"x","main":[["baseset-brave-squire","3"]],"legends":[],"wishes":[]})"),
      CodeOf(R"({"name":"x","main":[["baseset-brave-squire",2.0]],"legends":[],"wishes":[]})"),
      CodeOf(R"({"name":"x","main":[["baseset-brave-squire",1e0]],"legends":[],"wishes":[]})"),
      CodeOf(
          R"({"name":"x","main":[["baseset-brave-squire",4294967297]],"legends":[],"wishes":[]})"),
      CodeOf(R"({"name":"x","main":[["baseset-brave-squire"]],"legends":[],"wishes":[]})"),
      CodeOf(R"({"name":"x","main":[["baseset-brave-squire",1,1]],"legends":[],"wishes":[]})"),
      CodeOf(R"({"name":"x","main":[[7,1]],"legends":[],"wishes":[]})"),
      CodeOf(R"({"name":"x","main":["baseset-brave-squire"],"legends":[],"wishes":[]})"),
      // Each lane alone is allowed; together they would overflow 32 bits.
      CodeOf(R"({"name":"x","main":[["a",2147483647]],"legends":[["b",2147483647]],)"
             R"("wishes":[["c",2147483647]]})"),
  };
  for (const auto& text : damaged) {
    const DeckCodeReading reading = Read(text);
    EXPECT_EQ(reading.Outcome, DeckCodeOutcome::Damaged) << text;
    EXPECT_FALSE(reading.Deck);
    EXPECT_EQ(reading.Unknown, 0);
  }
}

TEST(DeckCode, ReadsUpToItsLimitsAndNoFurther) {
  // Leading zero digits leave the number as it is, so they lengthen a code and nothing else.
  const std::string good = CodeOf(kSquires);
  // The zeros fill the code to exactly 8192 characters, prefix included; one more zero is too
  // many, though the number is still the same.
  const std::string longest =
      "quennath://" + std::string(8192 - good.size(), '0') + good.substr(11);
  ASSERT_EQ(longest.size(), 8192u);
  EXPECT_EQ(OutcomeOf(longest), DeckCodeOutcome::Read);
  EXPECT_EQ(OutcomeOf("quennath://0" + longest.substr(11)), DeckCodeOutcome::Damaged);

  const std::string body(kSquires);
  // Blanks after the JSON change nothing in it and deflate to almost nothing, so it is the
  // unpacked size that is tested here: 65536 bytes pass and 65537 do not.
  EXPECT_EQ(OutcomeOf(CodeOf(body + std::string(65536 - body.size(), ' '))), DeckCodeOutcome::Read);
  EXPECT_EQ(OutcomeOf(CodeOf(body + std::string(65537 - body.size(), ' '))),
            DeckCodeOutcome::Damaged);

  const auto most =
      Read(CodeOf(R"({"name":"x","main":[["baseset-brave-squire",65535]],"legends":[],)"
                  R"("wishes":[["baseset-holy-grail",1]]})"));
  ASSERT_EQ(most.Outcome, DeckCodeOutcome::Read);
  // The limit holds for the lanes together: 65535 + 1 copies are read, while 65535 + 2 are damage.
  EXPECT_EQ(most.Deck->MainDeck().Count() + most.Deck->NexusDeck().Count(), 65536u);
  EXPECT_EQ(OutcomeOf(CodeOf(R"({"name":"x","main":[["baseset-brave-squire",65535]],)"
                             R"("legends":[],"wishes":[["baseset-holy-grail",2]]})")),
            DeckCodeOutcome::Damaged);
}

TEST(DeckCode, CountsTheDistinctCardsThatTheCardSetLacks) {
  const auto two = Read(CodeOf(R"({"name":"x","main":[["ghost",3],["baseset-blacksmith",1]],)"
                               R"("legends":[["spectre",1]],"wishes":[["ghost",1]]})"));
  EXPECT_EQ(two.Outcome, DeckCodeOutcome::UnknownCards);
  EXPECT_FALSE(two.Deck);
  // Distinct ids count, not copies: ghost stands in two lanes with four copies and is one, spectre
  // is the other.
  EXPECT_EQ(two.Unknown, 2);
  EXPECT_EQ(two.Message(), "That deck uses 2 cards this version of Quennath doesn't have.");

  // An empty id is a string like any other, so it is an unknown card and not damage.
  const auto one = Read(CodeOf(R"({"name":"x","main":[],"legends":[["",1]],"wishes":[]})"));
  EXPECT_EQ(one.Outcome, DeckCodeOutcome::UnknownCards);
  EXPECT_EQ(one.Message(), "That deck uses 1 card this version of Quennath doesn't have.");

  // A default DeckGuidance knows no cards, so even the squire is unknown, and its three copies
  // count once.
  EXPECT_EQ(DeckCode::Decode(CodeOf(kSquires), DeckGuidance()).Unknown, 1);
}

TEST(DeckCode, NamesANamelessDeckAsANewOne) {
  // An empty name is allowed, while a missing or null one is damage. Keys that the format does not
  // know are passed over.
  const auto reading =
      Read(CodeOf(R"({"name":"","main":[],"legends":[],"wishes":[],"extra":[1]})"));
  ASSERT_EQ(reading.Outcome, DeckCodeOutcome::Read);
  EXPECT_EQ(reading.Deck->Name, "NEW DECK");
  EXPECT_TRUE(reading.Deck->MainDeck().Empty());
}

TEST(DeckCode, SaysEachOutcomeToThePlayer) {
  EXPECT_EQ(DeckCode::Say(DeckCodeOutcome::Read, 0), "");
  EXPECT_EQ(DeckCode::Say(DeckCodeOutcome::Empty, 0),
            "The clipboard is empty. Copy a deck code, then press IMPORT.");
  EXPECT_EQ(DeckCode::Say(DeckCodeOutcome::NotACode, 0),
            "The clipboard doesn't hold a Quennath deck code.");
  EXPECT_EQ(DeckCode::Say(DeckCodeOutcome::Damaged, 0),
            "That deck code is damaged or incomplete. Copy the whole code and try again.");
  // The number matters for this outcome, which groups its thousands with a comma.
  EXPECT_EQ(DeckCode::Say(DeckCodeOutcome::UnknownCards, 1234),
            "That deck uses 1,234 cards this version of Quennath doesn't have.");
  EXPECT_EQ(DeckCode::Say(DeckCodeOutcome::AccountFull, 0),
            "You already have 100 decks, the most an account can hold. Delete one to make room.");
}

}  // namespace
}  // namespace quennath::decks
