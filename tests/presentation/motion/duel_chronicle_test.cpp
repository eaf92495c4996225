// The duel log told from histories laid by hand: its headings, chains, names, memory of statuses
// and aims, the coin line, and the wording of the events whose lines depend on what came before or
// after them.

#include "presentation/motion/duel_chronicle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/errors.h"
#include "session/offers.h"

namespace quennath::presentation {
namespace {

using testing::ElementsAre;
using wire::CardInstanceId;
using wire::DisclosedEvent;
using wire::EventView;
using wire::PlayerId;
using wire::ZoneRef;
using E = wire::DisclosedEvent;

EventView Told(DisclosedEvent event) { return EventView::Disclosed{.Event = std::move(event)}; }

// Ids that the fixture's card table knows. Ids outside it, such as 77, 98 and 99, serve as cards
// the viewer cannot see.
constexpr CardInstanceId kBoar{1};
constexpr CardInstanceId kYeti{2};
constexpr CardInstanceId kCurse{3};
constexpr CardInstanceId kTwin{4};

EventView Move(CardInstanceId card, ZoneRef from, ZoneRef to, bool cast = false) {
  return Told(E::CardMoved{.Card = card, .From = from, .To = to, .Cast = cast});
}
EventView Turn(PlayerId player) { return Told(E::TurnAdvanced{.ActivePlayer = player}); }
EventView Phase(wire::TurnPhase phase) { return Told(E::PhaseChanged{.Phase = phase}); }
// `effect` is the position of the effect in the card's rules text, counted from 0 by line. A push
// without a trigger leaves the log to find the trigger by other means.
EventView Push(CardInstanceId card, std::optional<wire::Trigger> trigger = std::nullopt,
               int effect = 0, wire::List<wire::UnitRef> targets = {}) {
  return Told(E::StackPushed{
      .Entry =
          wire::Resolvable::PendingEffect{.Card = card, .EffectId = effect, .Targets = targets},
      .Trigger = trigger});
}
EventView Pop() { return Told(E::StackPopped{}); }
EventView Coin(wire::CoinFace face) { return Told(E::CoinFlipped{.Result = face}); }
EventView HiddenDraw(PlayerId seat) {
  return EventView::HiddenCardMoved{.From = ZoneRef::MainDeck{seat}, .To = ZoneRef::Hand{seat}};
}

// Gives each test a log seen by player One and a history that grows as events are told. The lookup
// reads `cards` at the moment the log asks, so a test can rename or remove a card between two
// tellings. The seat "bo" and the card "twin imp" start with small letters, so a capital put in by
// the log shows.
class DuelChronicleTest : public testing::Test {
 protected:
  DuelChronicleTest() { Restart(false); }

  // The history is cleared along with the log, because Tell takes its length as the start of the
  // new events, and a new log must begin at 0.
  void Restart(bool replaying) {
    history.clear();
    log = std::make_unique<DuelChronicle>(
        PlayerId::One,
        [this](CardInstanceId id) -> std::optional<ChronicledCard> {
          const auto found = cards.find(id.Value);
          if (found == cards.end()) return std::nullopt;
          return found->second;
        },
        [](PlayerId seat) { return seat == PlayerId::One ? "Ann" : "bo"; }, replaying);
  }

  /// Appends the events and hears them; what `Hear` returned.
  int Tell(std::initializer_list<EventView> events) {
    // The start is taken before the events are appended. Hear gets the whole history and not just
    // the new part, because some lines depend on neighbouring events. It returns the number of
    // entries added, headings included, which can be more or fewer than the events.
    const int from = static_cast<int>(history.size());
    history.insert(history.end(), events);
    return log->Hear(history, from);
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const ChronicleEntry& entry : log->Entries()) texts.push_back(entry.Text());
    return texts;
  }
  const ChronicleEntry& Last() const { return log->Entries().back(); }

  // Each line of a rules text is one effect, led by its trigger in angle brackets. The boar has
  // one effect, the yeti two and the imp none, which is what the wording of a push turns on.
  std::map<int, ChronicledCard> cards{
      {kBoar.Value,
       {.Name = "Wild Boar",
        .PrintedName = "Wild Boar",
        .RulesText = "<ENTRANCE> Deal 2 damage.",
        .Controller = PlayerId::One}},
      {kYeti.Value,
       {.Name = "Frost Yeti",
        .PrintedName = "Frost Yeti",
        .RulesText = "<ENTRANCE> Freeze 1.\n<PASSIVE> Cleave.",
        .Controller = PlayerId::Two}},
      {kCurse.Value,
       {.Name = "To Never See You Again",
        .PrintedName = "To Never See You Again",
        .RulesText = "<CURSE> Exile a creature.",
        .Controller = PlayerId::Two}},
      {kTwin.Value,
       {.Name = "twin imp",
        .PrintedName = "twin imp",
        .RulesText = "",
        .Controller = PlayerId::Two}},
  };
  std::vector<EventView> history;
  std::unique_ptr<DuelChronicle> log;
};

// A missing callback fails at construction, by parameter name, and not at the first line that
// wants a card or a seat. The ADD_FAILURE after each construction is needed because a try block
// that throws nothing would otherwise pass.
TEST(DuelChronicle, WithoutALookupOrNamesItCannotBeMade) {
  const auto names = [](PlayerId) { return std::string(); };
  const auto lookup = [](CardInstanceId) { return std::optional<ChronicledCard>(); };
  try {
    DuelChronicle(PlayerId::One, nullptr, names, false);
    ADD_FAILURE() << "made without a card lookup";
  } catch (const ArgumentError& error) {
    EXPECT_EQ(error.Parameter(), "cards");
  }
  try {
    DuelChronicle(PlayerId::One, lookup, nullptr, false);
    ADD_FAILURE() << "made without names";
  } catch (const ArgumentError& error) {
    EXPECT_EQ(error.Parameter(), "names");
  }
}

// Three fills fit no form known for this phrase. The mistake lies with the caller, so it is
// thrown, with the phrase and the count in the message, and no broken sentence is made.
TEST(DuelChronicle, APhraseSaidWithAnOddNumberOfFillsIsAProgrammingError) {
  try {
    DuelChronicle::Say(words::Phrase::LogPlayed, std::vector<std::string>{"card", "x", "n"});
    ADD_FAILURE() << "said with three fills";
  } catch (const ArgumentError& error) {
    EXPECT_EQ(error.Parameter(), "fills");
    EXPECT_STREQ(error.what(),
                 "LogPlayed was said with 3 fills, which is no number of slots and values this "
                 "knows");
  }
}

// A start at or past the end, 1 or 7 in a history of one event, is an empty range: it returns 0
// and leaves not even a heading behind. From -3 the one event is heard and gives one entry, since
// a history that begins with a turn needs no opening.
TEST_F(DuelChronicleTest, HearingNothingAddsNothing) {
  EXPECT_EQ(log->Hear({}, 0), 0);
  history = {Turn(PlayerId::One)};
  EXPECT_EQ(log->Hear(history, 1), 0);
  EXPECT_EQ(log->Hear(history, 7), 0);
  EXPECT_TRUE(log->Entries().empty());
  // A negative start is the start.
  EXPECT_EQ(log->Hear(history, -3), 1);
}

TEST_F(DuelChronicleTest, TheFirstLineComesUnderTheOpeningsHeading) {
  EXPECT_EQ(Tell({Move(kBoar, ZoneRef::MainDeck{PlayerId::One}, ZoneRef::Hand{PlayerId::One}),
                  Turn(PlayerId::Two)}),
            3);
  EXPECT_THAT(Texts(), ElementsAre("THE OPENING", "Wild Boar was drawn", "TURN 1 · bo"));
  const ChronicleEntry& opening = log->Entries()[0];
  EXPECT_TRUE(opening.Heading());
  EXPECT_EQ(opening.Notice(), std::nullopt);
  EXPECT_EQ(opening.Actor(), std::nullopt);
  const ChronicleEntry& turn = log->Entries()[2];
  EXPECT_TRUE(turn.Heading());
  EXPECT_EQ(turn.Notice(), "bo's turn began");
  EXPECT_EQ(turn.Actor(), PlayerId::Two);
  EXPECT_FALSE(log->Entries()[1].Heading());
  EXPECT_EQ(log->Entries()[1].Notice(), std::nullopt);
}

// The turn events are given a player and no number, so 1 and 2 are the log's own count. The phase
// line is credited to the player whose turn it is.
TEST_F(DuelChronicleTest, AHistoryThatOpensWithATurnHasNoOpeningHeading) {
  Tell({Turn(PlayerId::One), Phase(wire::TurnPhase::Action), Turn(PlayerId::Two)});
  EXPECT_THAT(Texts(), ElementsAre("TURN 1 · Ann", "The Action phase began", "TURN 2 · bo"));
  EXPECT_EQ(log->Entries()[1].Actor(), PlayerId::One);
}

TEST_F(DuelChronicleTest, ASentenceStartsWithACapitalUnlessItStartsWithASeatsName) {
  Tell({Turn(PlayerId::Two), HiddenDraw(PlayerId::Two),
        Move(kTwin, ZoneRef::Hand{PlayerId::Two}, ZoneRef::Army{PlayerId::Two})});
  // Whatever the slot, a seat's name at the start stays as written.
  Tell({Told(E::StatusApplied{.Unit = wire::UnitRef::OfPlayer{.Player = PlayerId::Two},
                              .Name = wire::StatusName::Poison,
                              .Value = 1,
                              .Source = kBoar})});
  EXPECT_THAT(Texts(), ElementsAre("TURN 1 · bo", "bo drew a card", "Twin imp was played",
                                   "bo was Poisoned 1"));
}

// An empty stack does not close a chain by itself. After the pop the healing still belongs to it;
// the phase change that finds the stack empty closes it and is told outside it. The pop writes no
// line, so the entries are 0 turn, 1 push, 2 healing, 3 phase.
TEST_F(DuelChronicleTest, OnePushClosedAtThePhaseIsAChainOfOneLink) {
  Tell({Turn(PlayerId::One), Push(kBoar, wire::Trigger::Entrance), Pop(),
        Told(E::DamageHealed{.Creature = kBoar, .Amount = 1}), Phase(wire::TurnPhase::Action)});
  const ChronicleEntry& pushed = log->Entries()[1];
  EXPECT_EQ(pushed.Text(), "Wild Boar's Entrance: Deal 2 damage.");
  EXPECT_EQ(pushed.Notice(), pushed.Text());
  EXPECT_EQ(pushed.Link(), 1);
  ASSERT_TRUE(pushed.Chain());
  EXPECT_EQ(pushed.Chain()->Links(), 1);
  EXPECT_TRUE(pushed.Chain()->Closed());
  // Lines told while the chain is open carry it, without a link of their own.
  EXPECT_EQ(log->Entries()[2].Chain(), pushed.Chain());
  EXPECT_EQ(log->Entries()[2].Link(), std::nullopt);
  EXPECT_EQ(log->Entries()[3].Chain(), nullptr);
  EXPECT_EQ(log->Entries()[0].Chain(), nullptr);
}

TEST_F(DuelChronicleTest, APushBeforeTheStackEmptiesIsTheNextLinkOfTheSameChain) {
  Tell({Turn(PlayerId::One), Push(kBoar, wire::Trigger::Entrance), Phase(wire::TurnPhase::Action),
        Push(kYeti, wire::Trigger::Entrance)});
  const ChronicleEntry& first = log->Entries()[1];
  const ChronicleEntry& second = log->Entries()[3];
  EXPECT_EQ(second.Text(), "Frost Yeti's Entrance: Freeze 1.");
  EXPECT_EQ(second.Link(), 2);
  EXPECT_EQ(second.Chain(), first.Chain());
  // The phase came while the stack held the boar's effect: the chain stayed open.
  EXPECT_EQ(log->Entries()[2].Chain(), first.Chain());
  EXPECT_FALSE(first.Chain()->Closed());
  EXPECT_EQ(first.Chain()->Links(), 2);
  // Two pops empty the log's copy of the stack, and the window that opens next closes the chain.
  // The entries share one chain object, so its closing and its count of 2 are seen through the
  // first link as well.
  Tell({Pop(), Pop(), Told(E::WindowOpened{.Priority = PlayerId::One})});
  EXPECT_TRUE(first.Chain()->Closed());
  // The yeti resolves, then the boar: the boar's controller acts again.
  Tell({Told(E::TurnEndDeclared{})});
  EXPECT_EQ(Last().Actor(), PlayerId::One);
}

// The boar has a single effect, so its trigger can be read off the text. The yeti has two, and
// without a trigger the line stays vague although the push gives an effect number. Links count
// pushes and not lines: the line for the target has none, so the five pushes are links 1 to 5 and
// entry 6 is link 5.
TEST_F(DuelChronicleTest, APushedEffectIsWordedByItsTrigger) {
  wire::List<wire::UnitRef> atBo{wire::UnitRef::OfPlayer{.Player = PlayerId::Two}};
  Tell({Turn(PlayerId::One),
        // Trigger from the text when it has one effect; the player it aims at has a line.
        Push(kBoar, std::nullopt, 0, atBo),
        // Two effects and no trigger.
        Push(kYeti),
        // The pushed trigger without a printed effect of it.
        Push(kTwin, wire::Trigger::Curse),
        // A card the viewer cannot see.
        Push(CardInstanceId{99}, wire::Trigger::Haunt), Push(CardInstanceId{98})});
  EXPECT_THAT(Texts(), ElementsAre("TURN 1 · Ann", "Wild Boar's Entrance: Deal 2 damage.",
                                   "Wild Boar targeted bo", "An effect of Frost Yeti was used",
                                   "Twin imp's Curse was used", "A card's Haunt was used",
                                   "An effect of a card was used"));
  EXPECT_EQ(log->Entries()[2].Notice(), std::nullopt);
  EXPECT_EQ(log->Entries()[2].Actor(), PlayerId::One);
  EXPECT_EQ(log->Entries()[2].Link(), std::nullopt);
  EXPECT_EQ(log->Entries()[3].Actor(), PlayerId::Two);
  EXPECT_EQ(log->Entries()[6].Link(), 5);
}

// The pushes leave out the trigger, but the offer has named it for effect 1 of the yeti. The log
// keeps that by card and effect, so effect 1 is quoted as a Passive with the second line of the
// text, while effect 0, never offered, stays vague. A null offer is accepted and forgets nothing.
TEST_F(DuelChronicleTest, AnOfferTeachesTheTriggerOfAnEffectOfSeveral) {
  const wire::PendingTrigger passive{.Controller = PlayerId::Two,
                                     .Card = kYeti,
                                     .CardName = "Frost Yeti",
                                     .EffectId = 1,
                                     .Trigger = wire::Trigger::Passive};
  const auto offer = session::ActionOffer::Make(
      4, PlayerId::Two,
      wire::List<wire::DuelAction>{
          wire::DuelAction(wire::DuelAction::FireTrigger{.Trigger = passive})});
  log->Learn(offer.get());
  log->Learn(nullptr);
  Tell({Push(kYeti, std::nullopt, 1), Push(kYeti, std::nullopt, 0)});
  EXPECT_THAT(Texts(), ElementsAre("THE OPENING", "Frost Yeti's Passive: Cleave.",
                                   "An effect of Frost Yeti was used"));
}

// The boar is gone from the lookup at the second telling, yet its line still names it from memory.
// Card 77 was never named, so it is just "A card".
TEST_F(DuelChronicleTest, ACardKeepsTheNameItWasToldByOnceItIsHidden) {
  Tell({Move(kBoar, ZoneRef::Hand{PlayerId::One}, ZoneRef::Discard{PlayerId::One})});
  cards.erase(kBoar.Value);
  Tell({Move(kBoar, ZoneRef::Discard{PlayerId::One}, ZoneRef::Exile{PlayerId::One}),
        Told(E::CardRevealed{.Card = CardInstanceId{77}})});
  EXPECT_THAT(Texts(),
              ElementsAre("THE OPENING", "Wild Boar moved from the hand to the Archive",
                          "Wild Boar moved from the Archive to the Exile", "A card was revealed"));
}

// A rename arrives as a modifier whose name has the shape "Renamed X in battle". At the first one
// the table still says Wild Boar, which is the old name. At the second it already says Ghost Boar,
// the same as the new name, so the printed name is used, lest the line read "Ghost Boar became
// Ghost Boar".
TEST_F(DuelChronicleTest, ARenameSaysTheNameTheCardHadBefore) {
  const auto renamed = [](std::string name) {
    return EventView::ShownModifierGranted{
        .Grant = {.Name = "Renamed " + name + " in battle", .Target = kBoar}};
  };
  Tell({Told(E::CardRevealed{.Card = kBoar}), renamed("Ghost Boar")});
  // The board now shows the new name; renamed to it again, the printed name is the old one.
  cards[kBoar.Value].Name = "Ghost Boar";
  Tell({renamed("Ghost Boar"),
        EventView::ShownModifierGranted{.Grant = {.Name = "Swift", .Target = kBoar}}});
  EXPECT_THAT(Texts(),
              ElementsAre("THE OPENING", "Wild Boar was revealed", "Wild Boar became Ghost Boar",
                          "Wild Boar became Ghost Boar", "Ghost Boar gained Swift"));
  EXPECT_EQ(log->Entries()[2].Notice(), "Wild Boar became Ghost Boar");
  EXPECT_EQ(Last().Notice(), std::nullopt);
  // A name over two lines is no renaming.
  Tell({EventView::ShownModifierGranted{
      .Grant = {.Name = "Renamed Two\nLines in battle", .Target = kBoar}}});
  EXPECT_EQ(Last().Text(), "Ghost Boar gained Renamed Two\nLines in battle");
}

TEST_F(DuelChronicleTest, TheCoinLineFollowsTheTossRecord) {
  // Toss answers whether it changed the coin's line. No coin has been heard yet, so there is no
  // line to change and CoinAt is -1.
  EXPECT_FALSE(log->Toss(wire::CoinToss(PlayerId::One, PlayerId::Two, std::nullopt, 9.0, {})));
  EXPECT_EQ(log->CoinAt(), -1);
  Tell({Coin(wire::CoinFace::Heads)});
  // Entry 0 is the opening heading. Nothing follows the toss in this history, and its face is held
  // back; in the next test, where more is told after it, the line names the face.
  EXPECT_EQ(log->CoinAt(), 1);
  EXPECT_EQ(Texts()[1], "The coin was tossed");
  EXPECT_EQ(log->Entries()[1].Actor(), std::nullopt);
  EXPECT_EQ(log->Entries()[1].Notice(), std::nullopt);
  EXPECT_FALSE(log->Toss(wire::CoinToss(PlayerId::One, PlayerId::Two, std::nullopt, 5.0, {})));
  // The caller called heads and lost the choice: the coin came up tails.
  EXPECT_TRUE(
      log->Toss(wire::CoinToss(PlayerId::One, PlayerId::Two, wire::CoinFace::Heads, 5.0, {})));
  // The event itself said heads; a record that has a called face outranks it. The next record
  // differs only in its number, so the wording stays the same and Toss answers false.
  EXPECT_EQ(Texts()[1], "The coin came up Tails");
  EXPECT_FALSE(
      log->Toss(wire::CoinToss(PlayerId::One, PlayerId::Two, wire::CoinFace::Heads, 4.0, {})));
  // Without a record the event's face is told.
  EXPECT_TRUE(log->Toss(std::nullopt));
  EXPECT_EQ(Texts()[1], "The coin came up Heads");
}

// Only a draw between the coin and the first turn brings out the line. Ann's draw before the coin
// does not, the two draws after it give it once, ahead of the first of them, and the draw after
// the turn heading adds nothing.
TEST_F(DuelChronicleTest, WhoGoesFirstIsToldOnceAfterTheCoinAndBeforeTheFirstTurn) {
  Tell({HiddenDraw(PlayerId::One), Coin(wire::CoinFace::Tails), HiddenDraw(PlayerId::Two),
        Move(kBoar, ZoneRef::MainDeck{PlayerId::One}, ZoneRef::Hand{PlayerId::One}),
        Turn(PlayerId::Two), HiddenDraw(PlayerId::Two)});
  EXPECT_THAT(Texts(), ElementsAre("THE OPENING", "Ann drew a card", "The coin came up Tails",
                                   "bo goes first", "bo drew a card", "Wild Boar was drawn",
                                   "TURN 1 · bo", "bo drew a card"));
  EXPECT_EQ(log->Entries()[3].Notice(), "bo goes first");
  EXPECT_EQ(log->Entries()[3].Actor(), PlayerId::Two);

  // With no draw between the coin and the first turn, no one is said to go first.
  Restart(false);
  Tell({Coin(wire::CoinFace::Heads), Turn(PlayerId::One), HiddenDraw(PlayerId::One)});
  EXPECT_THAT(Texts(), ElementsAre("THE OPENING", "The coin came up Heads", "TURN 1 · Ann",
                                   "Ann drew a card"));
}

// The log looks at the event after a move: when that is the TrapSet or the CreatureSacrificed of
// the same card, the move is left to it. A move from the Army to the same Army is silent too, so
// eight events give four lines. HiddenTrapSet names no seat; bo is taken from the hidden move
// before it.
TEST_F(DuelChronicleTest, AMoveThatTheNextEventTellsWritesNothing) {
  Tell({Turn(PlayerId::Two),
        Move(kYeti, ZoneRef::Hand{PlayerId::Two}, ZoneRef::TrapZone{PlayerId::Two}),
        Told(E::TrapSet{.Card = kYeti}),
        Move(kTwin, ZoneRef::Army{PlayerId::Two}, ZoneRef::Discard{PlayerId::Two}),
        Told(E::CreatureSacrificed{.Card = kTwin}),
        Move(kTwin, ZoneRef::Army{PlayerId::Two}, ZoneRef::Army{PlayerId::Two}),
        EventView::HiddenCardMoved{.From = ZoneRef::Hand{PlayerId::Two},
                                   .To = ZoneRef::TrapZone{PlayerId::Two}},
        EventView::HiddenTrapSet{}});
  EXPECT_THAT(Texts(), ElementsAre("TURN 1 · bo", "Frost Yeti was set face-down",
                                   "Twin imp was sacrificed", "bo set a card face-down"));
  EXPECT_EQ(log->Entries()[1].Notice(), "Frost Yeti was set face-down");
  EXPECT_EQ(log->Entries()[3].Actor(), PlayerId::Two);
}

// Another move stands between the trap's move and its HiddenTrapSet, so both moves get lines of
// their own. The seat is still found, because the later move to the discard does not replace the
// memory of who last moved a card into a trap zone. Setting the trap also makes bo the acting
// seat, which the turn's end then carries although it is Ann's turn.
TEST_F(DuelChronicleTest, AHiddenTrapIsSetByTheSeatLastSeenMovingOne) {
  Tell({Turn(PlayerId::One),
        EventView::HiddenCardMoved{.From = ZoneRef::Hand{PlayerId::Two},
                                   .To = ZoneRef::TrapZone{PlayerId::Two}},
        EventView::HiddenCardMoved{.From = ZoneRef::Hand{PlayerId::Two},
                                   .To = ZoneRef::Discard{PlayerId::Two}},
        EventView::HiddenTrapSet{}, Told(E::TurnEndDeclared{})});
  EXPECT_THAT(Texts(),
              ElementsAre("TURN 1 · Ann", "A face-down card moved from the hand to a trap zone",
                          "A face-down card moved from the hand to the Archive",
                          "bo set a card face-down", "The turn will end"));
  EXPECT_EQ(log->Entries()[1].Actor(), PlayerId::One);
  EXPECT_EQ(Last().Actor(), PlayerId::Two);
}

// The imp goes to the discard and is told as played because of the cast flag; without it, a card
// going from the hand to the discard is told as a plain move. Between two Legend zones it is
// control that changes: the line names the new controller, but the seat that gave the card away is
// the actor.
TEST_F(DuelChronicleTest, CardMovesAreToldByWhereTheyGo) {
  Tell({Turn(PlayerId::One),
        Move(kBoar, ZoneRef::Hand{PlayerId::One}, ZoneRef::Army{PlayerId::One}),
        Move(kTwin, ZoneRef::Reserve{PlayerId::Two}, ZoneRef::Discard{PlayerId::Two}, true),
        Move(kBoar, ZoneRef::Legend{PlayerId::One}, ZoneRef::Legend{PlayerId::Two}),
        Move(kYeti, ZoneRef::Army{PlayerId::Two}, ZoneRef::Hand{PlayerId::Two})});
  EXPECT_THAT(Texts(), ElementsAre("TURN 1 · Ann", "Wild Boar was played", "Twin imp was played",
                                   "bo was given control of Wild Boar",
                                   "Frost Yeti moved from the Army to the hand"));
  EXPECT_EQ(log->Entries()[1].Notice(), "Wild Boar was played");
  EXPECT_EQ(log->Entries()[2].Actor(), PlayerId::Two);
  EXPECT_EQ(log->Entries()[3].Actor(), PlayerId::One);
  EXPECT_EQ(log->Entries()[3].Notice(), "bo was given control of Wild Boar");
  // Ann gave the Legend away, so Ann is acting still.
  EXPECT_EQ(log->Entries()[4].Actor(), PlayerId::One);
  EXPECT_EQ(log->Entries()[4].Notice(), std::nullopt);
}

// The table knows all these cards, yet in a replay their names are withheld, for the viewer's own
// seat as well. bo's trap has no TrapSet after it and Ann's has, and still each gives exactly one
// line.
TEST_F(DuelChronicleTest, AReplayTellsTrapsAndReserveCardsAsHidden) {
  Restart(true);
  EXPECT_TRUE(log->Replaying());
  Tell({Turn(PlayerId::One),
        Move(kYeti, ZoneRef::Hand{PlayerId::Two}, ZoneRef::TrapZone{PlayerId::Two}),
        Move(kBoar, ZoneRef::Hand{PlayerId::One}, ZoneRef::TrapZone{PlayerId::One}),
        Told(E::TrapSet{.Card = kBoar}),
        Move(kTwin, ZoneRef::MainDeck{PlayerId::Two}, ZoneRef::Reserve{PlayerId::Two}),
        Told(E::ReserveCardFlipped{.Card = kTwin, .Direction = wire::FlipDirection::FaceDown})});
  EXPECT_THAT(Texts(),
              ElementsAre("TURN 1 · Ann", "bo set a card face-down", "Ann set a card face-down",
                          "bo added a card to the Reserve face-down",
                          "bo turned a Reserve card face-down"));
  EXPECT_EQ(log->Entries()[1].Actor(), PlayerId::Two);
  EXPECT_EQ(log->Entries()[1].Notice(), "bo set a card face-down");
  EXPECT_EQ(log->Entries()[3].Notice(), std::nullopt);
}

// Outside a replay a card turned face-down is still named. No turn has been told here, so the
// actor comes from the imp's controller.
TEST_F(DuelChronicleTest, ReserveFlipsSayWhatTheyPaidFor) {
  Tell({Told(E::ReserveCardFlipped{
            .Card = kTwin, .Direction = wire::FlipDirection::FaceUp, .PaidFor = kYeti}),
        Told(E::ReserveCardFlipped{.Card = kTwin, .Direction = wire::FlipDirection::FaceUp}),
        Told(E::ReserveCardFlipped{.Card = kTwin, .Direction = wire::FlipDirection::FaceDown})});
  EXPECT_THAT(Texts(),
              ElementsAre("THE OPENING", "Twin imp was flipped face-up to pay for Frost Yeti",
                          "Twin imp was flipped face-up", "Twin imp was turned face-down"));
  EXPECT_EQ(Last().Actor(), PlayerId::Two);
}

// Later events point at a status by unit and order only, so the log must remember what was
// applied. Orders count separately for each unit: on the yeti Frozen is 0 and Poison 1, on Ann
// Golden is 0. The remembered value picks the verb: Frozen going from 2 to 1 counted down, from 1
// to 4 lengthened, and a repeated 1 still reads as counting down. Poison has words for rising but
// not for falling, so 2 to 1 is told vaguely, as is order 7, which was never heard of.
TEST_F(DuelChronicleTest, StatusesAreToldByWhatTheLogHeardOfThem) {
  const wire::UnitRef yeti = wire::UnitRef::OfCard{.Card = kYeti};
  const wire::UnitRef ann = wire::UnitRef::OfPlayer{.Player = PlayerId::One};
  Tell({Told(E::StatusApplied{
            .Unit = yeti, .Name = wire::StatusName::Frozen, .Value = 2, .Source = kBoar}),
        Told(E::StatusApplied{
            .Unit = yeti, .Name = wire::StatusName::Poison, .Value = 1, .Source = kBoar}),
        Told(E::StatusApplied{
            .Unit = ann, .Name = wire::StatusName::Golden, .Value = 3, .Source = kYeti}),
        Told(E::StatusAdjusted{.Unit = yeti, .Order = 0, .Value = 1}),
        Told(E::StatusAdjusted{.Unit = yeti, .Order = 0, .Value = 1}),
        Told(E::StatusAdjusted{.Unit = yeti, .Order = 0, .Value = 4}),
        Told(E::StatusAdjusted{.Unit = yeti, .Order = 1, .Value = 2}),
        Told(E::StatusAdjusted{.Unit = yeti, .Order = 1, .Value = 1}),
        Told(E::StatusAdjusted{.Unit = ann, .Order = 0, .Value = 5}),
        Told(E::StatusRemoved{.Unit = yeti, .Order = 0}),
        Told(E::StatusRemoved{.Unit = yeti, .Order = 0}),
        Told(E::StatusAdjusted{.Unit = yeti, .Order = 7, .Value = 3}),
        Told(E::StatusRemoved{.Unit = yeti, .Order = 1})});
  // Removing order 0 does not shift the others: Poison is still found under 1 at the end. The
  // second removal of 0 finds nothing remembered and gets the general wording.
  EXPECT_THAT(
      Texts(),
      ElementsAre("THE OPENING", "Frost Yeti was Frozen 2", "Frost Yeti was Poisoned 1",
                  "Ann gained Golden 3", "Frost Yeti's Frozen counted down to 1",
                  "Frost Yeti's Frozen counted down to 1", "Frost Yeti's Frozen lengthened to 4",
                  "Frost Yeti's Poison rose to 2", "A status on Frost Yeti changed to 1",
                  "A status on Ann changed to 5", "Frost Yeti thawed", "Frost Yeti lost a status",
                  "A status on Frost Yeti changed to 3", "Frost Yeti is no longer Poisoned"));
  EXPECT_EQ(log->Entries()[1].Actor(), PlayerId::One);
  EXPECT_EQ(log->Entries()[3].Actor(), PlayerId::Two);
}

// Army and Legend both count as the board, so the Frostbite is still known after the move between
// them. The discard does not, so a removal told after that move has no status to name.
TEST_F(DuelChronicleTest, ACardThatLeavesTheBoardLeavesItsStatusesBehind) {
  const wire::UnitRef yeti = wire::UnitRef::OfCard{.Card = kYeti};
  Tell({Told(E::StatusApplied{
            .Unit = yeti, .Name = wire::StatusName::Frostbite, .Value = 1, .Source = kBoar}),
        Move(kYeti, ZoneRef::Army{PlayerId::Two}, ZoneRef::Legend{PlayerId::Two}),
        Told(E::StatusRemoved{.Unit = yeti, .Order = 0}),
        Told(E::StatusApplied{
            .Unit = yeti, .Name = wire::StatusName::Frozen, .Value = 1, .Source = kBoar}),
        Move(kYeti, ZoneRef::Legend{PlayerId::Two}, ZoneRef::Discard{PlayerId::Two}),
        Told(E::StatusRemoved{.Unit = yeti, .Order = 0})});
  EXPECT_EQ(Texts()[3], "A Frostbite on Frost Yeti ended");
  EXPECT_EQ(Last().Text(), "Frost Yeti lost a status");
}

// The cause picks the verb and the amount is told without its sign. Negating INT_MIN overflows a
// 32-bit int, so the amount needs a wider type: 2147483648 is one more than INT_MAX.
TEST_F(DuelChronicleTest, HitPointsAreToldByTheirCause) {
  Tell({Turn(PlayerId::One),
        Told(E::PlayerHpChanged{.Player = PlayerId::Two,
                                .Delta = -3,
                                .Cause = wire::HpChangeCause::Damage,
                                .Source = kBoar}),
        Told(E::PlayerHpChanged{.Player = PlayerId::One,
                                .Delta = -1,
                                .Cause = wire::HpChangeCause::Damage,
                                .Source = kYeti,
                                .StatusType = wire::StatusDamageType::Poison}),
        Told(E::PlayerHpChanged{
            .Player = PlayerId::Two, .Delta = -2, .Cause = wire::HpChangeCause::Paid}),
        Told(E::PlayerHpChanged{
            .Player = PlayerId::Two, .Delta = 4, .Cause = wire::HpChangeCause::Healing}),
        // The least delta a 32-bit number holds has an absolute value all the same.
        Told(E::PlayerHpChanged{
            .Player = PlayerId::One, .Delta = INT_MIN, .Cause = wire::HpChangeCause::Damage})});
  EXPECT_THAT(Texts(), ElementsAre("TURN 1 · Ann", "bo took 3 damage from Wild Boar",
                                   "Ann took 1 Poison damage from Frost Yeti", "bo paid 2 HP",
                                   "bo healed 4 HP", "Ann took 2147483648 damage"));
  // The actor is the source's controller, or the payer where HP is paid. Neither carries over to
  // the next line: the healing has no source and falls back to Ann, whose turn it is, though bo is
  // the one healed.
  EXPECT_EQ(log->Entries()[2].Actor(), PlayerId::Two);
  EXPECT_EQ(log->Entries()[3].Actor(), PlayerId::Two);
  EXPECT_EQ(log->Entries()[4].Actor(), PlayerId::One);
}

// The attack events here do not say whom the boar attacks; the battle view does. One battle aims
// one attack, so the next attack line under the same view has no target. No status was told, so
// "Frozen" belongs to the wording of an aimed attack and not to the log's memory.
TEST_F(DuelChronicleTest, AnAttackIsToldOnceWithTheCreatureItIsAimedAt) {
  const auto attacks = [](CardInstanceId creature, int value) {
    return Told(
        E::AttacksDeclaredChanged{.Player = PlayerId::One, .Creature = creature, .Value = value});
  };
  Tell({Turn(PlayerId::Two), attacks(kBoar, 0), attacks(kBoar, 1)});
  log->Learn(
      wire::BattleView{.AttackingPlayer = PlayerId::One, .Attacker = kBoar, .Target = kYeti});
  Tell({attacks(kBoar, 1)});
  // The same battle shown again does not aim the told attack a second time.
  log->Learn(
      wire::BattleView{.AttackingPlayer = PlayerId::One, .Attacker = kBoar, .Target = kYeti});
  Tell({attacks(kBoar, 2),
        Told(E::CreatureBlocked{.Player = PlayerId::Two, .Blocker = kYeti, .Attacker = kBoar})});
  // A view without a battle ends the old one, so the same attacker and target afterwards count as
  // a new battle and aim the next attack.
  log->Learn(std::nullopt);
  log->Learn(
      wire::BattleView{.AttackingPlayer = PlayerId::One, .Attacker = kBoar, .Target = kYeti});
  Tell({attacks(kBoar, 1)});
  EXPECT_THAT(Texts(), ElementsAre("TURN 1 · bo", "Wild Boar attacked the Frozen Frost Yeti",
                                   "Wild Boar attacked", "Frost Yeti blocked Wild Boar",
                                   "Wild Boar attacked the Frozen Frost Yeti"));
  EXPECT_EQ(log->Entries()[1].Actor(), PlayerId::One);
  EXPECT_EQ(log->Entries()[1].Notice(), "Wild Boar attacked the Frozen Frost Yeti");
  EXPECT_EQ(log->Entries()[3].Actor(), PlayerId::Two);
}

// Whether a fired Curse is told depends on the effect that resolved last, which the log knows from
// its own copy of the stack. After "To Never See You Again" both the open and the hidden firing
// are left out; after the yeti's Entrance the same two events are told.
TEST_F(DuelChronicleTest, TheOneCursesCurseGoesUntold) {
  Tell({Push(kCurse, wire::Trigger::Curse), Pop(), Told(E::CurseFired{.Card = kYeti}),
        EventView::HiddenCurseFired{}, Push(kYeti, wire::Trigger::Entrance), Pop(),
        Told(E::CurseFired{.Card = kYeti}), EventView::HiddenCurseFired{}});
  EXPECT_THAT(Texts(),
              ElementsAre("THE OPENING", "To Never See You Again's Curse: Exile a creature.",
                          "Frost Yeti's Entrance: Freeze 1.", "Frost Yeti's Curse was fired",
                          "A card's Curse was fired"));
}

TEST_F(DuelChronicleTest, ARemovedEntryLeavesTheStackOnlyWhenItsPositionIsOnIt) {
  // The Curse is pushed last, over the Yeti's effect; what the pop resolves decides whether the
  // Curse that fires then is told.
  const std::vector<std::pair<int, bool>> cases{
      {1, true},    // the Curse itself goes, so the Yeti's effect resolves
      {0, false},   // the Yeti's effect goes, from the bottom
      {2, false},   // no such position: the copy stays as it was
      {-1, false},  // nor is a negative one counted from the top
  };
  for (const auto& [entry, told] : cases) {
    Restart(false);
    Tell({Push(kYeti, wire::Trigger::Entrance), Push(kCurse, wire::Trigger::Curse),
          Told(E::StackEntryRemoved{.Entry = entry}), Pop(), Told(E::CurseFired{.Card = kYeti})});
    // Comparing the last line's match with `told` lets one assertion serve both outcomes; the
    // position is printed to tell the cases apart.
    EXPECT_EQ(Texts().back() == "Frost Yeti's Curse was fired", told) << entry;
  }
}

TEST_F(DuelChronicleTest, EventsOfTheirOwnWording) {
  // One hidden card is "a card", other counts are numbers, and shown cards are listed by name. A
  // find without a card is a failed search. Branches count from 0 but are told from 1, so Branch 0
  // reads "option 1", unless the event brings words to quote. Entry 5 of an empty stack still gets
  // its line.
  Tell(
      {EventView::ShownCardsLookedAt{.Player = PlayerId::One, .Cards = {}},
       EventView::ShownCardsLookedAt{.Player = PlayerId::One, .Cards = {kBoar, kYeti}},
       EventView::HiddenCardsLookedAt{.Player = PlayerId::Two, .Count = 1},
       EventView::HiddenCardsLookedAt{.Player = PlayerId::Two, .Count = 3},
       EventView::ShownCardFound{
           .Player = PlayerId::One, .Keyword = wire::PileKeyword::Recruit, .Card = kBoar},
       EventView::ShownCardFound{.Player = PlayerId::One, .Keyword = wire::PileKeyword::Search},
       EventView::HiddenCardFound{.Player = PlayerId::Two, .Keyword = wire::PileKeyword::FreeEquip},
       Told(E::BranchChosen{.Player = PlayerId::Two, .Card = kYeti, .Branch = 0}),
       Told(
           E::BranchChosen{.Player = PlayerId::Two, .Card = kYeti, .Branch = 1, .Words = "Freeze"}),
       Told(E::StackEntryRemoved{.Entry = 5}),
       Told(E::QuestProgressed{.Player = PlayerId::One, .Progress = {1, 0, 2}}),
       Told(E::GameEnded{.Result = wire::GameResult::Draw{}})});
  EXPECT_THAT(
      Texts(),
      ElementsAre("THE OPENING", "Ann looked at 0 cards", "Ann looked at Wild Boar, Frost Yeti",
                  "bo looked at a card", "bo looked at 3 cards", "Ann recruited Wild Boar",
                  "Ann searched, but failed to find", "bo equipped a card",
                  "bo chose option 1 for Frost Yeti", "bo chose “Freeze” for Frost Yeti",
                  "An effect was taken off the stack", "Ann's Quest progressed: 1 · 0 · 2",
                  "The duel ended in a draw"));
  EXPECT_EQ(Last().Notice(), "The duel ended in a draw");
  EXPECT_EQ(Last().Actor(), std::nullopt);
}

TEST(DuelChronicle, EveryPileKeywordHasAVerb) {
  // The loop ends at Swap, so a keyword added after it is not covered until this bound is moved.
  for (int keyword = 0; keyword <= static_cast<int>(wire::PileKeyword::Swap); ++keyword)
    EXPECT_TRUE(DuelChronicle::Tells(static_cast<wire::PileKeyword>(keyword))) << keyword;
  EXPECT_EQ(DuelChronicle::Verb(wire::PileKeyword::PlayLegend), "played");
  // For a value outside the keywords Tells answers false and Verb falls back to the bare number,
  // so there is still something to write.
  EXPECT_FALSE(DuelChronicle::Tells(static_cast<wire::PileKeyword>(40)));
  EXPECT_EQ(DuelChronicle::Verbs().size(), 12u);
  EXPECT_EQ(DuelChronicle::Verb(static_cast<wire::PileKeyword>(40)), "40");
  EXPECT_EQ(DuelChronicle::Progress(std::vector<int>{}), "");
  EXPECT_EQ(DuelChronicle::Progress(std::vector<int>{-1, 12}), "-1 · 12");
}

}  // namespace
}  // namespace quennath::presentation
