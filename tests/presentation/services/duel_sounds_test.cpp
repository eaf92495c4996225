/*
 * Checks how the events and statuses of a duel become sound cues, and when those cues play.
 * `DuelSounds` turns one event, as a given viewer sees it, into at most one cue, and compares two
 * states of the boards to find statuses that are new. `SoundSpacing` takes cues and lets them out
 * one after another by the time given to `Tick`. `DuelSoundTrack` brings both together: each
 * redraw hands it the history and the boards, and each tick releases what waits. The tests collect
 * the played cues in a vector, so their order is checked too.
 */
#include "presentation/services/duel_sounds.h"

#include <optional>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quennath::presentation {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using wire::DisclosedEvent;
using wire::PlayerId;
using wire::ZoneRef;

constexpr PlayerId kViewer = PlayerId::One;
constexpr PlayerId kOther = PlayerId::Two;

wire::EventView Told(DisclosedEvent event) { return wire::EventView::Disclosed{.Event = event}; }

// The `Cast` flag matters: the table below also has a plain move from hand to discard without it,
// and that one is silent.
DisclosedEvent Cast(ZoneRef from, ZoneRef to) {
  return DisclosedEvent::CardMoved{.Card = {7}, .From = from, .To = to, .Cast = true};
}

TEST(DuelSounds, EachEventHasItsCue) {
  // For a cast, both ends of the move count. From the hand it sounds when the card goes to the
  // discard or is attached to another card, and is silent towards the army, the legend, the arena
  // or the trap zone. From the nexus deck to the discard it is a wish, and from the trap zone to
  // the discard it is silent.
  const struct {
    wire::EventView Event;
    std::optional<SoundCue> Cue;
  } cases[] = {
      {wire::EventView::HiddenCardTargeted{.By = {3}}, SoundCue::TargetLock},
      {wire::EventView::HiddenTrapSet{}, std::nullopt},
      {Told(DisclosedEvent::CoinFlipped{}), SoundCue::CoinFlip},
      {Told(Cast(ZoneRef::NexusDeck{kViewer}, ZoneRef::Discard{kViewer})), SoundCue::PlayWish},
      {Told(Cast(ZoneRef::TrapZone{kOther}, ZoneRef::Discard{kOther})), std::nullopt},
      {Told(Cast(ZoneRef::Hand{kViewer}, ZoneRef::Army{kViewer})), std::nullopt},
      {Told(Cast(ZoneRef::Hand{kViewer}, ZoneRef::Legend{kViewer})), std::nullopt},
      {Told(Cast(ZoneRef::Hand{kViewer}, ZoneRef::Arena{})), std::nullopt},
      {Told(Cast(ZoneRef::Hand{kViewer}, ZoneRef::TrapZone{kViewer})), std::nullopt},
      {Told(Cast(ZoneRef::Hand{kViewer}, ZoneRef::Discard{kViewer})), SoundCue::PlaySpell},
      {Told(Cast(ZoneRef::Hand{kOther}, ZoneRef::AttachedTo{{4}})), SoundCue::PlaySpell},
      {Told(DisclosedEvent::CardMoved{.From = ZoneRef::Hand{kViewer},
                                      .To = ZoneRef::Discard{kViewer}}),
       std::nullopt},
      {Told(DisclosedEvent::ReserveCardFlipped{.Direction = wire::FlipDirection::FaceDown}),
       SoundCue::ReserveTurnDown},
      {Told(DisclosedEvent::ReserveCardFlipped{.Direction = wire::FlipDirection::FaceUp}),
       SoundCue::ReserveFlip},
      {Told(DisclosedEvent::CreatureSacrificed{}), SoundCue::Sacrifice},
      {Told(DisclosedEvent::StackPushed{.Trigger = wire::Trigger::Trap}), SoundCue::TrapSpring},
      {Told(DisclosedEvent::StackPushed{.Trigger = wire::Trigger::Entrance}), std::nullopt},
      {Told(DisclosedEvent::StackPushed{}), std::nullopt},
      {Told(DisclosedEvent::CardTargeted{}), SoundCue::TargetLock},
      {Told(DisclosedEvent::StackTargetSubstituted{}), SoundCue::TargetLock},
      {Told(DisclosedEvent::TurnAdvanced{.ActivePlayer = kViewer}), SoundCue::TurnStartMine},
      {Told(DisclosedEvent::TurnAdvanced{.ActivePlayer = kOther}), SoundCue::TurnStartTheirs},
      {Told(DisclosedEvent::WindowOpened{.Priority = kViewer}), SoundCue::PriorityMine},
      {Told(DisclosedEvent::WindowOpened{.Priority = kOther}), std::nullopt},
      {Told(DisclosedEvent::StatusApplied{.Name = wire::StatusName::Poison}), std::nullopt},
      {Told(DisclosedEvent::GameEnded{}), std::nullopt},
      {wire::EventView(), std::nullopt},
  };
  // Every case is heard by the same viewer. That is why a turn passing to the other player has a
  // cue of its own, while a window that gives the other player priority has none.
  for (const auto& [event, cue] : cases) EXPECT_EQ(DuelSounds::For(event, kViewer), cue) << event;
}

TEST(DuelSounds, OnlyTheFiveStatusesHaveSpacedCues) {
  EXPECT_EQ(DuelSounds::Status(wire::StatusName::Ignite), SoundCue::StatusIgnite);
  EXPECT_EQ(DuelSounds::Status(wire::StatusName::Golden), SoundCue::StatusGolden);
  EXPECT_EQ(DuelSounds::Status(wire::StatusName::Frozen), SoundCue::StatusFrozen);
  EXPECT_EQ(DuelSounds::Status(wire::StatusName::Frostbite), SoundCue::StatusFrostbite);
  EXPECT_EQ(DuelSounds::Status(wire::StatusName::Poison), SoundCue::StatusPoison);
  EXPECT_EQ(DuelSounds::Status(static_cast<wire::StatusName>(9)), std::nullopt);
  // Counts over the whole range of cues, so marking one more cue as spaced, or one fewer, changes
  // the sum. The loop relies on the cues being numbered from 0 up to `kSoundCues` without gaps.
  int spaced = 0;
  for (int cue = 0; cue < kSoundCues; ++cue)
    spaced += DuelSounds::Spaced(static_cast<SoundCue>(cue));
  EXPECT_EQ(spaced, 5);
  EXPECT_TRUE(DuelSounds::Spaced(SoundCue::StatusFrostbite));
}

// Value and source have defaults because most cases turn on the name alone.
wire::StatusInstance Standing(wire::StatusName name, int order, int value = 1, int source = 9) {
  return {.Name = name, .Value = value, .Source = {source}, .Order = order};
}

wire::CardView Creature(int id, std::vector<wire::StatusInstance> statuses) {
  return {.Id = {id}, .Statuses = wire::List<wire::StatusInstance>(std::move(statuses))};
}

TEST(DuelSounds, OnlyStatusesThatNewlyStandSound) {
  using wire::StatusName;
  std::vector<wire::BoardView> was(2), now(2);
  was[0].Army = wire::List<std::optional<wire::CardView>>(
      {Creature(1, {Standing(StatusName::Poison, 0, 2)}), std::nullopt});
  was[1].Statuses = wire::List<wire::StatusInstance>({Standing(StatusName::Frozen, 0)});

  // The poison changes its value only; the side's frozen moves to the other side, where it is new.
  now[0].Army = wire::List<std::optional<wire::CardView>>(
      {Creature(1, {Standing(StatusName::Poison, 0, 5), Standing(StatusName::Ignite, 1)}),
       Creature(2, {Standing(StatusName::Golden, 0)})});
  now[0].Statuses = wire::List<wire::StatusInstance>({Standing(StatusName::Frozen, 0)});
  now[1].Statuses = wire::List<wire::StatusInstance>({Standing(StatusName::Frozen, 0)});
  // This creature was on neither board before, so both of its statuses are new.
  now[1].LegendZone =
      Creature(3, {Standing(StatusName::Frostbite, 0), Standing(StatusName::Poison, 0, 1, 10)});

  // The cues come side by side: first the statuses of side 0 itself, then its army from left to
  // right, then the legend of side 1. Creature 1's poison stays silent although its value went
  // from 2 to 5, and so does the frozen that side 1 had already.
  EXPECT_THAT(DuelSounds::Applied(was, now),
              ElementsAre(SoundCue::StatusFrozen, SoundCue::StatusIgnite, SoundCue::StatusGolden,
                          SoundCue::StatusFrostbite, SoundCue::StatusPoison));
  EXPECT_THAT(DuelSounds::Applied(now, now), IsEmpty());
}

// Records what the spacing plays. `played` is declared before `spacing`, whose callback writes to
// it, so it is built first and destroyed last.
class Spacing : public testing::Test {
 protected:
  std::vector<SoundCue> played;
  SoundSpacing spacing{[this](SoundCue cue) { played.push_back(cue); }};

  void Hear(std::vector<SoundCue> cues) { spacing.Hear(cues); }
};

TEST_F(Spacing, BeforeTheFirstTickEveryCuePlaysAtOnce) {
  Hear({SoundCue::StatusFrozen, SoundCue::StatusPoison, SoundCue::StatusFrozen});
  Hear({SoundCue::StatusFrozen});
  // Four cues were heard and three sounded, so one repeat of frozen was dropped even without a
  // clock. The others needed no tick.
  EXPECT_THAT(played,
              ElementsAre(SoundCue::StatusFrozen, SoundCue::StatusPoison, SoundCue::StatusFrozen));
}

TEST_F(Spacing, ABurstPlaysAsASequence) {
  spacing.Tick(10);
  Hear({SoundCue::StatusFrozen, SoundCue::StatusPoison, SoundCue::StatusIgnite});
  EXPECT_THAT(played, ElementsAre(SoundCue::StatusFrozen));
  // The cues of a burst are 0.15 seconds apart. Frozen played at 10, so at 10.149 poison still
  // waits, and at 10.15 it plays alone while ignite goes on waiting.
  spacing.Tick(10.149);
  EXPECT_THAT(played, ElementsAre(SoundCue::StatusFrozen));
  spacing.Tick(10.15);
  EXPECT_THAT(played, ElementsAre(SoundCue::StatusFrozen, SoundCue::StatusPoison));
  spacing.Tick(11);
  EXPECT_THAT(played,
              ElementsAre(SoundCue::StatusFrozen, SoundCue::StatusPoison, SoundCue::StatusIgnite));
}

TEST_F(Spacing, ACueDoesNotSoundAgainWithinAgain) {
  spacing.Tick(5);
  Hear({SoundCue::StatusFrozen});
  spacing.Tick(5.2);
  Hear({SoundCue::StatusFrozen});
  spacing.Tick(5.35);
  Hear({SoundCue::StatusFrozen});
  // Three hearings at 5, 5.2 and 5.35 give two sounds. The 0.15 seconds between the cues of a
  // burst would have let all three through, so a cue has to wait longer after itself than after
  // another cue.
  EXPECT_THAT(played, ElementsAre(SoundCue::StatusFrozen, SoundCue::StatusFrozen));
}

TEST_F(Spacing, AHushForgetsWhatWaitsButNotWhenItLastSounded) {
  spacing.Tick(1);
  Hear({SoundCue::StatusGolden, SoundCue::StatusPoison});
  // Golden has played and poison waits behind it; without the hush, the tick at 2 would play the
  // poison.
  spacing.Hush();
  spacing.Tick(2);
  EXPECT_THAT(played, ElementsAre(SoundCue::StatusGolden));
  Hear({SoundCue::StatusIgnite});
  EXPECT_THAT(played, ElementsAre(SoundCue::StatusGolden, SoundCue::StatusIgnite));
}

TEST(DuelSoundTrack, SoundsWhatIsHeardAfterTheFirstRedraw) {
  std::vector<SoundCue> played;
  DuelSoundTrack track([&](SoundCue cue) { played.push_back(cue); });
  std::vector<wire::EventView> history{Told(DisclosedEvent::CoinFlipped{})};
  std::vector<wire::BoardView> boards(2);
  // The first redraw only marks where the history stands, so the coin flip in it stays silent.
  track.Redraw(history, 0, kViewer, boards);
  track.Tick(1);
  EXPECT_THAT(played, IsEmpty()) << "what came before the first redraw is old";

  history.push_back(Told(DisclosedEvent::TurnAdvanced{.ActivePlayer = kOther}));
  history.push_back(Told(DisclosedEvent::CardTargeted{}));
  boards[0].Statuses = wire::List<wire::StatusInstance>(
      {Standing(wire::StatusName::Frozen, 0), Standing(wire::StatusName::Poison, 1)});
  // Two events and two statuses are new here. The cues of the events play at once, without spacing
  // between them, and frozen follows. Poison waits until the tick at 1.2, which is 0.2 seconds
  // after frozen and so past the gap.
  track.Redraw(history, 0, kViewer, boards);
  EXPECT_THAT(played,
              ElementsAre(SoundCue::TurnStartTheirs, SoundCue::TargetLock, SoundCue::StatusFrozen));
  track.Tick(1.2);
  EXPECT_THAT(played, ElementsAre(SoundCue::TurnStartTheirs, SoundCue::TargetLock,
                                  SoundCue::StatusFrozen, SoundCue::StatusPoison));

  // A seek replaces the history: nothing of it sounds, and what waits is dropped.
  boards[1].Statuses = wire::List<wire::StatusInstance>(
      {Standing(wire::StatusName::Golden, 0), Standing(wire::StatusName::Ignite, 1)});
  // Golden and ignite are new, but poison sounded at this same time of 1.2, so both have to wait.
  // That gives the seek something to drop.
  track.Redraw(history, 0, kViewer, boards);
  history = {Told(DisclosedEvent::CreatureSacrificed{})};
  // The number after the history goes from 0 to 1 here, and that marks the seek. The sacrifice in
  // the new history counts as already heard.
  track.Redraw(history, 1, kViewer, boards);
  track.Tick(5);
  EXPECT_THAT(played, ElementsAre(SoundCue::TurnStartTheirs, SoundCue::TargetLock,
                                  SoundCue::StatusFrozen, SoundCue::StatusPoison));
  history.push_back(Told(DisclosedEvent::CoinFlipped{}));
  track.Redraw(history, 1, kViewer, boards);
  EXPECT_EQ(played.back(), SoundCue::CoinFlip) << "the cursor starts again after the seek";
}

// Here the number after the history stays 0, so the shorter history alone has to tell the track
// that its place in it no longer holds.
TEST(DuelSoundTrack, AHistoryThatGrewShorterIsReadAgainAndWhatWaitsIsDropped) {
  std::vector<SoundCue> played;
  DuelSoundTrack track([&](SoundCue cue) { played.push_back(cue); });
  std::vector<wire::EventView> history{Told(DisclosedEvent::CoinFlipped{})};
  std::vector<wire::BoardView> boards(2);
  track.Redraw(history, 0, kViewer, boards);
  track.Tick(1);
  boards[0].Statuses = wire::List<wire::StatusInstance>(
      {Standing(wire::StatusName::Frozen, 0), Standing(wire::StatusName::Poison, 1)});
  track.Redraw(history, 0, kViewer, boards);
  // An assertion that stops the test, because the rest proves nothing unless poison is still
  // waiting at this point.
  ASSERT_THAT(played, ElementsAre(SoundCue::StatusFrozen)) << "the poison waits its turn";

  history.clear();
  track.Redraw(history, 0, kViewer, boards);
  track.Tick(5);
  EXPECT_THAT(played, ElementsAre(SoundCue::StatusFrozen));
}

}  // namespace
}  // namespace quennath::presentation
