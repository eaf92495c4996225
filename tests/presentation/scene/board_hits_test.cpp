/*
 * Checks what a point on the screen means to the duel board: which card or pile lies there, and
 * which offered action a drop there would take. Offer sets the actions, Slot and On turn zones and
 * cards into screen points, and Worded puts the answer of DuelUi::Meant into one line to compare.
 * Since the meaning depends on the latest offer, a test offers first and drops afterwards, and may
 * offer again to change the answer.
 */
#include "presentation/scene/duel_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"
#include "staged_board.h"

namespace quennath::presentation {
namespace {

using wire::PlayerId;

/// What dropping the card at the point means, as the overlay's log would write it.
std::string Worded(const DuelPresenter* board, const CardEntity* dragged,
                   const scene::Camera* camera, Vec2 at) {
  CardZone* landing = nullptr;
  const auto meant = DuelUi::Meant(board, dragged, camera, at, landing);
  // Meant can be called without the landing argument, and that form has to agree, so every worded
  // drop checks both.
  EXPECT_EQ(DuelUi::Meant(board, dragged, camera, at), meant) << "the short form means the same";
  std::string line = meant ? std::string(meant->Action().KindName()) : "nothing";
  if (meant) {
    if (const auto card = wire::CardOf(meant->Action())) line += " #" + std::to_string(card->Value);
    if (const auto* attack = meant->Action().As<wire::DuelAction::Attack>();
        attack && attack->Target)
      line += " at #" + std::to_string(attack->Target->Value);
  }
  // The landing is written apart from the action, because a drop can reach a slot and still mean
  // nothing, as in \"nothing into One Army 3\". It starts null, so a call that sets nothing adds
  // nothing.
  if (landing) line += " into " + OverlayLog::Named(landing);
  return line;
}

class BoardHitsTest : public StagedBoard {
 protected:
  std::string Dropping(int card, Vec2 at) const { return Worded(board, &Entity(card), eye, at); }
  // Gives the screen point of the zone's own object, so it works for empty slots, where there is
  // no card to aim at.
  Vec2 Slot(std::optional<PlayerId> owner, ZoneKind kind, int slot = 0) const {
    return Seen(Zone(owner, kind, slot).Owner());
  }
};

TEST_F(BoardHitsTest, FindsTheCardThePointIsOn) {
  for (const int id : {1, 2, 3, 10, 20, 21}) {
    CardEntity& card = Entity(id);
    EXPECT_EQ(DuelUi::Under(*eye, On(card)), &card) << id;
    EXPECT_EQ(DuelUi::Under(*eye, On(card), &card), nullptr) << "passing over #" << id;
  }
  EXPECT_EQ(DuelUi::Under(*eye, Bare()), nullptr);
}

TEST_F(BoardHitsTest, ADropMeansWhatIsOfferedWhereTheCardLands) {
  Offer({Play(1), Play(2), SetTrap(4), Play(5), Attack(10, 20), Attack(10)});
  const Vec2 ownFirstSlot = Slot(PlayerId::One, ZoneKind::Army, 0);
  EXPECT_EQ(Dropping(1, ownFirstSlot), "PlayCard #1 into One Army 0");
  EXPECT_EQ(Dropping(1, On(Entity(10))), "nothing") << "an occupied slot, and no equipping";
  EXPECT_EQ(Dropping(4, Slot(PlayerId::One, ZoneKind::TrapZone, 1)),
            "SetTrap #4 into One TrapZone 1");
  EXPECT_EQ(Dropping(4, Slot(PlayerId::One, ZoneKind::Army, 3)), "nothing into One Army 3")
      << "a trap has no play into the army";
  // The arena is taken over even while another arena stands in it.
  EXPECT_EQ(Dropping(5, On(Entity(40))), "PlayCard #5 into shared Arena 0");
  // On the far side: the attack aimed at the creature there, else the one aimed at nobody.
  EXPECT_EQ(Dropping(10, On(Entity(20))), "Attack #10 at #20");
  // No offered attack names card 21, so the one without a target is taken, just as over the empty
  // slot on the next line.
  EXPECT_EQ(Dropping(10, On(Entity(21))), "Attack #10");
  EXPECT_EQ(Dropping(10, Slot(PlayerId::Two, ZoneKind::Army, 1)), "Attack #10");
}

// With neither an attack nor a block for the card, the far side means nothing: an offered play
// does not turn into one there.
TEST_F(BoardHitsTest, OnTheFarSideWithoutAnAttackADropBlocks) {
  Offer({Block(10)});
  EXPECT_EQ(Dropping(10, On(Entity(20))), "Block #10");
  Offer({Play(1)});
  EXPECT_EQ(Dropping(1, On(Entity(20))), "nothing");
}

// The far side's trap slot is still inside the area, so a spell may be dropped there; the deck and
// the hand lie outside.
TEST_F(BoardHitsTest, ASpellIsPlayedOnlyInsideThePlayArea) {
  Offer({Play(2)});
  EXPECT_EQ(Dropping(2, Slot(PlayerId::One, ZoneKind::Army, 3)), "PlayCard #2");
  EXPECT_EQ(Dropping(2, Slot(PlayerId::Two, ZoneKind::TrapZone, 1)), "PlayCard #2");
  EXPECT_EQ(Dropping(2, Slot(PlayerId::One, ZoneKind::MainDeck)), "nothing");
  EXPECT_EQ(Dropping(2, Seen(Entity(5).Owner())), "nothing") << "over the hand";
}

// Equip is preferred while it is offered along with a play. With just the play left, it goes into
// the slot of the creature beneath, on either side. An empty slot gives equipment nothing to land
// on.
TEST_F(BoardHitsTest, EquipmentGoesOntoACreatureInPlay) {
  Offer({Equip(3), Play(3)});
  EXPECT_EQ(Dropping(3, On(Entity(10))), "Equip #3");
  Offer({Play(3)});
  EXPECT_EQ(Dropping(3, On(Entity(10))), "PlayCard #3 into One Army 1");
  EXPECT_EQ(Dropping(3, On(Entity(20))), "PlayCard #3 into Two Army 2");
  EXPECT_EQ(Dropping(3, Slot(PlayerId::One, ZoneKind::Army, 0)), "nothing");
  EXPECT_EQ(Dropping(3, On(Entity(30))), "nothing") << "a Reserve card is no creature";
}

TEST_F(BoardHitsTest, ANarrowedPlacementLandsInItsOwnSlotOnly) {
  Offer({Play(1)});
  const auto offered = board->Offer()->Actions();
  // Narrowed to slot 3, the same offer no longer means anything over slot 0, though that slot is
  // empty.
  board->Narrow(offered, {}, 3);
  EXPECT_EQ(Dropping(1, Slot(PlayerId::One, ZoneKind::Army, 0)), "nothing");
  EXPECT_EQ(Dropping(1, Slot(PlayerId::One, ZoneKind::Army, 3)), "PlayCard #1 into One Army 3");
}

TEST_F(BoardHitsTest, NothingIsMeantWithoutABoardACardOrACamera) {
  Offer({Play(1)});
  const Vec2 slot = Slot(PlayerId::One, ZoneKind::Army, 0);
  EXPECT_EQ(Worded(nullptr, &Entity(1), eye, slot), "nothing");
  EXPECT_EQ(Worded(board, nullptr, eye, slot), "nothing");
  EXPECT_EQ(Worded(board, &Entity(1), nullptr, slot), "nothing");
}

TEST_F(BoardHitsTest, FindsThePileUnderThePoint) {
  EXPECT_EQ(DuelUi::PileAt(*board, *eye, Slot(PlayerId::One, ZoneKind::MainDeck)),
            &Zone(PlayerId::One, ZoneKind::MainDeck));
  EXPECT_EQ(DuelUi::PileAt(*board, *eye, Slot(PlayerId::Two, ZoneKind::Discard)),
            &Zone(PlayerId::Two, ZoneKind::Discard));
  EXPECT_EQ(DuelUi::PileAt(*board, *eye, Bare()), nullptr);
  EXPECT_EQ(DuelUi::PileAt(*board, *eye, On(Entity(10))), nullptr);
}

TEST_F(BoardHitsTest, AReserveCardStaysUnderThePointerOnceItIsRaised) {
  CardEntity& ready = Entity(30);
  const Vec2 resting = Seen(ready.Owner());
  // The corners of its place as it rests, a little inside.
  std::vector<Vec2> corners;
  // A factor of 0.45 on the full width and height reaches 90% of the way from the middle to each
  // edge. The points are taken before the card is raised, so they mark its resting place.
  for (const Vec2 corner : {Vec2{-1, -1}, Vec2{-1, 1}, Vec2{1, -1}, Vec2{1, 1}}) {
    const Vec3 at{corner.x * 0.45f * board->CardWidth(), corner.y * 0.45f * board->CardHeight(), 0};
    corners.emplace_back(eye->WorldToScreen(ready.Owner().ToWorld(at)));
  }
  // Confirms that the points find the card at rest, so a failure after hovering can be put down to
  // the raising.
  for (const Vec2 corner : corners) ASSERT_EQ(DuelUi::Resting(*board, *eye, corner), &ready);
  board->Hover(&ready);
  ASSERT_EQ(board->Uppermost(), &ready);
  ASSERT_GT(glm::distance(Seen(ready.Owner()), resting), 20) << "it is drawn raised";
  // Were the raised card looked up where it is drawn, the pointer would lose it on raising and
  // find it again on sinking, and the card would flicker.
  for (const Vec2 corner : corners) EXPECT_EQ(DuelUi::Resting(*board, *eye, corner), &ready);
  EXPECT_EQ(DuelUi::Resting(*board, *eye, On(Entity(10))), nullptr) << "an army card rests";
}

TEST_F(BoardHitsTest, ThePlayAreaLiesBetweenTheHandsAndInsideTheReserves) {
  const auto area = DuelUi::PlayArea(*board);
  ASSERT_TRUE(area);
  // The play area is given in the board's own coordinates, so world positions have to be converted
  // before Contains.
  const auto local = [this](const scene::Object& object) {
    const Vec3 at = board->Owner().ToLocal(object.Position());
    return Vec2{at.x, at.y};
  };
  EXPECT_TRUE(area->Contains(local(Zone(PlayerId::One, ZoneKind::Army, 2).Owner())));
  EXPECT_TRUE(area->Contains(local(Zone(PlayerId::Two, ZoneKind::TrapZone, 1).Owner())));
  EXPECT_FALSE(area->Contains(local(Zone(PlayerId::One, ZoneKind::Hand, 2).Owner())));
  EXPECT_FALSE(area->Contains(local(Zone(PlayerId::One, ZoneKind::Reserve, 0).Owner())));
  EXPECT_NEAR(area->Center().x, 0, 1e-4) << "it is centred across the board";
  EXPECT_TRUE(DuelUi::InPlayArea(*board, *eye, Slot(PlayerId::One, ZoneKind::Army, 2)));
  EXPECT_FALSE(DuelUi::InPlayArea(*board, *eye, Slot(PlayerId::One, ZoneKind::Discard)));
}

// A gesture depends on the offer: card 2 has no action here, and ending the phase names no card.
// Creature asks for one in play, so card 1 does not count while it is in the hand.
TEST_F(BoardHitsTest, GesturesAreTheActionsADragCanMean) {
  Offer({Play(1), Attack(10), wire::DuelAction::EndPhase{}});
  EXPECT_TRUE(DuelUi::Gestured(Entity(1)));
  EXPECT_TRUE(DuelUi::Gestured(Entity(10)));
  EXPECT_FALSE(DuelUi::Gestured(Entity(2)));
  EXPECT_TRUE(DuelUi::Creature(*board, &Entity(10)));
  EXPECT_TRUE(DuelUi::Creature(*board, &Entity(20)));
  EXPECT_FALSE(DuelUi::Creature(*board, &Entity(1)));
  EXPECT_FALSE(DuelUi::Creature(*board, nullptr));
}

}  // namespace
}  // namespace quennath::presentation
