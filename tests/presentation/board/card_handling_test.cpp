/*
 * Checks how a duel presenter lets its viewer hover, keep turned up, and drag cards. Most tests
 * first show a view, because the entities they look up by id come from it, and then call the
 * handling methods and read the zones' positions and rotations. Restandings() tells whether a call
 * moved anything, so many checks are that it did not rise. Raising a card and turning it up are
 * separate results: Uppermost() names the raised card, Hovered() only one that the hover turned
 * up.
 */
#include "presentation/board/card_handling.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "board_views.h"
#include "core/clock.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/services/sounds.h"
#include "session/offers.h"

namespace quennath::presentation {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using wire::PlayerId;

// Records the cues in the order they are played, so that a test can also show that a refused
// action stayed silent.
class Heard : public ISoundOutput {
 public:
  void Play(SoundCue cue, float, float) override { cues.push_back(cue); }
  std::vector<SoundCue> cues;
};

/// Whether a row's zone is turned to show its card's face: the back faces the viewer otherwise.
bool FaceShown(const CardZone& zone) {
  // Both rotations show the face; the half turn about z belongs to the opponent's mirrored row.
  // They are compared exactly, so the zone must already have reached its final rotation.
  return zone.Owner().LocalRotation() == Rotation::Euler(0, 0, 0) ||
         zone.Owner().LocalRotation() == Rotation::Euler(0, 0, 180);
}

class CardHandlingTest : public testing::Test {
 protected:
  // Members are initialised before this body runs, so heard exists when it is handed over. The
  // fixture shares ownership and can read the cues afterwards.
  CardHandlingTest() { Sounds::SetOutput(heard); }

  /// The viewer One has a ready and a spent Reserve card, its opponent one face up.
  static wire::PlayerView Reserves(bool secondSpent = true) {
    wire::PlayerView view = SeatView();
    // Each entry pairs a card with whether it is spent. Only a ready one can be turned up by the
    // viewer.
    view.Own.Reserve = {{Card(1), false}, {Card(2), secondSpent}};
    view.Opponent.ReserveCount = 1;
    view.Opponent.FaceUpReserve = {Card(3, PlayerId::Two)};
    view.Own.Hand = {Card(4)};
    // Card 6 is worn by card 5: it has an entity but stands in no zone, which the drag test relies
    // on.
    view.Own.Board.Army = {Wearing(Card(5), {Card(6, PlayerId::One, "blade")})};
    return view;
  }
  CardEntity& EntityOf(int id) { return *board.EntityFor({id}); }
  // Dereferences both the standing and the zone, so it may only be asked about a card that stands
  // in a zone of the view shown last.
  CardZone& ZoneOf(int id) { return *board.Zone(*board.StandingOf({id})); }

  DrivenClock clock;
  std::shared_ptr<Heard> heard = std::make_shared<Heard>();
  DuelPresenter& board = scene::Scenes::Add("board").Add<DuelPresenter>();
  const wire::CardCatalogue printed = SmallCatalogue();
};

TEST_F(CardHandlingTest, HoveringRaisesAKnownReserveCardAndTurnsUpOnlyTheViewersReadyOne) {
  board.Show(Reserves(), std::nullopt, printed, {});
  const struct {
    int Id;
    bool TurnedUp;
  } cases[] = {{1, true}, {2, false}, {3, false}};
  // Starts at 0 because Show itself counts nothing. Each card in the loop adds one when hovered
  // and one when left, which makes 6 after three cards.
  int restandings = 0;
  for (const auto& hovered : cases) {
    CardEntity& card = EntityOf(hovered.Id);
    const Vec3 resting = ZoneOf(hovered.Id).Owner().LocalPosition();
    board.Hover(&card);
    EXPECT_EQ(board.Restandings(), ++restandings) << hovered.Id;
    EXPECT_EQ(board.Uppermost(), &card);
    EXPECT_EQ(board.Hovered(), hovered.TurnedUp ? &card : nullptr);
    EXPECT_EQ(board.TurnedUp().size(), hovered.TurnedUp ? 1u : 0u);
    // Cards 2 and 3 show their face without being turned up, and card 1 shows it only because of
    // the hover. The check after the loop makes sure that it turned back.
    EXPECT_EQ(FaceShown(ZoneOf(hovered.Id)), hovered.Id != 1 || hovered.TurnedUp);
    // Raised toward the viewer out of its row; the opponent's row is mirrored.
    const float lift = ReserveRow::LiftFraction * board.CardWidth();
    EXPECT_FLOAT_EQ(ZoneOf(hovered.Id).Owner().LocalPosition().z, resting.z - lift) << hovered.Id;
    board.Hover(nullptr);
    EXPECT_EQ(board.Restandings(), ++restandings);
    EXPECT_FLOAT_EQ(ZoneOf(hovered.Id).Owner().LocalPosition().z, resting.z);
  }
  EXPECT_FALSE(FaceShown(ZoneOf(1)));

  // Resting on the same card again moves nothing; a hand card is neither raised nor turned.
  board.Hover(&EntityOf(1));
  board.Hover(&EntityOf(1));
  EXPECT_EQ(board.Restandings(), ++restandings);
  // The one restanding here is card 1 falling back. The hand card adds none, so leaving it for
  // nothing does not count either.
  board.Hover(&EntityOf(4));
  EXPECT_EQ(board.Restandings(), ++restandings);
  EXPECT_FALSE(board.Uppermost());
  EXPECT_FALSE(board.Hovered());
  board.Hover(nullptr);
  EXPECT_EQ(board.Restandings(), restandings);
}

TEST_F(CardHandlingTest, KeptCardsStayTurnedUpAndRestWhereTheyShowTheirFace) {
  board.Show(Reserves(), std::nullopt, printed, {});
  CardEntity& ready = EntityOf(1);
  // Taken before any hover, as the reference for both later checks: a peek must leave this frame
  // alone, while keeping the card must change it.
  const Mat4 resting = board.RestingFrame(ZoneOf(1));
  board.Hover(&ready);
  EXPECT_EQ(board.RestingFrame(ZoneOf(1)), resting) << "a peek does not move the resting place";
  board.Hover(nullptr);
  const int restandings = board.Restandings();

  board.Keep(ready);
  EXPECT_EQ(board.Restandings(), restandings + 1);
  board.Keep(ready);
  // Card 2 is spent and cannot be kept, and card 3 was never kept, so neither call may move the
  // board.
  board.Keep(EntityOf(2));
  board.Unkeep(EntityOf(3));
  EXPECT_EQ(board.Restandings(), restandings + 1) << "nothing more changed";
  EXPECT_EQ(board.Kept().size(), 1u);
  EXPECT_TRUE(FaceShown(ZoneOf(1)));
  EXPECT_NE(board.RestingFrame(ZoneOf(1)), resting);

  // Once the card is spent it may no longer be kept, and the next drawing lets it fall.
  wire::PlayerView spent = Reserves();
  spent.Own.Reserve = {{Card(1), true}, {Card(2), true}};
  board.Show(spent, std::nullopt, printed, {});
  EXPECT_THAT(board.Kept(), IsEmpty());
  board.Show(Reserves(), std::nullopt, printed, {});
  board.Keep(EntityOf(1));
  board.Unkeep(EntityOf(1));
  EXPECT_THAT(board.Kept(), IsEmpty());
  // The three are the first Keep, the second Keep and the Unkeep. The Show that dropped the spent
  // card is not counted.
  EXPECT_EQ(board.Restandings(), restandings + 3);
}

TEST_F(CardHandlingTest, KeptCardsFallBackOnceWhenAnOfferArrivesWithNoQuestionOpen) {
  board.Show(Reserves(), std::nullopt, printed, {});
  board.Keep(EntityOf(1));
  const int restandings = board.Restandings();
  const auto offer = session::ActionOffer::Make(3, PlayerId::One, {wire::DuelAction::Pass{}});

  board.Offered(offer);
  EXPECT_THAT(board.Kept(), IsEmpty());
  EXPECT_FALSE(FaceShown(ZoneOf(1)));
  EXPECT_EQ(board.Restandings(), restandings + 1);
  // The same offer again finds nothing kept, so the row must not be laid out a second time.
  board.Offered(offer);
  EXPECT_EQ(board.Restandings(), restandings + 1) << "nothing was kept the second time";
}

TEST_F(CardHandlingTest, NothingIsTurnedUpForASpectatorAndOnlyConcealedCardsInAReplay) {
  wire::SpectatorView watched = SpectatorOf();
  watched.Near.ReserveCount = 1;
  watched.Near.FaceUpReserve = {Card(1)};
  board.Show(watched, printed);
  board.Keep(EntityOf(1));
  // A spectator's hover still raises the card, but it turns nothing up and leaves Hovered() empty.
  board.Hover(&EntityOf(1));
  EXPECT_THAT(board.Kept(), IsEmpty());
  EXPECT_FALSE(board.Hovered());
  EXPECT_EQ(board.Uppermost(), &EntityOf(1));
  EXPECT_FALSE(board.Conceals(EntityOf(1)));

  DuelPresenter& replay = scene::Scenes::Add("replay").Add<DuelPresenter>();
  wire::OmniscientView step = ReplayOf();
  wire::CardView trap = Card(7, PlayerId::Two);
  // A replay knows this card although it lies face down, so it is concealed and a hover may turn
  // it up, even on the far side. The ready Reserve card is concealed too; the hand card is not.
  trap.FaceDown = true;
  step.Far.Own.TrapZones = {trap};
  step.Near.Own.Reserve = {{Card(8), false}};
  step.Near.Own.Hand = {Card(9)};
  replay.Show(step, printed, {});
  CardEntity& set = *replay.EntityFor({7});
  const CardZone& slot = *replay.Zone(At(PlayerId::Two, ZoneKind::TrapZone));
  EXPECT_TRUE(replay.Conceals(set));
  EXPECT_TRUE(replay.Conceals(*replay.EntityFor({8})));
  EXPECT_FALSE(replay.Conceals(*replay.EntityFor({9})));
  EXPECT_FALSE(FaceShown(slot));
  EXPECT_TRUE(replay.CardFor({7})) << "a replay knows the card it draws face down";

  replay.Hover(&set);
  EXPECT_EQ(replay.Hovered(), &set);
  EXPECT_TRUE(FaceShown(slot));
  // Peeking is allowed in a replay, but keeping is not: the call is ignored.
  replay.Keep(set);
  EXPECT_THAT(replay.Kept(), IsEmpty());
}

TEST_F(CardHandlingTest, ADragHoldsACardInAZoneAndLetsItGoWhereItWas) {
  board.Show(Reserves(), std::nullopt, printed, {});
  CardEntity& hand = EntityOf(4);
  EXPECT_FALSE(board.Hold(nullptr));
  EXPECT_FALSE(board.Hold(&EntityOf(6))) << "equipment stands in no zone";
  EXPECT_FALSE(board.Held());
  EXPECT_THAT(heard->cues, IsEmpty());
  // Nothing is held after the two refusals, so letting go must neither count a release nor record
  // a place.
  board.LetGo();
  EXPECT_EQ(board.Releases(), 0);
  EXPECT_FALSE(board.LetGoFrom());

  EXPECT_TRUE(board.Hold(&hand));
  EXPECT_EQ(board.Held(), &hand);
  EXPECT_THAT(heard->cues, ElementsAre(SoundCue::CardPickup));
  // Moves the card itself, as a drag would. LetGo has to note this position before it puts the
  // card back at its zone's origin, or the recorded place would be the resting one.
  hand.Owner().SetPosition({4, 5, -6});
  board.LetGo();
  EXPECT_FALSE(board.Held());
  EXPECT_EQ(board.Releases(), 1);
  const auto letGo = board.LetGoFrom();
  ASSERT_TRUE(letGo);
  EXPECT_EQ(letGo->Card, &hand);
  EXPECT_NEAR(glm::distance(letGo->Position, Vec3(4, 5, -6)), 0, 1e-4);
  EXPECT_EQ(hand.Owner().LocalPosition(), Vec3(0)) << "back at rest in its zone";
  // A second LetGo has no card to release, so the counter and the last record both stay.
  board.LetGo();
  EXPECT_EQ(board.Releases(), 1);
  EXPECT_EQ(board.LetGoFrom()->Card, &hand) << "the last card let go stays";
}

TEST(CardHandlingBeforeAnyView, MovesNoCounter) {
  DuelPresenter& shown = scene::Scenes::Add("shown").Add<DuelPresenter>();
  wire::PlayerView view = SeatView();
  view.Own.Reserve = {{Card(1), false}};
  shown.Show(view, std::nullopt, SmallCatalogue(), {});
  DuelPresenter& fresh = scene::Scenes::Add("fresh").Add<DuelPresenter>();
  // The card is borrowed from the other board, since a board that was never shown a view has none
  // of its own to hover, keep or hold.
  fresh.Hover(shown.EntityFor({1}));
  fresh.Keep(*shown.EntityFor({1}));
  EXPECT_EQ(fresh.Restandings(), 0);
  EXPECT_FALSE(fresh.Hold(shown.EntityFor({1})));
}

}  // namespace
}  // namespace quennath::presentation
