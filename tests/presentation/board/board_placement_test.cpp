/*
 * Checks how the board lays a duel out as scene objects: groups per side and kind, zones inside
 * the groups, and cards or equipment inside the zones. Most tests build a view, hand it to Show on
 * a presenter and then read the resulting objects; two drive a BoardPlacement directly to reach
 * zone creation and retirement. Groups authored in the scene have to exist before the first Show,
 * which adopts them, makes the others and assigns seats to sides. Expected poses are mostly taken
 * from the layout objects themselves, so the tests pin which layout is used and with which
 * arguments.
 */
#include "presentation/board/board_placement.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_views.h"
#include "core/errors.h"
#include "platform/scene/frame.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "presentation/board/board_look.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_model.h"
#include "presentation/board/duel_presenter.h"
#include "support/vector_matchers.h"

namespace quennath::presentation {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;
using wire::PlayerId;

// Position and rotation are checked apart, so a failure says which of them differs. Scale is not
// compared.
void ExpectSamePose(const Pose& pose, const Pose& expected) {
  EXPECT_EQ(pose.Position, expected.Position);
  EXPECT_EQ(pose.Rotation, expected.Rotation);
}

class BoardPlacementTest : public testing::Test {
 protected:
  /// Authors a group under the board, in a folder of its own as a scene would.
  CardZoneGroup& Author(std::string name, TableSide side, ZoneKind kind) {
    // A second call reuses the folder, so groups authored in one test are siblings under the same
    // "Table".
    scene::Object* folder = board.Owner().Child("Table");
    if (!folder) folder = &board.Owner().AddChild("Table");
    return folder->AddChild(std::move(name)).Add<CardZoneGroup>(side, kind);
  }
  static std::vector<std::string> Names(const BoardPlacement::Groups& groups) {
    std::vector<std::string> names;
    for (const auto& group : groups) names.push_back(group->GroupObject().Name());
    return names;
  }
  // Gives a reference, so the card must already have been drawn by an earlier Show.
  CardEntity& EntityOf(int id) {
    CardEntity* entity = board.EntityFor({id});
    EXPECT_TRUE(entity) << "#" << id;
    return *entity;
  }

  DuelPresenter& board = scene::Scenes::Add("board").Add<DuelPresenter>();
  const wire::CardCatalogue printed = SmallCatalogue();
};

TEST_F(BoardPlacementTest, AdoptsTheScenesGroupsFirstAndMakesTheOthersAtTheirHeights) {
  CardZoneGroup& army = Author("near army", TableSide::Near, ZoneKind::Army);
  CardZoneGroup& hand = Author("far hand", TableSide::Far, ZoneKind::Hand);
  // Two is the viewer here, so the Near group goes to Two and the Far one to One. Authored groups
  // name a side and get their owner from the view.
  board.Show(SeatView(PlayerId::Two), std::nullopt, printed, {});

  // The two adopted groups come first, then the made ones kind by kind, the viewer's before the
  // other seat's. Hand and Army each lack one entry among the made groups because the scene
  // already supplied it.
  EXPECT_THAT(Names(board.Groups()),
              ElementsAre("near army", "far hand", "Two Hand", "One Army", "Two TrapZone",
                          "One TrapZone", "Two Reserve", "One Reserve", "Two Legend", "One Legend",
                          "Arena", "Two MainDeck", "One MainDeck", "Two NexusDeck", "One NexusDeck",
                          "Two Discard", "One Discard", "Two Exile", "One Exile"));
  EXPECT_EQ(army.Owner(), PlayerId::Two);
  EXPECT_EQ(hand.Owner(), PlayerId::One);
  EXPECT_EQ(board.Group(PlayerId::One, ZoneKind::Hand), &hand);
  // The far army stands at a positive height and the near trap row at a negative one, so up the
  // table is away from the viewer.
  EXPECT_EQ(board.Group(PlayerId::One, ZoneKind::Army)->GroupObject().LocalPosition(),
            Vec3(0, 3, 0));
  EXPECT_EQ(board.Group(PlayerId::Two, ZoneKind::TrapZone)->GroupObject().LocalPosition(),
            Vec3(0, -7, 0));
  // The Arena is looked up with no owner, since it belongs to neither seat, and it stands at the
  // origin between the two sides.
  const CardZoneGroup* arena = board.Group(std::nullopt, ZoneKind::Arena);
  EXPECT_EQ(arena->Side(), TableSide::Neither);
  EXPECT_EQ(arena->GroupObject().LocalPosition(), Vec3(0));
  EXPECT_EQ(board.Group(PlayerId::One, ZoneKind::Exile)->Side(), TableSide::Far);

  // The viewer's side first, each seat's side its own object.
  ASSERT_EQ(board.Sides().size(), 2u);
  EXPECT_EQ(board.Side(PlayerId::Two).Owner().Name(), "Two side");
  EXPECT_EQ(board.Sides()[1]->Player(), PlayerId::One);
  // A second drawing makes none of it again.
  board.Show(SeatView(PlayerId::Two), std::nullopt, printed, {});
  // Nine kinds for each of two seats make 18, and the shared Arena makes 19. A higher number would
  // mean that the second Show had made groups again.
  EXPECT_EQ(board.Groups().size(), 19u);
  EXPECT_EQ(board.Sides().size(), 2u);
}

TEST_F(BoardPlacementTest, ASceneWithoutGroupsStillDrawsEveryZone) {
  // Sides are assigned from the viewer's seat, so asking for one before the first Show throws
  // instead of guessing.
  EXPECT_THAT([&] { (void)board.Side(PlayerId::One); },
              ThrowsMessage<InvalidOperationError>(
                  "this presenter has been shown no view, so neither duelist has a side on it "
                  "yet"));
  wire::PlayerView view = SeatView();
  view.Own.Hand = {Card(1)};
  board.Show(view, std::nullopt, printed, {});

  EXPECT_EQ(board.Groups().size(), 19u);
  const CardZone* hand = board.Zone(At(PlayerId::One, ZoneKind::Hand));
  ASSERT_TRUE(hand);
  // A made group hangs straight under the board, without the "Table" folder, and a zone's name is
  // its owner, kind and slot.
  EXPECT_EQ(hand->Owner().Path(), "board/One Hand/One Hand 0");
  // The army is empty in this view, yet slot 4 has a zone: slots exist whether or not a card
  // stands in them.
  EXPECT_EQ(board.Zone(At(PlayerId::Two, ZoneKind::Army, 4))->Owner().Parent()->Name(), "Two Army");
  EXPECT_EQ(board.Zone(At(std::nullopt, ZoneKind::Arena))->Owner().Path(),
            "board/Arena/shared Arena 0");
  // Each entry of the contents has one zone drawn for it, neither more nor fewer.
  EXPECT_EQ(board.Zones().size(), board.Contents().size());
}

TEST_F(BoardPlacementTest, RefusesAuthoredGroupsItCannotPlace) {
  // Each case breaks one rule of authoring: two groups for the same side and kind, a side for the
  // Arena, no side for a player's kind, or a kind that has no group. Messages are compared whole,
  // so a change of wording in the presenter has to be made here too.
  const struct {
    std::vector<std::pair<TableSide, ZoneKind>> Groups;
    std::string Message;
  } cases[] = {
      {{{TableSide::Far, ZoneKind::Reserve}, {TableSide::Far, ZoneKind::Reserve}},
       "two zone groups under this board both collect the Far side's Reserve zones: board/Table/0 "
       "and board/Table/1. Which of them the presenter filled would decide where half of that "
       "kind's cards stood, so a board with two of one group is a scene to fix rather than a "
       "choice this layer makes"},
      {{{TableSide::Near, ZoneKind::Arena}},
       "the zone group board/Table/0 collects Arena zones and is authored on the Near side of the "
       "table. The Arena belongs to no player — both seats see the one card the same way up, and "
       "a side would mirror it for one of them — so its side is Neither"},
      {{{TableSide::Neither, ZoneKind::Hand}},
       "the zone group board/Table/0 collects Hand zones and is authored on neither side of the "
       "table. Each player has a Hand and a group holds one player's, so a group of that kind on "
       "no side names no zones at all"},
      {{{TableSide::Near, ZoneKind::Revealed}},
       "the zone group board/Table/0 collects Revealed zones, which this board gathers into no "
       "group and gives no place on the table. The kinds it does gather are Hand, Army, TrapZone, "
       "Reserve, Legend, Arena, MainDeck, NexusDeck, Discard, Exile, which is every kind of a "
       "duel except Revealed: that one holds cards the engine has shown this viewer out of "
       "somewhere the view names no place for (ruling R127), so there is nowhere for a group of "
       "them to stand and nothing for a scene to place"},
  };
  for (const auto& scene : cases) {
    // Each case gets a board of its own, so that groups from one case cannot set off the refusal
    // expected in another.
    DuelPresenter& fresh = scene::Scenes::Add("board").Add<DuelPresenter>();
    scene::Object& folder = fresh.Owner().AddChild("Table");
    // Groups are named by number, which makes the paths in the messages predictable, such as
    // board/Table/0 and board/Table/1.
    int named = 0;
    for (const auto& [side, kind] : scene.Groups)
      folder.AddChild(std::to_string(named++)).Add<CardZoneGroup>(side, kind);
    EXPECT_THAT([&] { fresh.Show(SeatView(), std::nullopt, printed, {}); },
                ThrowsMessage<InvalidOperationError>(scene.Message));
    // The refusal comes before the drawing is counted, so a rejected scene leaves the count at 0.
    EXPECT_EQ(fresh.Drawings(), 0);
  }
}

/// A placement of its own on a bare table, with every group made, for a seat's view.
struct LoosePlacement {
  // The view is bound before the groups are made, because the viewer's seat settles which side is
  // near.
  LoosePlacement() {
    shown.Bind(ShownDuel::Of(SeatView()));
    placement.EnsureGroups(scene::Scenes::Add("table"));
  }
  ShownBoard shown;
  const BoardLook look;
  // Declared last because members are initialised in declaration order and this one is built from
  // the other two.
  BoardPlacement placement{look, shown};
};

TEST_F(BoardPlacementTest, KeepsAGroupsZonesInSlotOrderWhateverOrderTheyWereMadeIn) {
  LoosePlacement loose;
  BoardPlacement& placement = loose.placement;
  // Made out of order on purpose, and with slots 1 and 2 left out.
  for (const int slot : {3, 0, 4}) placement.ZoneAt(At(PlayerId::One, ZoneKind::Army, slot));

  std::vector<int> slots;
  std::vector<std::size_t> siblings;
  for (const auto& zone : placement.Group(PlayerId::One, ZoneKind::Army)->Members()) {
    slots.push_back(zone->Address().Slot());
    siblings.push_back(zone->Owner().SiblingIndex());
  }
  // Slots 0, 3 and 4 sit at sibling positions 0, 1 and 2: the order follows the slots, but a gap
  // in the slots leaves none among the siblings.
  EXPECT_THAT(slots, ElementsAre(0, 3, 4));
  EXPECT_THAT(siblings, ElementsAre(0, 1, 2));
  EXPECT_THAT(placement.AllZones().size(), 3u);

  // The argument lists the zones to keep, not the ones to remove. Naming slot 3 leaves that zone
  // alone, and slots 0 and 4 go from both the placement and the group.
  placement.RetireZones({At(PlayerId::One, ZoneKind::Army, 3)});
  EXPECT_EQ(placement.AllZones().size(), 1u);
  EXPECT_EQ(placement.Group(PlayerId::One, ZoneKind::Army)->Members().size(), 1u);
  EXPECT_FALSE(placement.Zone(At(PlayerId::One, ZoneKind::Army, 0)));
}

TEST_F(BoardPlacementTest, MakesAZoneAgainOnceOnlyAfterSomethingElseDestroyedIt) {
  LoosePlacement loose;
  BoardPlacement& placement = loose.placement;
  const ZoneAddress slot = At(PlayerId::One, ZoneKind::Army, 2);
  // Destroys the object behind the placement's back, then lets a frame pass, so the placement is
  // left with a record of a zone that is gone.
  placement.ZoneAt(slot).Owner().Destroy();
  scene::BeginFrame();
  scene::UpdateComponents();

  CardZone& again = placement.ZoneAt(slot);
  // The replacement has to take over the old record. Later requests give the same zone, and both
  // counts stay at 1 instead of also counting the destroyed one.
  EXPECT_EQ(placement.Zone(slot), &again);
  EXPECT_EQ(&placement.ZoneAt(slot), &again);
  EXPECT_EQ(placement.AllZones().size(), 1u);
  EXPECT_EQ(placement.Group(PlayerId::One, ZoneKind::Army)->Members().size(), 1u);
}

TEST_F(BoardPlacementTest, RaisesTheFightersAndShrinksAwayWhatTheTableDoesNotShow) {
  wire::PlayerView view = SeatView();
  view.Opponent.Board.Army = {Card(1, PlayerId::Two)};
  view.Own.Board.Army = {Card(2), Card(3)};
  view.Own.Board.Discard = {Card(4)};
  // Card 1 attacks and card 3 blocks, while card 2 stays in the same army as a bystander, to show
  // that only the fighters move.
  view.Battle =
      wire::BattleView{.AttackingPlayer = PlayerId::Two, .Attacker = {1}, .Blocker = {{3}}};
  board.Show(view, std::nullopt, printed, {});

  // Works out at -2.1, so a raised card has a negative z and a resting one has 0.
  const float rise = -0.6F * 3.5F;
  EXPECT_FLOAT_EQ(EntityOf(1).Owner().LocalPosition().z, rise);
  EXPECT_FLOAT_EQ(EntityOf(2).Owner().LocalPosition().z, 0);
  EXPECT_FLOAT_EQ(EntityOf(3).Owner().LocalPosition().z, rise);
  // A discarded card keeps its entity and is hidden by a scale of zero and a Shown of 0, so the
  // same object can return later.
  EXPECT_EQ(EntityOf(4).Owner().LocalScale(), Vec3(0));
  EXPECT_EQ(EntityOf(4).Model()->Shown(), 0);

  // Out of the battle nobody is raised, and the discarded card comes back onto the table.
  view.Battle.reset();
  view.Own.Board.Discard = {};
  view.Own.Board.Army = {Card(2), Card(3), Card(4)};
  board.Show(view, std::nullopt, printed, {});
  EXPECT_FLOAT_EQ(EntityOf(3).Owner().LocalPosition().z, 0);
  EXPECT_EQ(EntityOf(4).Owner().LocalScale(), Vec3(1));
  EXPECT_EQ(EntityOf(4).Model()->Shown(), 1);
}

TEST_F(BoardPlacementTest, HangsEquipmentUnderItsWearerAndStacksDecks) {
  wire::PlayerView view = SeatView();
  view.Own.Board.Army = {
      Wearing(Card(1), {Card(2, PlayerId::One, "blade"), Card(3, PlayerId::One, "blade")})};
  view.Own.Board.MainDeckSize = 3;
  board.Show(view, std::nullopt, printed, {});

  CardEntity& wearer = EntityOf(1);
  for (const int piece : {2, 3}) {
    CardEntity& equipment = EntityOf(piece);
    EXPECT_EQ(equipment.Wearer(), &wearer);
    EXPECT_EQ(equipment.Owner().Parent(), &wearer.Owner());
    // The ids 2 and 3 less 2 give places 0 and 1 in a stack of 2, so the pieces keep the order in
    // which the view lists them.
    ExpectSamePose(
        equipment.Owner().LocalPose(),
        board.EquipmentStack().PlaceOf(piece - 2, 2, board.CardWidth(), board.CardHeight()));
  }
  // Equipment stands in no zone of its own.
  EXPECT_EQ(board.Zone(At(PlayerId::One, ZoneKind::Army))->Cards().size(), 1u);
  const auto& deck = board.Zone(At(PlayerId::One, ZoneKind::MainDeck))->Cards();
  // The view gives nothing but a deck size of 3, and the zone still holds three cards. The check
  // stops the test here because index 2 is read next.
  ASSERT_EQ(deck.size(), 3u);
  ExpectSamePose(deck[2]->Owner().LocalPose(), DeckStack::PlaceOf(2, board.CardThickness()));
}

TEST_F(BoardPlacementTest, TurnsBackAFarHandAuthoredFacingAwayOnlyInAReplay) {
  // The same scene is shown once as a spectator's view and once as a replay, so the kind of view
  // is the sole difference between the rounds.
  for (const bool replaying : {false, true}) {
    DuelPresenter& fresh = scene::Scenes::Add("board").Add<DuelPresenter>();
    CardZoneGroup& far =
        fresh.Owner().AddChild("far hand").Add<CardZoneGroup>(TableSide::Far, ZoneKind::Hand);
    // Authored with a half turn about y, which is the facing that a replay has to undo.
    far.GroupObject().SetLocalRotation(Rotation::Euler(0, 180, 0));
    fresh.Owner().AddChild("near hand").Add<CardZoneGroup>(TableSide::Near, ZoneKind::Hand);
    if (replaying)
      fresh.Show(ReplayOf(), printed, {});
    else
      fresh.Show(SpectatorOf(), printed);

    EXPECT_EQ(fresh.TurnedBack(far), replaying);
    EXPECT_FALSE(fresh.TurnedBack(*fresh.Group(PlayerId::One, ZoneKind::Hand)));
    // The place of a hand card has to follow the same decision as TurnedBack, so the last argument
    // for the fan changes with the kind of view.
    ExpectSamePose(fresh.HandPlaceOf(PlayerId::Two, 1, 3),
                   fresh.Fan().PlaceOf(1, 3, true, replaying));
  }
}

TEST_F(BoardPlacementTest, AnswersWhereEachKindPutsItsPlaces) {
  board.Show(SeatView(), std::nullopt, printed, {});
  // The caller gives no spacing: the board has to supply 3.5 for the army row and 2.5 for the trap
  // row itself.
  ExpectSamePose(board.PlaceOf(ZoneKind::Army, 1, 5, true, false),
                 board.ArmyRow().PlaceOf(1, 5, 3.5F, true, false));
  ExpectSamePose(board.PlaceOf(ZoneKind::TrapZone, 2, 3, false, true),
                 board.TrapRow().PlaceOf(2, 3, 2.5F, false, true));
  // A deck's group has a single place, so it lies on the group's own origin whatever the side.
  ExpectSamePose(board.PlaceOf(ZoneKind::MainDeck, 0, 1, true, false), Pose{});
  // Revealed is gathered into no group, so asking for its place throws instead of answering with
  // an origin that would look valid.
  EXPECT_THAT([&] { (void)board.PlaceOf(ZoneKind::Revealed, 0, 1, true, false); },
              ThrowsMessage<InvalidOperationError>(
                  "this board was asked where a group of Revealed puts its places, and it gathers "
                  "no group of that kind. Every grouped kind is either laid out by one of this "
                  "presenter's six layouts or is a group of one place on its own origin"));
  EXPECT_TRUE(DuelPresenter::Stacked(ZoneKind::NexusDeck));
  EXPECT_TRUE(DuelPresenter::Undrawn(ZoneKind::Revealed));
  EXPECT_FALSE(DuelPresenter::Undrawn(ZoneKind::Hand));
}

}  // namespace
}  // namespace quennath::presentation
