/*
 * Plays the cards from a table of small scripted duels and checks the card data around them.
 * `BoardOf` turns the two board texts of a case into an opening, `Rehearsal` plays the script on
 * it, and the summary of the final position is compared with the expected text. A second test goes
 * through the card list and demands that each card has such a case, so a new card cannot be added
 * without one. The remaining tests pin one catalogue entry and the rules for legal decks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include "rehearsal.h"
#include "rules/cards/card_set.h"
#include "rules/cards/decks.h"

namespace quennath::rules {
namespace {

// A board is a list of words with one space between them. A bare card name goes where its kind
// belongs, and a prefix such as `hand:`, `deck:`, `reserve:`, `archive:` or `nexus:` names the
// pile instead. `hp:9` sets the life of the seat, and `damage:2` hurts the creature named last
// before it. Script steps are parted by `; `, and ` > ` sets the answers of a step apart.
struct Case {
  // Take `rune-of-flames` with the script `PlayCard rune > Two` and the outcome `20 | 17`. The
  // step matches the offered `PlayCard rune-of-flames` by its beginning, and `Two` picks the
  // option with that label when a question offers it. The outcome says that One keeps 20 life, Two
  // has lost 3, and neither seat has a hand, a creature or a status left to show.
  std::string_view One, Two, Script, Outcome;
};

// The first word of each case is the card that it is about; a defender's card is the first of
// `Two`.
// clang-format off
constexpr Case kCases[] = {
    {"brave-squire blacksmith", "", "", "20 brave-squire 2/2 blacksmith 1/3 | 20"},
    {"hand:messenger-dragon deck:ignite deck:alpha-wolf", "",
     "PlayCard messenger; TakeScriedCard > alpha-wolf; PlayCard alpha",
     "20 messenger-dragon 2/1 alpha-wolf 2/2 | 20"},
    {"hand:blacksmith deck:damaged-sword", "", "PlayCard black", "20 hand:1 blacksmith 1/3 | 20"},
    {"hand:goldenclad-dragon rune-of-flames", "",
     "PlayCard golden; PlayCard rune > goldenclad-dragon", "20 goldenclad-dragon 4/3 | 20"},
    {"reserve:golden-idol hp:9 hand:wild-boar", "", "PlayCard wild > golden-idol",
     "10 wild-boar 2/1 | 20"},
    {"goldenclad-knight", "alpha-wolf", "Attack; Block", "20 goldenclad-knight 3/2 Golden:1 | 20"},
    {"hand:damaged-sword blacksmith", "", "Attack; Equip", "20 blacksmith 1/3 | 16"},
    {"hand:dragonsteel-sword blacksmith", "alpha-wolf", "Attack; Block; Equip",
     "20 blacksmith 3/2 | 19"},
    {"hand:soulbound-sword hp:9 blacksmith", "", "Attack; Equip", "11 blacksmith 2/3 | 18"},
    {"hand:colosseum blacksmith", "blacksmith", "PlayCard colos",
     "20 blacksmith 2/3 | 20 blacksmith 1/3"},
    {"cleanse ignite hp:9", "", "PlayCard ignite > One; PlayCard cleanse > One", "12 | 20"},
    {"reinforcements deck:brave-squire deck:brave-squire deck:goldenclad-knight", "",
     "PlayCard rein", "20 brave-squire 2/2 brave-squire 2/2 | 20"},
    {"dragons-hoard", "", "PlayCard dragons", "20 hand:1 reserve:8 | 20"},
    {"alpha-wolf", "boss-battle brave-squire", "Attack; UseQuickEffect; Block",
     "20 | 20 brave-squire 1/2"},
    {"nexus:dragon-knight blacksmith dragonsteel-sword", "", "PlayCard dragon-knight",
     "20 dragon-knight 5/5 | 20"},
    {"zuded-dragon", "blacksmith wild-boar", "Attack; Block", "20 zuded-dragon 6/5 | 16"},
    {"holy-grail ignite", "", "PlayCard holy", "24 | 20"},
    {"one-more-chance hp:2 archive:blacksmith", "", "PlayCard one", "6 blacksmith 1/3 | 20"},
    {"to-be-just-like-you wild-boar", "zuded-dragon", "PlayCard to-be",
     "17 wild-boar 6/6 | 20 zuded-dragon 6/6"},

    {"martyr-of-the-phoenix gluttony", "", "PlayCard glut", "20 hand:2 | 18"},
    {"hand:martyr-of-the-phoenix holy-grail", "", "PlayCard holy", "24 | 18"},
    {"hand:studious-sorceress deck:rune-of-flames", "", "PlayCard stud; PlayCard rune > Two",
     "20 studious-sorceress 2/2 | 17"},
    {"storm-elemental", "", "Attack; Attack", "20 storm-elemental 3/4 | 18"},
    {"fire-dancer", "blacksmith", "UseQuickEffect", "20 fire-dancer 2/4 | 20 blacksmith 1/3 Ignite:1"},
    {"hand:flame-elemental", "blacksmith", "PlayCard flame",
     "20 flame-elemental 4/4 | 20 Ignite:1 blacksmith 1/3 Ignite:1"},
    {"hand:staff-of-the-fireborn fire-dancer", "", "Attack; Equip", "20 fire-dancer 3/4 | 15"},
    {"temple-of-the-phoenix storm-elemental", "", "UseQuickEffect", "20 storm-elemental 4/4 | 19"},
    {"alchemy ignite", "", "PlayCard alch", "20 hand:2 | 20"},
    {"rune-of-flames", "", "PlayCard rune > Two", "20 | 17"},
    {"rune-of-knowledge deck:ignite deck:nexus deck:alpha-wolf", "",
     "PlayCard rune; Reorder > alpha-wolf; PlayCard alpha", "20 alpha-wolf 2/2 | 20"},
    {"ignite", "", "PlayCard ignite > Two; EndPhase", "20 | 17 Ignite:2 hand:1"},
    {"nexus deck:ignite", "", "PlayCard nexus; PlayCard ignite > Two", "20 | 20 Ignite:3"},
    {"incinerate", "zuded-dragon", "PlayCard incin > 3", "20 | 20 zuded-dragon 6/1"},
    {"wild-boar", "radiance", "Attack; UseQuickEffect; ChooseBranch 0", "20 wild-boar 2/1 | 20"},
    {"wild-boar", "radiance", "Attack; UseQuickEffect; ChooseBranch 1", "20 | 18"},
    {"phoenix-envoy-hikara", "", "UseQuickEffect; UseQuickEffect", "20 phoenix-envoy-hikara 3/4 | 16"},
    {"the-immortal-phoenix gluttony", "", "PlayCard glut", "20 hand:2 | 20 Ignite:1"},
    {"double-down wild-boar", "", "PlayCard double; Attack; Attack; EndPhase", "20 | 16 hand:1"},
    {"gluttony wild-boar", "", "PlayCard glut", "20 hand:2 | 20"},
    {"immortality blacksmith rune-of-flames", "", "PlayCard immor; PlayCard rune > blacksmith",
     "17 blacksmith 1/1 | 20"},

    {"wild-boar", "messenger-dragon", "Attack; Block", "20 | 19"},
    {"alpha-wolf wild-boar", "", "", "20 alpha-wolf 2/2 wild-boar 3/1 | 20"},
    {"charging-bear", "blacksmith", "Attack; Block", "20 charging-bear 4/2 | 19"},
    {"exploding-imp gluttony", "blacksmith wild-boar", "PlayCard glut", "20 hand:2 | 20 blacksmith 1/2"},
    {"hand:frost-elemental wild-boar", "blacksmith", "PlayCard frost; Attack wild-boar blacksmith",
     "20 wild-boar 2/1 frost-elemental 1/3 | 20 blacksmith 1/1 Frozen:1"},
    {"the-abominable-snowman", "elder-dragon-azuris", "Attack; Block; EndPhase; EndPhase",
     "20 hand:1 the-abominable-snowman 4/1 | 20 hand:1 elder-dragon-azuris 5/1"},
    {"hand:frost-elemental", "the-abominable-snowman", "PlayCard frost",
     "20 frost-elemental 1/3 | 20 the-abominable-snowman 4/6"},
    {"priestess-of-the-radiant-dawn", "", "UseQuickEffect > One",
     "21 priestess-of-the-radiant-dawn 2/4 | 20"},
    {"savage-roar", "alpha-wolf wild-boar", "PlayCard savage", "20 | 20 alpha-wolf 0/2 wild-boar 2/1"},
    {"call-of-the-wild hand:charging-bear hand:alpha-wolf hand:wild-boar", "",
     "PlayCard call; ChooseHandPlays 2", "20 hand:2 charging-bear 5/3 alpha-wolf 2/2 | 20"},
    {"nemesis", "wild-boar", "PlayCard nemesis; Attack; EndPhase", "20 | 18 hand:1 wild-boar 2/1"},
    {"blacksmith", "pitfall", "Attack; UseQuickEffect; EndPhase; EndPhase; PlayCard black",
     "20 blacksmith 1/3 | 20 hand:1"},
    {"nexus:ixiala-the-arctic-wight ignite nexus", "zuded-dragon",
     "PlayCard ixiala > 1; EndPhase; EndPhase",
     "20 hand:1 ixiala-the-arctic-wight 3/5 | 20 hand:1 zuded-dragon 6/4 Frozen:1 Frostbite:2"},
    {"elder-dragon-azuris", "wild-boar blacksmith wild-boar messenger-dragon", "Attack; Block black",
     "20 elder-dragon-azuris 5/6 | 20 messenger-dragon 2/1"},
    {"lady-seraphina", "", "Attack", "23 lady-seraphina 3/6 | 17"},
    {"lets-go-on-an-adventure hand:wild-boar hand:wild-boar hand:wild-boar hand:wild-boar "
     "storm-elemental storm-elemental", "",
     "PlayCard lets; PlayCard wild; PlayCard wild; PlayCard wild; Attack; Attack; Attack; Attack",
     "20 reserve:10 storm-elemental 3/4 storm-elemental 3/4 wild-boar 2/1 wild-boar 2/1 "
     "wild-boar 2/1 | 16"},
    {"start-over wild-boar", "blacksmith zuded-dragon", "PlayCard start", "17 hand:1 | 20 hand:2"},

    {"hand:scrap-salvager deck:scrap-salvager", "", "PlayCard scrap", "20 hand:1 scrap-salvager 1/2 | 20"},
    {"reserve:mobile-repair-unit blacksmith damage:2 hand:wild-boar", "",
     "PlayCard wild > mobile-repair-unit", "20 blacksmith 1/2 wild-boar 2/1 | 20"},
    {"hand:recycle-golem deck:exploding-imp deck:alpha-wolf", "", "PlayCard recycle; PlayCard alpha",
     "20 recycle-golem 3/5 alpha-wolf 2/2 | 20"},
    {"hand:professor-adelaide hand:archmage-paragon", "", "PlayCard prof; PlayCard arch",
     "20 professor-adelaide 3/4 archmage-paragon 4/4 | 20"},
    {"rune-of-flames", "archmage-paragon", "PlayCard rune > Two; UseQuickEffect; Interrupt > One",
     "17 | 20 archmage-paragon 4/4"},
    {"hand:demonbound-paragon gluttony", "ignite", "PlayCard demon; PlayCard glut", "17 hand:2 | 20"},
    {"scrapyard archive:recycle-golem archive:golden-idol", "", "UseQuickEffect",
     "20 golden-idol 2/5 | 20"},
    {"control-the-future deck:ignite deck:alpha-wolf", "",
     "PlayCard control; PickCardsInOrder > alpha-wolf; EndPhase; EndPhase; PlayCard alpha",
     "20 alpha-wolf 2/2 | 20 hand:1"},
    {"the-plague", "blacksmith alpha-wolf", "PlayCard the-plague; EndPhase; EndPhase",
     "20 hand:1 | 20 hand:1 blacksmith 1/1 Poison:3 alpha-wolf 2/1 Poison:2"},
    {"rune-of-flames", "cleanup-time", "PlayCard rune > Two; UseQuickEffect", "20 | 20 hand:1"},
    {"nexus:deus-ex-machina archive:golden-idol archive:golden-idol archive:golden-idol "
     "hand:the-abominable-snowman hand:archmage-paragon", "",
     "PlayCard the-abom; PlayCard deus; PlayCard arch",
     "20 the-abominable-snowman 4/6 archmage-paragon 4/4 deus-ex-machina 4/5 | 20"},
    {"pestilence", "zuded-dragon", "Attack; EndPhase; EndPhase; EndPhase; EndPhase",
     "20 hand:2 pestilence 2/5 | 20 hand:2 zuded-dragon 6/3"},
    {"lance-the-kings-knight", "golden-idol wild-boar", "Attack; Block wild",
     "20 lance-the-kings-knight 4/3 | 20 golden-idol 2/4"},
    {"contract-with-the-devil rune-of-flames", "", "PlayCard contract; PlayCard rune > Two > 1",
     "15 | 17"},
    {"spare-parts deck:scrap-salvager deck:alpha-wolf", "", "PlayCard spare; PlayCard scrap",
     "20 hand:1 scrap-salvager 1/2 | 20"},
};
// clang-format on

TEST(Cards, DoWhatTheirTextSays) {
  for (const Case& played : kCases) {
    // A step that fails is reported from inside `Run`, where the case is unknown, so the trace
    // names both boards.
    SCOPED_TRACE(std::string(played.One) + " against " + std::string(played.Two));
    // Every case gets a duel of its own, and nothing carries over to the next.
    Rehearsal duel(BoardOf(played.One, played.Two));
    // An empty script still plays: `Run` then takes just the routine actions until none is on
    // offer.
    duel.Run(played.Script);
    // The whole text has to match, so side effects count too. An empty hand and a Reserve of seven
    // cards go unprinted, which is why `dragons-hoard`, ending with eight, expects `reserve:8`.
    // When `Run` gives up early this line is still reached, and its message shows how far the duel
    // got.
    EXPECT_EQ(duel.Summary(), played.Outcome);
  }
}

TEST(Cards, EachHasACaseItsOwnSerialAndTheFlagThatItPrints) {
  // Holds views into the card definitions, so it is of use just as long as those stay in place.
  std::set<std::string_view> serials;
  for (const CardDefinition& card : AllCards()) {
    SCOPED_TRACE(card.Id);
    // Cuts the id after its first hyphen and leaves the later ones alone: `baseset-wild-boar`
    // becomes `wild-boar`.
    const std::string name = card.Id.substr(card.Id.find('-') + 1);
    // Looks at the first word of either board and nowhere else. A card that merely helps in other
    // cases does not count as covered.
    EXPECT_TRUE(std::ranges::any_of(kCases, [&](const Case& played) {
      // For One the text up to the first space is taken, or the whole board if there is none.
      // Comparing its end lets a pile prefix stand in front, so `hand:blacksmith` counts for
      // `blacksmith`. For Two the name has to open the board, without a prefix.
      return played.Two.starts_with(name) ||
             played.One.substr(0, played.One.find(' ')).ends_with(name);
    }));
    // `insert` reports false in `second` for a serial that is already there, which is how a
    // duplicate shows. A serial of the wrong length fails before it is inserted.
    EXPECT_TRUE(card.Serial.size() == 8 && serials.insert(card.Serial).second);
    // Each line compares two truth values, so it fails both for a printed mark without its flag
    // and for a flag without its mark. An effect with none of the three marks must have none of
    // the three flags.
    for (const Effect& effect : card.Effects) {
      EXPECT_EQ(effect.Text.starts_with("(Fast): "), effect.Flag == Effect::Flags::Fast);
      EXPECT_EQ(effect.Text.starts_with("(Mandatory): "), effect.Flag == Effect::Flags::Mandatory);
      // The comparison goes byte by byte, so this source and the card texts need the same encoding
      // for the sign.
      EXPECT_EQ(effect.Text.starts_with("(∞): "), effect.Flag == Effect::Flags::Repeatable);
    }
  }
}

TEST(Cards, AreCataloguedAsPrinted) {
  // Counted from zero, entry 15 is the sixteenth printing, in step with the `016` of its set code.
  // Putting a card in before it would move it and fail here.
  const wire::CatalogueEntry& zuded = Catalogue().Printings[15];
  EXPECT_EQ(zuded.Id.Value, "baseset-zuded-dragon");
  EXPECT_EQ(zuded.Metadata.SetCode, "SD01-016");
  // Conditions, costs and effects stand on lines of their own, with no line break after the last.
  // The tags and the `(Mandatory): ` mark belong to the text.
  EXPECT_EQ(zuded.RulesText,
            "You have 7+ cards in your Reserve.\nSacrifice 2 creatures.\n<PASSIVE> Overrun.\n"
            "<BATTLE> (Mandatory): Deal 1 to all enemy creatures.");
}

TEST(Decks, AreLegalUntilARuleIsBroken) {
  for (const auto& deck : BotDecks()) EXPECT_EQ(DeckProblem(deck.Main, deck.Nexus), std::nullopt);
  // The first deck is the legal base for the broken ones below. Each differs from it in one point,
  // so that a problem can be put down to that change.
  const auto& deck = BotDecks().front();
  // `DeckProblem` gives an optional that is empty for a legal deck, so true means that a problem
  // was found. `first(29)` needs a deck of at least 29 cards, as a span does not check its bounds;
  // the same goes for the 4 below.
  EXPECT_TRUE(DeckProblem(std::span(deck.Main).first(29), deck.Nexus));
  EXPECT_TRUE(DeckProblem(deck.Main, std::span(deck.Nexus).first(4)));
  for (const char* id : {"baseset-blacksmith", "baseset-gluttony", "nonsense"}) {
    // A fresh copy for each id keeps the card added in one round from spoiling the next.
    auto main = deck.Main.ToVector();
    main.push_back(id);
    EXPECT_TRUE(DeckProblem(main, deck.Nexus)) << id;
  }
}

}  // namespace
}  // namespace quennath::rules
