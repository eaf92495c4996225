/*
 * Feeds events to a board and checks what the effects make of them: a cast raised on the stage, a
 * burst on a card, a trigger sound or nothing. Draw hands the board a view with its new events,
 * and the next Advance reads those events and moves stage, bursts and badges along. A cast leaves
 * its card id in Casting until the push of the same card takes it out, which keeps one play from
 * being shown twice. The first Advance passes over all that the history already holds, so most
 * tests call Look before they send anything.
 */
#include "presentation/board/duel_effects.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "card_marks.h"
#include "platform/scene/camera.h"
#include "platform/scene/frame.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "presentation/board/board_cards.h"
#include "presentation/board/card_activation.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/services/sounds.h"

namespace quennath::presentation {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using wire::DisclosedEvent;
using wire::PlayerId;
using wire::Trigger;
using wire::ZoneRef;

// Stands in for the sound output and keeps the cues in the order they were played; the two other
// arguments are dropped.
class Heard final : public ISoundOutput {
 public:
  void Play(SoundCue cue, float, float) override { cues.push_back(cue); }
  std::vector<SoundCue> cues;
};

// Cast is true unless a test says otherwise, because the move alone does not tell a card that was
// played from one that merely changed zones.
wire::EventView Moved(int card, ZoneRef from, ZoneRef to, bool cast = true) {
  return wire::EventView::Disclosed{
      DisclosedEvent::CardMoved{{card}, from, to, std::nullopt, cast}};
}

// The trigger belongs to the push and not to the effect, and it may be absent.
wire::EventView Pushed(int card, std::optional<Trigger> trigger, int effectId = 0) {
  return wire::EventView::Disclosed{
      DisclosedEvent::StackPushed{wire::Resolvable::PendingEffect{{card}, effectId, {}}, trigger}};
}

const ZoneRef kHand = ZoneRef::Hand{PlayerId::One};
const ZoneRef kDiscard = ZoneRef::Discard{PlayerId::One};
const ZoneRef kExile = ZoneRef::Exile{PlayerId::One};
const ZoneRef kTraps = ZoneRef::TrapZone{PlayerId::One};

/// A seat's board with cards 5 and 6 in the army, 6 wearing the equipment 8, card 3 in the hand
/// and card 4 in the discard pile.
class DuelEffectsTest : public CardMarks {
 protected:
  DuelEffectsTest() {
    Sounds::SetOutput(heard_);
    printed_ = SmallCatalogue();
    wire::CatalogueEntry wish{.Id = {"wish"}, .Name = "Falling Star", .Kind = wire::CardKind::Wish};
    // The list is built anew with the two small printings and the wish, so that a card can be
    // given the printing "wish" and be told by its kind.
    printed_.Printings =
        wire::List<wire::CatalogueEntry>{printed_.Printings[0], printed_.Printings[1], wish};
    view_ = SeatView();
    view_.Own.Board.Army = {Card(5), Wearing(Card(6), {Card(8, PlayerId::One, "blade")})};
    view_.Own.Hand = {Card(3)};
    view_.Own.Board.Discard = {Card(4)};
    Draw({});
  }
  // The output is shared by the whole process, so it is taken back before another test can play
  // into this one's list.
  ~DuelEffectsTest() override { Sounds::SetOutput(nullptr); }

  // Tests pass only what is new since the last drawing. What the board shows comes from view_,
  // which has to be changed beforehand when a card moves.
  void Draw(std::vector<wire::EventView> events) {
    board_->Show(view_, std::nullopt, printed_, wire::List<wire::EventView>(events));
  }
  /// Seen once with the camera and nothing new, as the scene host's first frame.
  void Look() {
    effects_.Sees(&eye_);
    effects_.Advance(1.0f / 30);
  }
  CardEntity& Entity(int id) const { return *board_->EntityFor({id}); }
  // Null as long as no burst was ever put on the card. Several tests rely on this to tell "never
  // burst" from "burst and finished", which Bursting alone cannot.
  static CardActivation* BurstOn(const CardEntity& card) {
    return card.Owner().Get<CardActivation>();
  }
  static bool Bursting(const CardEntity& card) {
    const CardActivation* burst = BurstOn(card);
    return burst && burst->Activating();
  }
  std::size_t Triggers() const {
    return static_cast<std::size_t>(std::ranges::count(heard_->cues, SoundCue::EffectTrigger));
  }

  std::shared_ptr<Heard> heard_ = std::make_shared<Heard>();
  wire::CardCatalogue printed_;
  wire::PlayerView view_;
  scene::Camera& eye_ = scene::Scenes::Add("duel camera").Add<scene::Camera>();
  DuelEffects effects_{*board_};
};

TEST_F(DuelEffectsTest, WhatTheHistoryHeldAtTheFirstLookIsNeverPlayed) {
  std::vector<wire::EventView> earlier;
  // 199 pushes and one cast make the 200 asserted below. Either kind would leave a trace if it
  // were played, a burst or a shown stage.
  for (int i = 0; i < 199; ++i) earlier.push_back(Pushed(5, Trigger::Passive));
  earlier.push_back(Moved(3, kHand, kDiscard));
  Draw(earlier);
  ASSERT_EQ(board_->History().size(), 200u);
  Look();
  EXPECT_FALSE(BurstOn(Entity(5)));
  EXPECT_FALSE(effects_.Stage()->Showing());
  EXPECT_THAT(heard_->cues, IsEmpty());

  Draw({Pushed(5, Trigger::Passive)});
  effects_.Advance(1.0f / 30);
  EXPECT_TRUE(Bursting(Entity(5)));
  EXPECT_EQ(BurstOn(Entity(5))->Marking(), Trigger::Passive);
  EXPECT_THAT(heard_->cues, ElementsAre(SoundCue::EffectTrigger));
}

TEST_F(DuelEffectsTest, ASpellCastIntoAPileIsStagedOnceAndItsPushPlaysNothingMore) {
  Look();
  // The card leaves the hand and enters the pile in the view before the move is drawn, as the
  // board would have it after a real cast.
  view_.Own.Hand = {};
  view_.Own.Board.Discard = {Card(4), Card(3)};
  Draw({Moved(3, kHand, kDiscard), Pushed(3, Trigger::Hand)});
  effects_.Advance(1.0f / 30);
  EXPECT_TRUE(effects_.Stage()->Shows(&Entity(3)));
  EXPECT_EQ(effects_.Stage()->Waiting(), 0);
  EXPECT_THAT(effects_.Casting(), IsEmpty()) << "the push took the id back";
  EXPECT_FALSE(BurstOn(Entity(3)));
  EXPECT_THAT(heard_->cues, IsEmpty());

  // The trigger sounds when the raised card fires.
  for (int i = 0; i < 20; ++i) effects_.Advance(1.0f / 30);
  EXPECT_EQ(Triggers(), 1u);
  EXPECT_EQ(effects_.Stage()->Activation()->Marking(), Trigger::Hand);
}

// Three things must hold together: the card comes from the hand, goes to the discard or exile
// pile, and was cast. Each of the last three cases breaks one of them.
TEST_F(DuelEffectsTest, OnlyACastIntoADiscardOrExilePileIsStaged) {
  Look();
  struct Case {
    ZoneRef from, to;
    bool cast, staged;
  };
  const std::vector<Case> cases{{kHand, kDiscard, true, true},
                                {kHand, kExile, true, true},
                                {kTraps, kDiscard, true, false},  // a sprung trap
                                {kHand, kDiscard, false, false},
                                {kHand, ZoneRef::Army{PlayerId::One}, true, false}};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    // A card left on the stage by the case before would make Shows true for a case that stages
    // nothing.
    effects_.Stage()->Clear();
    Draw({Moved(4, c.from, c.to, c.cast)});
    effects_.Advance(1.0f / 30);
    EXPECT_EQ(effects_.Stage()->Shows(&Entity(4)), c.staged) << "case " << i;
    EXPECT_EQ(effects_.Casting().contains({4}), c.staged) << "case " << i;
    // The push takes id 4 out of Casting again. Without it, the id left by the second case would
    // still be there in the third, which expects none.
    Draw({Pushed(4, Trigger::Passive)});
    effects_.Advance(1.0f / 30);
  }
}

TEST_F(DuelEffectsTest, AWishIsRaisedWithTheWishMark) {
  Look();
  view_.Own.Board.Discard = {Card(4), Card(9, PlayerId::One, "wish")};
  // No push and no trigger is sent, so the mark can come only from the kind of the printing.
  Draw({Moved(9, kHand, kDiscard)});
  // A cast on an empty stage waits one step and begins in another, so at most 14 of the 16 count,
  // about 0.467 seconds, which is just past the firing.
  for (int i = 0; i < 16; ++i) effects_.Advance(1.0f / 30);
  EXPECT_EQ(effects_.Stage()->Activation()->Marking(), Trigger::Wish);
}

TEST_F(DuelEffectsTest, AHandEffectIsRaisedFromTheHandButBurstsOnACardInTheArmy) {
  Look();
  // No move came before this push, so it is the push itself that raises the card.
  Draw({Pushed(3, Trigger::Hand)});
  effects_.Advance(1.0f / 30);
  EXPECT_TRUE(effects_.Stage()->Shows(&Entity(3)));
  EXPECT_FALSE(BurstOn(Entity(3)));
  EXPECT_THAT(heard_->cues, IsEmpty()) << "it sounds when it fires on the stage";
  EXPECT_THAT(effects_.Casting(), IsEmpty());

  // Same trigger, but card 5 stands in the army: it bursts where it is and sounds at once instead
  // of waiting for a flight.
  Draw({Pushed(5, Trigger::Hand)});
  effects_.Advance(1.0f / 30);
  EXPECT_TRUE(Bursting(Entity(5)));
  EXPECT_EQ(effects_.Stage()->Waiting(), 0);
  EXPECT_THAT(heard_->cues, ElementsAre(SoundCue::EffectTrigger));
}

TEST_F(DuelEffectsTest, WhereAPushBurstsAndWhetherItSounds) {
  Look();
  // Equipment 8 is worn by card 6. The burst changes place, while the sound is still counted once.
  Draw({Pushed(8, Trigger::Passive)});
  effects_.Advance(1.0f / 30);
  EXPECT_TRUE(Bursting(Entity(6))) << "an equipment's effect bursts on its wearer";
  EXPECT_FALSE(BurstOn(Entity(8)));
  EXPECT_EQ(Triggers(), 1u);

  Draw({Pushed(4, Trigger::Reveal)});
  effects_.Advance(1.0f / 30);
  EXPECT_FALSE(BurstOn(Entity(4))) << "a card shrunk away into its pile shows no burst";
  EXPECT_EQ(Triggers(), 2u);

  // The count stays at 2 here although the card bursts, so burst and sound are decided separately.
  Draw({Pushed(5, Trigger::Trap)});
  effects_.Advance(1.0f / 30);
  EXPECT_TRUE(Bursting(Entity(5)));
  EXPECT_EQ(Triggers(), 2u) << "a trap sounds its own springing";

  // No entity has the id 77. The push must get past the failed lookup and still play its cue.
  Draw({Pushed(77, Trigger::Battle)});
  effects_.Advance(1.0f / 30);
  EXPECT_EQ(Triggers(), 3u) << "a card the board does not show still sounds";
}

TEST_F(DuelEffectsTest, ABurstRunsOnTheEffectsClockSoAReplaysSpeedCarriesIt) {
  Look();
  Draw({Pushed(5, Trigger::Battle)});
  effects_.Advance(1.0f / 30);
  CardActivation& burst = *BurstOn(Entity(5));
  // The step in which a burst begins is not added to it, or its opening moment would be skipped.
  EXPECT_FLOAT_EQ(burst.Elapsed(), 0) << "a burst shows its first moment in the frame it starts";

  // Frames as a 4x replay has them: the engine's step, then the host's four times that.
  for (int frame = 0; frame < 6; ++frame) {
    Frame(1.0 / 30);
    effects_.Advance(4.0f / 30);
  }
  // Six steps of 4/30 make 24/30 = 0.8. Had the engine's frames counted as well, it would be
  // 30/30.
  EXPECT_NEAR(burst.Elapsed(), 24.0 / 30, 1e-5) << "the frames' own step adds nothing";
  for (int frame = 0; frame < 5; ++frame) {
    Frame(1.0 / 30);
    effects_.Advance(4.0f / 30);
  }
  // Five more steps bring the total to 44/30, about 1.47 seconds, which is past the end at 1.4.
  EXPECT_FALSE(burst.Activating()) << "1.4 s of effect take 0.35 s at 4x";
}

TEST_F(DuelEffectsTest, WithoutACameraCastsAreNeitherStagedNorKept) {
  effects_.Sees(nullptr);
  effects_.Advance(1.0f / 30);
  EXPECT_FALSE(effects_.Stage());
  Draw({Moved(4, kHand, kDiscard)});
  // The move is used up in this step although nothing can be staged. Kept in Casting, the id would
  // silence the push that follows.
  effects_.Advance(1.0f / 30);
  EXPECT_THAT(effects_.Casting(), IsEmpty());
  Draw({Pushed(4, Trigger::Hand)});
  effects_.Advance(1.0f / 30);
  EXPECT_EQ(Triggers(), 1u) << "the push was not swallowed by a cast nobody staged";

  effects_.Sees(&eye_);
  ASSERT_TRUE(effects_.Stage());
  CastStage* stage = effects_.Stage();
  // The stage is made for the first camera seen, and a second one neither replaces it nor moves
  // its root.
  effects_.Sees(&scene::Scenes::Add("another camera").Add<scene::Camera>());
  EXPECT_EQ(effects_.Stage(), stage);
  EXPECT_EQ(stage->Root()->Parent(), &eye_.Owner());
}

TEST_F(DuelEffectsTest, ABadgeFollowsItsCardOntoTheStage) {
  Look();
  // Badges come from the stack in the view and bursts from the events, so a pending effect needs
  // both set here.
  view_.Stack = {wire::Resolvable::PendingEffect{{3}, 0, {}}};
  Draw({Pushed(3, Trigger::Hand)});
  effects_.Advance(1.0f / 30);
  // The second step is the one in which the cast begins; before it the badge has no raised card to
  // hang on.
  effects_.Advance(1.0f / 30);
  ASSERT_EQ(effects_.Marks().Badges().size(), 1u);
  const StackMarks::Badge& badge = effects_.Marks().Badges()[0];
  EXPECT_TRUE(badge.OnStage);
  EXPECT_EQ(badge.Root->Parent(), effects_.Stage()->Card());
  EXPECT_TRUE(badge.Root->IsActive());

  // Eighty steps are 2.67 seconds, more than the 2.4 a cast takes. The badge must then hang on the
  // card itself again and not go down with the stage.
  for (int i = 0; i < 80; ++i) effects_.Advance(1.0f / 30);
  ASSERT_FALSE(effects_.Stage()->Showing());
  EXPECT_FALSE(effects_.Marks().Badges()[0].OnStage);
  EXPECT_EQ(effects_.Marks().Badges()[0].Root->Parent(), &Entity(3).Owner());
}

TEST_F(DuelEffectsTest, ABoardThatDidNotChangeMakesNothingAndDisposingRetiresWhatWasMade) {
  Look();
  view_.Stack = {wire::Resolvable::PendingEffect{{5}, 0, {}}};
  Draw({Pushed(5, Trigger::Battle), Pushed(3, Trigger::Hand)});
  // Three seconds outlast both the raised card and the burst, so the objects counted next are no
  // longer changing.
  for (int i = 0; i < 90; ++i) effects_.Advance(1.0f / 30);
  std::set<scene::Identity> before;
  // Collects the identities of the whole scene, so an object that is destroyed and made again
  // counts as a change even if the number stays the same.
  const auto everything = [](std::set<scene::Identity>& into) {
    into.clear();
    for (const auto& root : scene::Scenes::Active().Roots())
      root->Visit([&](scene::Object& object) { into.insert(object.Id()); });
  };
  everything(before);
  Draw({});
  for (int i = 0; i < 10; ++i) effects_.Advance(1.0f / 30);
  std::set<scene::Identity> after;
  everything(after);
  EXPECT_EQ(after, before);

  // Everything the effects made stands on the card layer.
  for (scene::Object* made : {effects_.Stage()->Root(), effects_.Marks().Badges()[0].Root.Get(),
                              BurstOn(Entity(5))->Plates()}) {
    made->Visit(
        [](scene::Object& part) { EXPECT_EQ(part.Layer(), BoardCards::Layer) << part.Path(); });
  }

  // Handles are taken before Dispose, since afterwards there is no stage or burst left to ask for
  // them.
  const scene::Handle<scene::Object> stage = *effects_.Stage()->Root();
  const scene::Handle<scene::Object> badge = effects_.Marks().Badges()[0].Root;
  const scene::Handle<scene::Object> plates = *BurstOn(Entity(5))->Plates();
  effects_.Dispose();
  EXPECT_FALSE(effects_.Stage());
  // Dispose marks the objects and this call removes them, so the handles are checked after it.
  scene::DestroyDoomed();
  EXPECT_FALSE(stage);
  EXPECT_FALSE(badge);
  EXPECT_FALSE(plates);
  // The burst itself goes from the card too, not just its plates; the card stays with the board.
  EXPECT_FALSE(BurstOn(Entity(5)));
}

/// A replay's board, whose history a seek replaces.
class SoughtEffectsTest : public DuelEffectsTest {
 protected:
  void Show(const std::vector<wire::EventView>& events) {
    replay_.Show(Replay(), printed_, wire::List<wire::EventView>(events));
  }
  // The same standing for each call, so whatever is played in the test comes from the events
  // alone.
  wire::OmniscientView Replay() const {
    wire::OmniscientView view = ReplayOf();
    view.Near.Own.Board.Army = {Card(5)};
    view.Near.Own.Board.Discard = {Card(4)};
    return view;
  }

  DuelPresenter& replay_ = scene::Scenes::Add("replay board").Add<DuelPresenter>();
  // Declared after the presenter it reads. The effects of the base fixture exist here as well but
  // are never advanced, so the cues heard come from this one.
  DuelEffects sought_{replay_};
};

TEST_F(SoughtEffectsTest, ASeekClearsTheStageAndSkipsAllThatThenStands) {
  Show({});
  sought_.Sees(&eye_);
  sought_.Advance(1.0f / 30);
  // No push follows this cast, which leaves both the stage and Casting filled for the seek to
  // clear.
  Show({Moved(4, kHand, kDiscard)});
  sought_.Advance(1.0f / 30);
  ASSERT_TRUE(sought_.Stage()->Showing());
  ASSERT_THAT(sought_.Casting(), ElementsAre(wire::CardInstanceId{4}));

  // The new history is far longer than the single event seen so far. Effects that went by the
  // number already read would take the remaining 299 pushes for new ones.
  std::vector<wire::EventView> longer(300, Pushed(5, Trigger::Passive));
  replay_.Seek(Replay(), printed_, wire::List<wire::EventView>(longer));
  sought_.Advance(1.0f / 30);
  EXPECT_FALSE(sought_.Stage()->Showing());
  EXPECT_THAT(sought_.Casting(), IsEmpty());
  EXPECT_FALSE(BurstOn(*replay_.EntityFor({5})));
  // The cast was cleared before it could fire, so it leaves no cue either.
  EXPECT_THAT(heard_->cues, IsEmpty());

  // After the seek the next event counts as new again and plays as usual.
  Show({Pushed(5, Trigger::Passive)});
  sought_.Advance(1.0f / 30);
  EXPECT_TRUE(Bursting(*replay_.EntityFor({5})));
}

}  // namespace
}  // namespace quennath::presentation
