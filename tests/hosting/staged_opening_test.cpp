/*
 * Checks how a staged opening document is read: its card set, its seats' decks, the catalogue
 * request made from it and the errors for a document that lacks them. The `StagedBaseSet` cases
 * hand small JSON texts straight to the reader, so they do not depend on the staged resource. The
 * `BaseSetOpening` cases read the real resource and need it written beforehand. Valid JSON that
 * names too little must fail as an `InvalidOperationError` with an exact message, while broken
 * JSON and deck entries that are not strings must fail as a `JsonError`.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/files.h"
#include "core/json.h"
#include "hosting/staged_base_set.h"
#include "hosting/staged_document.h"
#include "platform/host/resources.h"
#include "support/starter_decklists.h"
#include "support/temporary_folder.h"
#include "wire/protocol_json.h"

namespace quennath::hosting {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::ThrowsMessage;

// `ThrowsMessage` with a plain string compares the whole text, so a change of wording in
// `StagedBaseSet` has to be made here too.
constexpr const char* kNoCardSet =
    "the staged document at Resources/QuennathBaseSetOpeningSeed1 names no card set, so it does "
    "not open the compiled set at all. It is written by `quennath-stage-openings` when the "
    "`staged-openings` target is built";

std::vector<std::string> Ids(const wire::List<std::string>& ids) {
  return {ids.begin(), ids.end()};
}

// Drops the order and keeps the copies, so a deck can be compared with a decklist kept as counts:
// "a", "b", "a" becomes a:2, b:1.
std::map<std::string, int> Counted(const wire::List<std::string>& ids) {
  std::map<std::string, int> counted;
  for (const std::string& id : ids) ++counted[id];
  return counted;
}

TEST(StagedBaseSet, ReadsTheCardSetAndAsksForItsCatalogueWithoutWhiteSpace) {
  // The blanks around the colon and the other members must not reach the request, which carries
  // the card set's name alone.
  const std::string document = R"({ "seed": 3, "cardSet" : "base", "playerOne": {} })";
  EXPECT_EQ(StagedBaseSet::CardSet(document), "base");
  EXPECT_EQ(StagedBaseSet::RequestFor(document), R"({"cardSet":"base"})");
  // The name is written again as a JSON string, however it was spelt.
  EXPECT_EQ(StagedBaseSet::RequestFor(R"({"cardSet":"a\"b\u00e9"})"),
            "{\"cardSet\":\"a\\\"b\xc3\xa9\"}");
}

TEST(StagedBaseSet, ADocumentThatNamesNoCardSetIsAFaultOfTheBuild) {
  // Each text parses, so the failure is about content: the member is absent, a number, null or an
  // array, the root is an array, or the name sits inside a seat, where it does not count.
  for (const char* document :
       {R"({})", R"({"cardSet": 7})", R"({"cardSet": null})", R"({"cardSet": ["base"]})",
        R"(["cardSet", "base"])", R"({"playerOne": {"cardSet": "base"}})"}) {
    EXPECT_THAT([&] { StagedBaseSet::CardSet(document); },
                ThrowsMessage<InvalidOperationError>(kNoCardSet))
        << document;
    EXPECT_THAT([&] { StagedBaseSet::RequestFor(document); },
                ThrowsMessage<InvalidOperationError>(kNoCardSet))
        << document;
  }
}

TEST(StagedBaseSet, TextThatIsNotStrictJsonFailsAsJson) {
  // In turn an empty text, a trailing comma, a comment and a second value after the first.
  // `Decklist` has to reject them as JSON too, before it misses the seat.
  for (const char* document : {"", R"({"cardSet": "base",})", "// staged\n{\"cardSet\": \"base\"}",
                               R"({"cardSet": "base"} {})"}) {
    EXPECT_THROW(StagedBaseSet::CardSet(document), json::JsonError) << document;
    EXPECT_THROW(StagedBaseSet::Decklist(document, "playerOne"), json::JsonError) << document;
  }
}

TEST(StagedBaseSet, ReadsEachSeatsDecksInDocumentOrder) {
  // Seat Two writes its decks in the other order, so they must be found by name. "a" stands twice
  // in seat One's main deck and both copies have to survive, in place.
  const std::string document = R"({
    "cardSet": "base",
    "playerOne": {"mainDeck": ["c", "a", "b", "a"], "nexusDeck": ["n2", "n1"], "hand": 5},
    "playerTwo": {"nexusDeck": ["m"], "mainDeck": []}
  })";
  const auto one = StagedBaseSet::Decklist(document, "playerOne");
  EXPECT_THAT(Ids(one.MainDeck), ElementsAre("c", "a", "b", "a"));
  EXPECT_THAT(Ids(one.NexusDeck), ElementsAre("n2", "n1"));
  EXPECT_FALSE(one.MainFinishes);
  EXPECT_FALSE(one.NexusFinishes);

  const auto two = StagedBaseSet::Decklist(document, "playerTwo");
  EXPECT_THAT(Ids(two.MainDeck), IsEmpty());
  EXPECT_THAT(Ids(two.NexusDeck), ElementsAre("m"));
}

TEST(StagedBaseSet, AMissingSeatOrDeckNamesWhatIsMissing) {
  // A deck of the wrong type counts as missing: `playerTwo` has a string for `mainDeck`, and
  // `playerThree` is a number, so `mainDeck` is the deck named for it.
  const std::string document = R"({
    "cardSet": "base",
    "playerOne": {"mainDeck": ["a"]},
    "playerTwo": {"mainDeck": "a", "nexusDeck": []},
    "playerThree": 4
  })";
  struct Case {
    const char* named;
    const char* message;
  };
  for (const Case& c : {
           Case{"playerFour",
                "the staged document at Resources/QuennathBaseSetOpeningSeed1 carries no "
                "`playerFour`, so it opens a duel between nobody. It is written by "
                "`quennath-stage-openings` when the `staged-openings` target is built"},
           Case{"playerOne", "the staged document's `playerOne` carries no `nexusDeck` array"},
           Case{"playerTwo", "the staged document's `playerTwo` carries no `mainDeck` array"},
           Case{"playerThree", "the staged document's `playerThree` carries no `mainDeck` array"},
       }) {
    EXPECT_THAT([&] { StagedBaseSet::Decklist(document, c.named); },
                ThrowsMessage<InvalidOperationError>(c.message))
        << c.named;
  }
}

TEST(StagedBaseSet, ADeckEntryThatIsNotAStringFailsAsJson) {
  // One bad entry in each deck, so the check has to cover `nexusDeck` too.
  for (const char* document : {R"({"playerOne": {"mainDeck": ["a", 2], "nexusDeck": []}})",
                               R"({"playerOne": {"mainDeck": [], "nexusDeck": [null]}})"}) {
    EXPECT_THROW(StagedBaseSet::Decklist(document, "playerOne"), json::JsonError) << document;
  }
}

TEST(StagedDocument, ReadsTheResourceAfreshOnEveryCall) {
  const TemporaryFolder folder;
  const auto file = folder / "Resources/Openings/Fixture.json";
  files::Replace(file, R"({"cardSet": "first"})");
  host::Assets::Mount(folder.Path());

  EXPECT_EQ(StagedBaseSet::CardSet(StagedDocument::Read("Openings/Fixture")), "first");
  // A cached first read would still answer "first" below.
  files::Replace(file, R"({"cardSet": "second"})");
  EXPECT_EQ(StagedBaseSet::CardSet(StagedDocument::Read("Openings/Fixture")), "second");
}

TEST(StagedDocument, AResourceTheBuildDidNotStageNamesTheStepThatWritesIt) {
  // The name goes into the message unchanged, so seed -1 is looked up and reported as
  // `QuennathBaseSetOpeningSeed-1` and not refused as a number.
  const auto message = [](const std::string& name) {
    return "no opening document at Resources/" + name +
           ". It is a build output and is written by `quennath-stage-openings`, which needs a "
           "prior "
           "`cmake --build build --target staged-openings` in the project's root";
  };
  EXPECT_THAT([] { StagedDocument::Read("Openings/Absent"); },
              ThrowsMessage<InvalidOperationError>(message("Openings/Absent")));
  EXPECT_THAT([] { BaseSetOpening::Document(2); },
              ThrowsMessage<InvalidOperationError>(message("QuennathBaseSetOpeningSeed2")));
  EXPECT_THAT([] { BaseSetOpening::Document(-1); },
              ThrowsMessage<InvalidOperationError>(message("QuennathBaseSetOpeningSeed-1")));
}

TEST(BaseSetOpening, IsTheStagedDuelOfTheStarterDecksOverTheBaseSet) {
  EXPECT_EQ(BaseSetOpening::ResourcePath, "QuennathBaseSetOpeningSeed1");
  const std::string document = BaseSetOpening::Document();
  EXPECT_EQ(BaseSetOpening::Document(1), document);
  EXPECT_EQ(StagedBaseSet::CardSet(document), "baseset");

  const auto one = StagedBaseSet::Decklist(document, "playerOne");
  // Compared by counts, since the starter lists hold how many of each card and not their order.
  EXPECT_EQ(Counted(one.MainDeck), kMercenaries.Main);
  EXPECT_EQ(Counted(one.NexusDeck), kMercenaries.NexusCounts());
  const auto two = StagedBaseSet::Decklist(document, "playerTwo");
  EXPECT_EQ(Counted(two.MainDeck), kRiseOfThePhoenix.Main);
  EXPECT_EQ(Counted(two.NexusDeck), kRiseOfThePhoenix.NexusCounts());
}

TEST(BaseSetOpening, IsDescribedByTheRulesLibraryWithEveryCardItsSeatsPlay) {
  const std::string document = BaseSetOpening::Document();
  const auto described = StagedBaseSet::Describe(document);
  ASSERT_TRUE(described.Fingerprint);
  EXPECT_FALSE(described.Fingerprint->empty());

  std::set<std::string> printed;
  // Collected first, so each deck entry is one lookup and a card the catalogue lacks is reported
  // with its seat and id.
  for (const auto& entry : described.Catalogue.Printings) printed.insert(entry.Id.Value);
  for (const char* seat : {"playerOne", "playerTwo"}) {
    const auto decklist = StagedBaseSet::Decklist(document, seat);
    for (const auto& deck : {decklist.MainDeck, decklist.NexusDeck})
      for (const std::string& id : deck) EXPECT_TRUE(printed.contains(id)) << seat << " " << id;
  }
  // Asked again, the library gives the same set: the fingerprint is what a seat is taken with.
  EXPECT_EQ(StagedBaseSet::Describe(document).Fingerprint, described.Fingerprint);
}

TEST(StagedBaseSet, ACardSetTheRulesLibraryLacksIsItsRefusal) {
  // The document has no seats either, yet the error is the library's own, so the card set is what
  // `Describe` fails on.
  EXPECT_THROW(StagedBaseSet::Describe(R"({"cardSet": "elsewhere"})"),
               wire::QuennathBoundaryException);
}

}  // namespace
}  // namespace quennath::hosting
