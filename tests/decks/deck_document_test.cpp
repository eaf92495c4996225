/*
 * Checks a deck as it is kept in its JSON file, and the lists of copies inside it. A deck has a
 * main and a nexus part, where each copy is a card with a finish, and may have a dress, which
 * Dress creates when there is none and Presentation shows. Write and Parse have to agree with each
 * other. Parse refuses a text whose id, cards or finishes are wrong, but reads a missing part or
 * an odd dress as empty.
 */
#include "decks/deck_document.h"

#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"

namespace quennath::decks {
namespace {

using testing::ElementsAre;

DeckDocument Squires() {
  DeckDocument deck("starter-mercenaries", "SD: Mercenaries");
  deck.MainDeck().Add("baseset-brave-squire", Finish::Foil);
  // A copy added without a finish is nonfoil.
  deck.MainDeck().Add("baseset-brave-squire");
  deck.Dress().Sleeve = "ember";
  deck.Dress().Feature(0, "baseset-brave-squire");
  return deck;
}

TEST(DeckDocument, WritesTheDeckFileIndentedWithFinishesOnlyWhereOneIsFiner) {
  // One foil is enough for the main deck to get a list of finishes, with an entry for each card in
  // the same order; the nexus deck gets none. Once there is a dress, its unset fields are written
  // as null, with all three featured slots.
  EXPECT_EQ(Squires().Write(), R"({
  "id": "starter-mercenaries",
  "name": "SD: Mercenaries",
  "mainDeck": [
    "baseset-brave-squire",
    "baseset-brave-squire"
  ],
  "nexusDeck": [],
  "mainFinishes": [
    "foil",
    "nonfoil"
  ],
  "presentation": {
    "sleeve": "ember",
    "playmat": null,
    "arena": null,
    "featured": [
      "baseset-brave-squire",
      null,
      null
    ]
  }
})");

  DeckDocument plain("p", "");
  plain.NexusDeck().Add("baseset-holy-grail");
  EXPECT_EQ(plain.Write(), R"({
  "id": "p",
  "name": "",
  "mainDeck": [],
  "nexusDeck": [
    "baseset-holy-grail"
  ]
})");
}

TEST(DeckDocument, ReadsBackWhatItWrote) {
  DeckDocument deck = Squires();
  deck.NexusDeck().Add("baseset-dragon-knight", Finish::Signature);
  deck.Name = "Ünïcode \"quoted\" name";
  // Parse returns an optional, so a failed parse would compare unequal here rather than be read.
  EXPECT_EQ(DeckDocument::Parse(deck.Write()), deck);

  DeckDocument undressed("u", "U");
  // Called only for its effect, which is to make an empty dress. That is not the same as having no
  // dress, and the file has to keep the difference.
  undressed.Dress();
  const auto read = DeckDocument::Parse(undressed.Write());
  ASSERT_TRUE(read);
  ASSERT_TRUE(read->Presentation);
  EXPECT_TRUE(read->Presentation->Empty());
}

TEST(DeckDocument, ReadsNothingFromATextThatIsNotADeck) {
  // An id has to be a string that is not empty, and a card has to be a string. A list of finishes
  // that is not empty must match its cards one to one, so two cards with one finish fail just as
  // one card with two does. Names of finishes are in lower case only.
  for (const char* text : {
           "",
           "[]",
           "null",
           "{",
           R"({"name": "x"})",
           R"({"id": ""})",
           R"({"id": 7})",
           R"({"id": "a", "mainDeck": [1]})",
           R"({"id": "a", "mainDeck": "x"})",
           R"({"id": "a", "mainDeck": ["x", "y"], "mainFinishes": ["foil"]})",
           R"({"id": "a", "mainDeck": ["x"], "mainFinishes": ["foil", "foil"]})",
           R"({"id": "a", "mainDeck": ["x"], "mainFinishes": ["Foil"]})",
           R"({"id": "a", "mainDeck": ["x"], "mainFinishes": [null]})",
           R"({"id": "a", "nexusDeck": ["x"], "nexusFinishes": {}})",
           R"({"id": "a\ud800"})",
       })
    EXPECT_FALSE(DeckDocument::Parse(text)) << text;
}

TEST(DeckDocument, ReadsWhatIsMissingOrOddAsEmpty) {
  // A null deck is empty, and the empty list of finishes fits it. The empty card id stays, as it
  // is a string.
  const auto deck = DeckDocument::Parse(
      R"({"id": "a", "mainDeck": null, "nexusDeck": ["", "n"], "mainFinishes": [],
          "extra": {"ignored": true}})");
  ASSERT_TRUE(deck);
  EXPECT_EQ(deck->Name, "");
  EXPECT_TRUE(deck->MainDeck().Empty());
  EXPECT_THAT(deck->NexusDeck().Cards(), ElementsAre("", "n"));
  EXPECT_FALSE(deck->Presentation);

  const auto stringDress = DeckDocument::Parse(R"({"id": "a", "presentation": "ember"})");
  ASSERT_TRUE(stringDress);
  EXPECT_FALSE(stringDress->Presentation);

  // Empty strings and values of another type leave a field unset. Of the five featured entries the
  // first three are read, and the empty one among them is an empty slot.
  const auto dressed = DeckDocument::Parse(
      R"({"id": "a", "presentation": {"sleeve": "", "arena": 3, "playmat": "felt",
          "featured": ["a", "", null, "d", "e"]}})");
  ASSERT_TRUE(dressed && dressed->Presentation);
  EXPECT_EQ(dressed->Presentation->Sleeve, std::nullopt);
  EXPECT_EQ(dressed->Presentation->Arena, std::nullopt);
  EXPECT_EQ(dressed->Presentation->Playmat, "felt");
  EXPECT_THAT(dressed->Presentation->Featured(),
              ElementsAre(std::optional<std::string>("a"), std::nullopt, std::nullopt));
}

TEST(DeckDocument, FindsTheFinestFinishAndTheDistinctPrintings) {
  DeckDocument deck("d", "D");
  deck.MainDeck().Add("a", Finish::Signature);
  deck.MainDeck().Add("b");
  deck.NexusDeck().Add("a", Finish::Foil);
  deck.NexusDeck().Add("c");
  deck.NexusDeck().Add("b", Finish::Foil);
  // The finest copy counts wherever it lies: a is signature in the main deck, and b is foil only
  // in the nexus deck. A card that is in neither reads as nonfoil.
  EXPECT_EQ(deck.Finest("a"), Finish::Signature);
  EXPECT_EQ(deck.Finest("b"), Finish::Foil);
  EXPECT_EQ(deck.Finest("z"), Finish::NonFoil);
  EXPECT_THAT(deck.Printings(), ElementsAre("a", "b", "c"));
}

TEST(DeckDocument, KeepsEachFinishBesideItsCard) {
  DeckCopies part;
  part.Add("a", Finish::Foil);
  // Inserting in front moves the foil along with its card to place 1.
  part.Insert(0, "b", Finish::Signature);
  part.Add("c");
  EXPECT_THAT(part.Finishes(), ElementsAre(Finish::Signature, Finish::Foil, Finish::NonFoil));
  // The new card does not take over the signature finish of the one it replaces.
  part.Set(0, "d");
  EXPECT_EQ(part.FinishOf(0), Finish::NonFoil);
  EXPECT_TRUE(part.Remove("a"));
  EXPECT_FALSE(part.Remove("a"));
  EXPECT_THAT(part.Copies(), ElementsAre(DeckCopy{"d", Finish::NonFoil}, DeckCopy{"c"}));
  EXPECT_EQ(part.IndexOf("c"), 1);
  EXPECT_EQ(part.IndexOf("a"), -1);
  EXPECT_TRUE(part.AllNonFoil());

  // Two copies are left, at 0 and 1, so 2 is out of range. Insert is tried at 3, since 2 is the
  // place just behind the last copy.
  EXPECT_THROW(part.Refinish(2, Finish::Foil), ArgumentOutOfRangeError);
  EXPECT_THROW(part.RemoveAt(2), ArgumentOutOfRangeError);
  EXPECT_THROW(part.Insert(3, "x"), ArgumentOutOfRangeError);
  EXPECT_THROW(static_cast<void>(part[2]), ArgumentOutOfRangeError);
}

TEST(DeckDocument, RefusesAnEmptyIdAndAFourthFeaturedSlot) {
  EXPECT_THROW(DeckDocument("", "x"), ArgumentError);
  EXPECT_THROW(Squires().CopyAs("", "x"), ArgumentError);
  DeckPresentation presentation;
  EXPECT_THROW(presentation.Feature(3, "x"), ArgumentOutOfRangeError);
  presentation.Feature(2, "x");
  // An empty id clears the slot again. The refused fourth slot has left nothing behind either, so
  // the dress is empty.
  presentation.Feature(2, "");
  EXPECT_TRUE(presentation.Empty());
}

TEST(DeckDocument, CopiesUnderAnotherIdWithADressOfItsOwn) {
  const DeckDocument source = Squires();
  DeckDocument copy = source.CopyAs("other", "Other");
  EXPECT_EQ(copy.Id(), "other");
  EXPECT_EQ(copy.MainDeck(), source.MainDeck());
  // The copy brought its dress along; changing it must not reach the source.
  copy.Dress().Sleeve = "ashen";
  EXPECT_EQ(source.Presentation->Sleeve, "ember");
}

}  // namespace
}  // namespace quennath::decks
