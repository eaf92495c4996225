/*
 * Plays small authored boards through a few scripted moves and checks what the rules then offer,
 * change or refuse. BoardOf or JSON text gives an Opening, and a Rehearsal opens it, runs its
 * script and keeps the journal. Results are read from the offers to the seat to act, from the
 * summary, from a seat's view or from the journal. The tests under Opening stop earlier, at what
 * Opening::Read and Game::Open accept or reject with ArgumentError.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "core/errors.h"
#include "rehearsal.h"
#include "rules/game/queries.h"

namespace quennath::rules {
namespace {

using wire::PlayerId;
using wire::ProtocolRule;

TEST(Rules, OfferOnlyWhatMayBeDone) {
  // After Script has run, Forbidden must be missing from the offers. In the second row the Boar
  // attacks once, so a second Attack is no longer there; an empty Script checks the board as it
  // was opened.
  const struct {
    std::string_view One, Script, Forbidden;
  } cases[] = {
      {"hand:wild-boar", "PlayCard wild", "Attack"},
      {"wild-boar", "Attack", "Attack"},
      {"golden-idol", "", "Attack"},
      {"charging-bear", "", "EndPhase"},
      {"fire-dancer hand:fire-dancer", "", "PlayCard fire"},
      {"temple-of-the-phoenix", "UseQuickEffect", "UseQuickEffect"},
      {"gluttony immortality wild-boar wild-boar", "PlayCard glut", "PlayCard immor"},
      {"immortality wild-boar hp:3", "", "PlayCard immor"},
      {"one-more-chance hp:6", "", "PlayCard one"},
      {"nexus:pestilence", "", "PlayCard pest"},
      {"zuded-dragon nexus:dragon-knight", "", "PlayCard dragon"},
      {"lady-seraphina hp:29", "", "UseQuickEffect"},
      {"reserve:the-abominable-snowman ignite",
       "PlayCard ignite > Two > wild-boar > wild-boar > wild-boar", "PlayCard the-abom"},
      {"wild-boar wild-boar wild-boar wild-boar wild-boar", "", "PlayCard wild"},
  };
  for (const auto& played : cases) {
    Rehearsal duel(BoardOf(played.One, ""));
    duel.Run(played.Script);
    EXPECT_FALSE(duel.Offers(played.Forbidden)) << played.One;
  }
}

// After Attack it is seat Two that acts, so Offers reads the blocker's choices. The Idol's
// presence takes the Blacksmith out of them, although both creatures are in play.
TEST(Rules, AnAttackCannotBeLetPastACreatureThatMustBlock) {
  Rehearsal duel(BoardOf("wild-boar", "blacksmith golden-idol"));
  duel.Run("Attack");
  EXPECT_TRUE(duel.Offers("Block golden-idol"));
  EXPECT_FALSE(duel.Offers("Block blacksmith"));
}

TEST(Rules, KillingALegendRefundsItsBounty) {
  Rehearsal duel(BoardOf("incinerate", "dragon-knight"));
  duel.Run("PlayCard incinerate > 4");
  // Counts the Reserve of seat One, which played the Spell, not that of the side that loses the
  // Dragon Knight.
  EXPECT_EQ(ReserveOf(duel.Played.Position(), PlayerId::One, true).size(), 3u);
}

TEST(Rules, DeckOutDamageGrowsUntilItDecidesTheDuel) {
  Opening opening = BoardOf("", "hp:3");
  // BoardOf puts 4 Boars at the bottom of each deck, so the deck must be emptied here for the draw
  // to fail.
  opening.Sides[1].MainDeck.clear();
  Rehearsal duel(opening);
  duel.Run("EndPhase");
  EXPECT_EQ(duel.Summary(), "20 | 2");
  // The first failed draw took 1, from 3 HP to 2. The next must take at least 2 to win the duel:
  // another 1 would leave seat Two alive and the result unset.
  duel.Run("EndPhase; EndPhase");
  EXPECT_EQ(duel.Played.Result(), wire::GameResult::Won{PlayerId::One});
}

TEST(Rules, ACardsEffectCanDecideTheDuel) {
  // 39 and 40 HP stand on either side of the effect's condition, so a shift by one in either
  // direction fails the test.
  EXPECT_FALSE(Rehearsal(BoardOf("lady-seraphina hp:39", "")).Offers("UseQuickEffect"));
  Rehearsal duel(BoardOf("lady-seraphina hp:40", ""));
  duel.Run("UseQuickEffect");
  // Using the effect only leaves a pending result, which seat Two can see as well. The duel is won
  // once the phase has ended.
  EXPECT_EQ(duel.Played.View(PlayerId::Two).PendingDuelResults.size(), 1u);
  duel.Run("EndPhase");
  EXPECT_EQ(duel.Played.Result(), wire::GameResult::Won{PlayerId::One});
}

TEST(Rules, ACurseFiredFromWhereNobodySeesIsHeardAsHidden) {
  // Milled, the Salvager's Curse triggers in the Archive; recycled before it fires, it fires from
  // the deck, where nobody sees it.
  Rehearsal duel(BoardOf("hand:recycle-golem deck:scrap-salvager deck:wild-boar", ""));
  // Stops here if the Golem cannot be played, since the counts below would then say nothing about
  // the Curse.
  ASSERT_TRUE(duel.Offers("PlayCard recycle-golem"));
  duel.Run("PlayCard recycle-golem");
  // Its owner put it there, so it alone hears which card it was.
  int heardHidden = 0, ownerHeard = 0;
  for (const Happening& happening : duel.Told) {
    // Both viewers must hear the hidden form of the same happening for it to count; each match
    // adds 1.
    heardHidden += happening.ForSeat[1].Is<wire::EventView::HiddenCurseFired>() &&
                   happening.ForSpectators.Is<wire::EventView::HiddenCurseFired>();
    // As gives null for an event of another kind, so the pointer is tested before its Event is
    // read.
    const auto* disclosed = happening.ForSeat[0].As<wire::EventView::Disclosed>();
    ownerHeard += disclosed && disclosed->Event.Is<wire::DisclosedEvent::CurseFired>();
  }
  EXPECT_EQ(heardHidden, 1);
  EXPECT_EQ(ownerHeard, 1);
}

// The Rune is used from seat One's hand and changes places with a face-down Reserve card, so seat
// Two may learn that two cards moved, but not which.
TEST(Rules, ASwapHidesBothCardsFromTheOpponent) {
  Rehearsal duel(BoardOf("rune-of-knowledge reserve:ignite", ""));
  duel.Run("UseQuickEffect; TakeFoundCard > ignite");
  std::vector<std::string_view> heard;
  for (const Happening& happening : duel.Told) {
    // Disclosed events are left out, so the list holds what reached seat Two in another form.
    // Comparing the whole list also fixes the order: the find comes before both moves.
    if (!happening.ForSeat[1].Is<wire::EventView::Disclosed>())
      heard.push_back(happening.ForSeat[1].KindName());
  }
  EXPECT_EQ(heard, (std::vector<std::string_view>{"HiddenCardFound", "HiddenCardMoved",
                                                  "HiddenCardMoved"}));
}

TEST(Rules, RefuseUnsoundAnswersAndChangeNothing) {
  Rehearsal duel(BoardOf("hand:alpha-wolf", ""));
  // Each inner list answers one question with the indices of the chosen options. {0, 0} picks one
  // option twice, and the last row gives four answers, more than the action asks for.
  const struct {
    std::vector<std::vector<int>> Answers;
    ProtocolRule Rule;
  } cases[] = {{{{7}}, ProtocolRule::NoSuchOption},
               {{{0, 0}}, ProtocolRule::NoSuchSet},
               {{{0, 1, 2}}, ProtocolRule::NoSuchSet},
               {{{0, 1}, {0, 1}}, ProtocolRule::NotOneAnswer},
               {{{0}, {0}, {0}, {0}}, ProtocolRule::AnswersNothing}};
  for (const auto& answered : cases) {
    // All rows are sent to the same duel as action 0, which works only because a refusal leaves
    // that action on offer and the position as it was.
    const Verdict verdict = duel.Played.Play({PlayerId::One, 0, answered.Answers}, &duel.Told);
    // std::get throws if the move was taken or met with a question, so that fails the test too.
    EXPECT_EQ(std::get<Refusal>(verdict).Rule, answered.Rule);
  }
  EXPECT_TRUE(duel.Told.empty());
  EXPECT_EQ(duel.Summary(), "20 hand:1 | 20");
}

TEST(Opening, ReadsAnAuthoredStart) {
  const Rehearsal duel(Opening::Read(R"({"cardSet":"baseset","seed":3,"start":{
      "turn":4,"phase":"Action","activePlayer":"Two","playerTwo":{"life":7,"hand":["baseset-nexus"]},
      "playerOne":{"life":12,"army":[null,{"card":"baseset-blacksmith","finish":"foil","damage":1,
        "equipment":["baseset-damaged-sword"],"statuses":[{"name":"Frozen","value":2}]}]}}})"));
  // Seat Two's summary shows the card in its hand, while seat One's has no hand entry because its
  // hand is empty.
  EXPECT_EQ(duel.Summary(), "12 reserve:0 blacksmith 4/2 Frozen:2 | 7 hand:1 reserve:0");
  EXPECT_EQ(duel.Played.ToAct(), PlayerId::Two);
  // The null in the JSON keeps place 0 empty, so the Blacksmith stands at index 1. The summary
  // does not show the finish, hence the look at the view.
  EXPECT_EQ(duel.Played.View(PlayerId::One).Own.Board.Army[1]->Finish, wire::Finish::Foil);
}

TEST(Opening, TurnsOverWhatTheAuthorTurnsOver) {
  const Game game =
      Game::Open(Opening::Read(R"({"cardSet":"baseset","seed":3,"start":{"turn":4,"phase":"Action",
      "activePlayer":"Two","playerTwo":{"life":7},"playerOne":{"life":12,
      "reserve":["baseset-wild-boar",{"card":"baseset-wild-boar","faceDown":false},
        {"card":"baseset-wild-boar","faceDown":true}],
      "traps":[{"card":"baseset-pitfall","faceDown":false},"baseset-pitfall"]}}})"),
                 nullptr);
  // Seen from seat Two, the opponent is seat One, whose cards were authored above.
  const wire::OpponentSideView seen = game.View(PlayerId::Two).Opponent;
  EXPECT_EQ(seen.ReserveCount, 3);
  // Only the Boar with "faceDown":false lies face up; the bare id and the one with true stay
  // hidden, though all three are counted.
  EXPECT_EQ(seen.FaceUpReserve.size(), 1u);
  // Both slots are dereferenced below, so an empty one must end the test here.
  ASSERT_TRUE(seen.TrapZones[0] && seen.TrapZones[1]);
  EXPECT_TRUE(seen.TrapZones[0]->Is<wire::TrapSlotView::Known>());
  EXPECT_TRUE(seen.TrapZones[1]->Is<wire::TrapSlotView::Hidden>());

  for (const char* card : {R"({"card":"baseset-wild-boar","spent":true,"faceDown":true})"}) {
    // The card's text is spliced into the Reserve list. A spent card lies face up, so asking for
    // it face down as well contradicts itself.
    EXPECT_THROW(Game::Open(Opening::Read(std::string(R"({"cardSet":"baseset","seed":3,"start":{
        "turn":4,"phase":"Action","activePlayer":"Two","playerTwo":{"life":7},
        "playerOne":{"life":12,"reserve":[)") +
                                          card + "]}}}"),
                            nullptr),
                 ArgumentError);
  }
  // A creature in the army cannot be face down, so the same field that a Trap accepts is an error
  // here.
  EXPECT_THROW(Game::Open(Opening::Read(R"({"cardSet":"baseset","seed":3,"start":{"turn":4,
      "phase":"Action","activePlayer":"Two","playerTwo":{"life":7},"playerOne":{"life":12,
      "army":[{"card":"baseset-blacksmith","faceDown":true}]}}})"),
                          nullptr),
               ArgumentError);
}

TEST(Opening, RefusesWhatCannotBePlayed) {
  // The last text names the right card set and a seed but has no start, and is refused all the
  // same.
  for (const char* text :
       {"", "[]", R"({"cardSet":"other","seed":1})", R"({"cardSet":"baseset","seed":1})"}) {
    EXPECT_THROW(Opening::Read(text), ArgumentError) << text;
  }
  // These sides can be written as words but not played: an unknown id, a card that may not be in a
  // hand, 0 HP, and four Traps at once.
  for (const char* side :
       {"hand:nonsense", "hand:zuded-dragon", "hp:0", "pitfall pitfall pitfall pitfall"}) {
    EXPECT_THROW(Game::Open(BoardOf(side, ""), nullptr), ArgumentError) << side;
  }
}

}  // namespace
}  // namespace quennath::rules
