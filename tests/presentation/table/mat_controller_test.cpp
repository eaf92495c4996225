/*
 * Clicks on mats, shows boards to them and reads what reaches their worn materials. A click that
 * hits a mat fills a slot of its pulse data, which is copied to the material, and may ask for a
 * sound, which the fixture's listener records. The board's view decides whose rim rises and which
 * zones count as filled. A mat is stepped once after it is added, before its worn material is read
 * or a tap is sent. The last tests take MatZones alone, with times given by hand.
 */
#include "presentation/table/mat_controller.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "board_views.h"
#include "platform/render/mesh.h"
#include "platform/render/properties.h"
#include "platform/scene/camera.h"
#include "platform/scene/collider.h"
#include "platform/scene/frame.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/panel.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/table/mat_zones.h"
#include "sound_fixtures.h"
#include "support/driver/driver.h"
#include "table_matchers.h"

namespace quennath::presentation {
namespace {

using scene::Scenes;
using wire::PlayerId;

// The middle of this screen, 160, 100, is where most of the taps fall, and it is also the middle
// of a mat at height 0.
constexpr Int2 kScreen{320, 200};
constexpr render::PropertyId kRippling{MatController::RipplingKeyword};

// Each call makes a new material, so two calls give two that a mat can tell apart even though
// their names are equal.
std::shared_ptr<render::Material> PlaymatMaterial() {
  return render::Material::Create("Quennath/Table/Playmat", "Test mat");
}

/// A group of one side's zones of one kind, made by hand as a scene authors it; `cards[slot]`
/// cards stand in each slot.
CardZoneGroup& AddGroup(scene::Object& under, TableSide side, ZoneKind kind,
                        std::vector<int> cards) {
  scene::Object& object = under.AddChild("group");
  auto& group = object.Add<CardZoneGroup>(side, kind);
  // Zones that belong to neither side have no owner, and their addresses are made without one.
  const auto owner = side == TableSide::Near  ? std::optional(PlayerId::One)
                     : side == TableSide::Far ? std::optional(PlayerId::Two)
                                              : std::nullopt;
  group.Collect(owner, kind, side);
  for (int slot = 0; slot < static_cast<int>(cards.size()); ++slot) {
    scene::Object& zoneObject = object.AddChild("zone");
    auto& zone = zoneObject.Add<CardZone>(ZoneAddress(owner, kind, slot));
    // Zones are entered by hand in slot order, so that a member's index is also its slot.
    group.Members().emplace_back(zone);
    // The cards placed between Begin and End are what the zone then holds. A pass that places none
    // leaves it empty, which is also how a zone is emptied further down.
    zone.Begin();
    for (int card = 0; card < cards[static_cast<std::size_t>(slot)]; ++card)
      zone.Place(Scenes::Add("card").Add<CardEntity>());
    CardZone::Entities spare;
    zone.End(std::nullopt, spare);
  }
  return group;
}

/// Two mats before a camera, the near one below the far one, over a board of player One's.
class Playmat : public testing::Test {
 protected:
  Playmat() {
    Scenes::Add("eye").Add<scene::Camera>();
    board.Owner().SetName("board");
  }

  MatController& AddMat(TableSide side, float height,
                        std::shared_ptr<render::Material> material = PlaymatMaterial()) {
    scene::Object& object = Scenes::Add("mat");
    object.SetLocalPosition({0, height, 10});
    // The mat is drawn and hit with the same mesh, so a tap lands on it just where it is seen.
    auto mesh = render::Mesh::Create("mat", render::MeshData::Quad({16, 5}));
    object.Add<scene::MeshRenderer>(mesh, std::move(material));
    object.Add<scene::MeshCollider>(mesh);
    auto& mat = object.Add<MatController>();
    // The side must be set before the first step, which writes its number to the worn material.
    mat.Side = side;
    mat.PulseClip = true;
    return mat;
  }

  /// Shows the board a seat view of player One's in which `toAct` chooses.
  void Choose(std::optional<PlayerId> toAct) {
    wire::PlayerView view = SeatView(PlayerId::One);
    view.ToAct = toAct;
    board.Show(view, std::nullopt, SmallCatalogue(), {});
  }

  // Members are made in the order they stand: the game first, then the listener, then the board in
  // the game's scene. The constructor's body runs after all three and can therefore name the
  // board.
  Driver game{{.ScreenSize = kScreen}};
  std::shared_ptr<HeardSounds> heard = ListenToSounds();
  DuelPresenter& board = Scenes::Add("board").Add<DuelPresenter>();
};

TEST_F(Playmat, WearsACopyOfItsMaterialAndPrimesIt) {
  auto material = PlaymatMaterial();
  MatController& far = AddMat(TableSide::Far, 0, material);
  game.Step();
  ASSERT_TRUE(far.Worn());
  // The mat's own values go to a copy, so a material worn by two mats would not carry one's pulses
  // over to the other.
  EXPECT_NE(far.Worn(), material);
  EXPECT_EQ(far.Worn()->Name(), "Test mat (worn)");
  EXPECT_EQ(far.Wearing(), material);
  EXPECT_EQ(far.Owner().Get<scene::MeshRenderer>()->Materials.front(), far.Worn());
  EXPECT_EQ(far.Worn()->GetFloat(MatController::TableSideProperty), 1);
  EXPECT_EQ(far.Worn()->GetFloat(MatController::PulseCountProperty), 8);

  const auto copy = far.Worn();
  // The material is compared with the one handed over earlier and not with the copy; otherwise
  // this call would make a new copy and lose what the mat had written to the old one.
  far.Wear(material);
  EXPECT_EQ(far.Worn(), copy) << "wearing the same material again keeps its copy";
  auto other = PlaymatMaterial();
  far.Wear(other, false, SoundCue::MatTapGraveyard);
  EXPECT_NE(far.Worn(), copy);
  EXPECT_EQ(far.Wearing(), other);
  EXPECT_EQ(far.TapSound, SoundCue::MatTapGraveyard);
  // The cue that comes along with a missing material is dropped too, so the sound stays matched to
  // the material still worn.
  far.Wear(nullptr, true, SoundCue::MatTap);
  EXPECT_EQ(far.Wearing(), other) << "a missing material changes nothing";
  EXPECT_EQ(far.TapSound, SoundCue::MatTapGraveyard);
}

TEST_F(Playmat, ATapRipplesWhereItFellAndSoundsOnce) {
  MatController& near = AddMat(TableSide::Near, 0);
  game.Step();
  game.Click(Vec2{160, 100});

  // A pulse holds the place of the tap across the mat, from 0 to 1 in x and y, and has 1 in w
  // while it runs; a w of 0 marks a free slot.
  const Vec4 pulse = near.PulseData()[0];
  EXPECT_NEAR(pulse.x, 0.5, 0.01);
  EXPECT_NEAR(pulse.y, 0.5, 0.01);
  EXPECT_EQ(pulse.w, 1);
  for (std::size_t slot = 1; slot < MatController::MaxPulses; ++slot)
    EXPECT_EQ(near.PulseData()[slot].w, 0) << slot;
  EXPECT_EQ(near.Worn()->GetVectors(MatController::PulseDataProperty)[0], pulse);
  // The keyword is on only while some pulse runs, and goes off again with the last one.
  EXPECT_TRUE(near.Worn()->Keywords().Has(kRippling));

  ASSERT_EQ(heard->requests.size(), 1u);
  EXPECT_EQ(heard->requests[0].Cue, SoundCue::MatTap);
  // The tap fell in the middle column, so the sound is not panned. The pitch has no single
  // expected value and is only held between its bounds.
  EXPECT_NEAR(heard->requests[0].Pan, 0, 1e-4);
  EXPECT_GE(heard->requests[0].Pitch, 0.85f);
  EXPECT_LE(heard->requests[0].Pitch, 1.25f);

  game.Click(Vec2{160, 195});
  EXPECT_EQ(near.PulseData()[1].w, 0) << "a tap beside the mat is not the mat's";
  EXPECT_EQ(heard->requests.size(), 1u);

  // This material leaves the lifetime at 4 seconds, so after 4.2 the slot is free again.
  game.Advance(Seconds(4.2));
  EXPECT_EQ(near.PulseData()[0].w, 0) << "the ripple is over";
  EXPECT_FALSE(near.Worn()->Keywords().Has(kRippling));
}

TEST_F(Playmat, WithoutItsClipATapRipplesInSilence) {
  MatController& near = AddMat(TableSide::Near, 0);
  near.PulseClip = false;
  game.Step();
  game.Click(Vec2{160, 100});
  EXPECT_EQ(near.PulseData()[0].w, 1);
  EXPECT_TRUE(heard->requests.empty());
}

TEST_F(Playmat, TapsStartNothingWhileTheScreenIsCovered) {
  MatController& near = AddMat(TableSide::Near, 0);
  bool covered = true;
  // The question is static and shared by all mats, and it is asked at each tap: changing the
  // variable is enough to let the next click through.
  MatController::CoveredWhile([&] { return covered; });
  game.Step();
  game.Click(Vec2{160, 100});
  EXPECT_EQ(near.PulseData()[0].w, 0);
  EXPECT_TRUE(heard->requests.empty());
  covered = false;
  game.Click(Vec2{160, 100});
  EXPECT_EQ(near.PulseData()[0].w, 1);
  // The question refers to a local variable, so it must be taken back before the test returns or
  // later taps would read a variable that is gone.
  MatController::CoveredWhile({});
}

TEST_F(Playmat, ATapOnTheInterfaceOverTheMatIsNotTheMats) {
  MatController& near = AddMat(TableSide::Near, 0);
  // A button over the middle of the screen, as a dialog or the duel's own controls stand over
  // the table.
  ui::Panel overlay;
  const auto button = ui::Make<ui::Button>();
  // Equal margins of 572 and 320 units around the button make a layout of 1344 by 840, or 4.2
  // units to a pixel. The button is then about 48 pixels wide, from column 136 to 184: the click
  // at 160 hits it and the one at 60 goes past it to the mat.
  button->Style().SetRect({572, 320, 200, 200});
  overlay.Root().Add(button);
  game.Step();
  game.Click(Vec2{160, 100});
  EXPECT_EQ(near.PulseData()[0].w, 0);
  EXPECT_TRUE(heard->requests.empty());

  game.Click(Vec2{60, 100});
  EXPECT_EQ(near.PulseData()[0].w, 1) << "beside the button the mat is tapped";
  EXPECT_EQ(heard->requests.size(), 1u);
}

TEST_F(Playmat, ATapPansAfterWhereItFell) {
  MatController& near = AddMat(TableSide::Near, 0);
  game.Step();
  struct Case {
    float X;
    float Pan;
  };
  // The pan is the distance from the middle column over half the screen's width, times a strength
  // of 0.9: column 240 gives 80 / 160 * 0.9 = 0.45. The sound is asked for directly, so no mat has
  // to lie under these points.
  for (const Case tapped : {Case{320, 0.9f}, Case{0, -0.9f}, Case{240, 0.45f}}) {
    near.PlayPulseSound({tapped.X, 100});
    EXPECT_NEAR(heard->requests.back().Pan, tapped.Pan, 1e-4) << tapped.X;
  }
  // At the right edge a strength of 3 would pan by 3, beyond the range that ends at 1.
  near.PanStrength = 3;
  near.PlayPulseSound({320, 100});
  EXPECT_EQ(heard->requests.back().Pan, 1) << "the pan is clamped";
}

TEST_F(Playmat, ANinthTapTakesTheOldestSlot) {
  MatController& near = AddMat(TableSide::Near, 0);
  game.Step();
  // Eight slots are used in turn. The ninth tap, number 8 at 0.8, goes to slot 8 % 8 = 0, while
  // slot 1 still holds the second tap's 0.1.
  for (int tap = 0; tap < 9; ++tap) {
    near.Pulse({0.1f * static_cast<float>(tap), 0.5f});
    game.Step();
  }
  EXPECT_NEAR(near.PulseData()[0].x, 0.8, 1e-5) << "the ninth overwrote the first";
  EXPECT_NEAR(near.PulseData()[1].x, 0.1, 1e-5);
  near.Pulse({0.95f, 0.5f});
  EXPECT_NEAR(near.PulseData()[1].x, 0.95, 1e-5) << "and the next goes on from there";
}

TEST_F(Playmat, APulseLastsTheLongerOfItsLifetimeAndTheMaterials) {
  struct Case {
    float MaterialLasts;
    float Lasts;
  };
  // The mat's own lifetime is 4 seconds: a material that asks for 6 lengthens it, one that asks
  // for 2 does not shorten it.
  for (const Case tested : {Case{6, 6}, Case{2, 4}}) {
    auto material = PlaymatMaterial();
    material->Set(MatController::TapLastsProperty, tested.MaterialLasts);
    MatController& near = AddMat(TableSide::Near, 0, material);
    game.Step();
    EXPECT_FLOAT_EQ(near.TapLasts(), tested.Lasts);
    near.Pulse({0.5f, 0.5f});
    // Looks 0.3 seconds before the end and then 0.2 after it, for the first case at 5.7 and 6.2
    // seconds.
    game.Advance(Seconds(tested.Lasts - 0.3));
    EXPECT_EQ(near.PulseData()[0].w, 1) << tested.MaterialLasts;
    game.Advance(Seconds(0.5));
    EXPECT_EQ(near.PulseData()[0].w, 0) << tested.MaterialLasts;
    // The next case's mat stands at the same place, so this one has to go first.
    near.Owner().Destroy();
  }
}

TEST_F(Playmat, TheRimRisesOnTheSideThatChoosesAndFallsWhenItStops) {
  MatController& near = AddMat(TableSide::Near, -3);
  MatController& far = AddMat(TableSide::Far, 3);
  MatController& neither = AddMat(TableSide::Neither, 9);
  const auto global = [](render::PropertyId id) { return render::Globals().GetFloat(id); };
  game.Step();
  EXPECT_FALSE(near.Choosing());

  Choose(PlayerId::One);
  // The answer changes as soon as the board is shown, whereas the rim's height moves only as time
  // passes.
  EXPECT_TRUE(near.Choosing());
  EXPECT_FALSE(far.Choosing());
  game.Advance(Seconds(0.125));
  EXPECT_NEAR(near.VertAmount(), 0.5, 0.05) << "it rises at 4 a second";
  // Another half second would add 2 to the height, which stops at 1.
  game.Advance(Seconds(0.5));
  EXPECT_FLOAT_EQ(near.VertAmount(), 1);
  EXPECT_FLOAT_EQ(near.Worn()->GetFloat(MatController::VertAmountProperty), 1);
  EXPECT_FLOAT_EQ(global(MatController::NearChoosingProperty), 1);
  EXPECT_EQ(far.VertAmount(), 0);

  Choose(PlayerId::Two);
  // In the same quarter second the near rim loses 0.25 * 2 = 0.5 and the far one gains 0.25 * 4 =
  // 1, so both are seen at once in passing.
  game.Advance(Seconds(0.25));
  EXPECT_NEAR(near.VertAmount(), 0.5, 0.05) << "it falls at 2 a second";
  EXPECT_NEAR(far.VertAmount(), 1, 0.05);
  game.Advance(Seconds(0.5));
  EXPECT_EQ(near.VertAmount(), 0);
  EXPECT_FLOAT_EQ(global(MatController::FarChoosingProperty), 1);
  EXPECT_FALSE(neither.Choosing());
  EXPECT_EQ(neither.VertAmount(), 0);
}

TEST_F(Playmat, ShowsWhichOfItsSidesZonesHoldCards) {
  // Each side's groups are filled differently so that a mix-up shows: the far army fills all its
  // slots, but the near mat must still find its own slots 0, 1 and 3 empty.
  AddGroup(board.Owner(), TableSide::Near, ZoneKind::Army, {0, 0, 1, 0, 2});
  AddGroup(board.Owner(), TableSide::Near, ZoneKind::Reserve, {1, 1, 1, 1, 1, 1, 1});
  AddGroup(board.Owner(), TableSide::Far, ZoneKind::Army, {1, 1, 1, 1, 1});
  AddGroup(board.Owner(), TableSide::Far, ZoneKind::Reserve, {4, 4, 4});
  AddGroup(board.Owner(), TableSide::Neither, ZoneKind::Arena, {1});
  MatController& near = AddMat(TableSide::Near, 0);
  game.Step();

  const auto state = near.Worn()->GetVectors(MatZones::StateProperty);
  ASSERT_EQ(state.size(), 16u);
  // A zone's vector holds whether it is filled, when that last changed and how full it is. A zone
  // already filled at the first reading counts as changed long ago, at -1000, and a second card in
  // slot 4 does not raise its fullness above 1.
  for (const int occupied : {2, 4, 13}) EXPECT_THAT(state[occupied], IsVector(1, -1000, 1, 0));
  for (const int empty : {0, 1, 3, 5, 8, 12, 14, 15})
    EXPECT_THAT(state[empty], IsVector(0, -1000, 0, 0));
  // A reserve's cards are summed over its slots and divided by ten: 7 gives 0.7, while three slots
  // of 4 make 12, which is held at 1.
  EXPECT_THAT(state[MatZones::ReserveFull], IsVector(1, -1000, 0.7, 0)) << "seven of ten";
  EXPECT_THAT(state[MatZones::MirroredReserve], IsVector(1, -1000, 1, 0)) << "twelve is full";
}

TEST_F(Playmat, FollowsTheZonesOfEachDrawingOfTheBoard) {
  MatController& near = AddMat(TableSide::Near, 0);
  MatController& far = AddMat(TableSide::Far, 3);
  wire::PlayerView view = SeatView(PlayerId::One);
  view.Own.Board.Army = {std::nullopt, std::nullopt, Card(1), std::nullopt, Card(2)};
  std::vector<wire::ReserveCardView> reserve;
  for (int card = 0; card < 7; ++card) reserve.push_back({Card(10 + card), false});
  view.Own.Reserve = reserve;
  view.Opponent.Board.Army = {Card(20, PlayerId::Two)};
  view.Opponent.ReserveCount = 12;
  board.Show(view, std::nullopt, SmallCatalogue(), {});
  game.Step();

  // The vectors are fetched anew at each call, because the board is drawn again further down.
  const auto nearState = [&] { return near.Worn()->GetVectors(MatZones::StateProperty); };
  EXPECT_THAT(nearState()[2], IsVector(1, -1000, 1, 0));
  EXPECT_THAT(nearState()[4], IsVector(1, -1000, 1, 0));
  EXPECT_THAT(nearState()[0], IsVector(0, -1000, 0, 0))
      << "the other side's army is not this mat's";
  EXPECT_THAT(nearState()[MatZones::ReserveFull], IsVector(1, -1000, 0.7, 0));
  EXPECT_THAT(nearState()[MatZones::MirroredReserve], IsVector(1, -1000, 1, 0))
      << "twelve hidden cards fill the other reserve";
  const auto farState = far.Worn()->GetVectors(MatZones::StateProperty);
  EXPECT_THAT(farState[0], IsVector(1, -1000, 1, 0));
  EXPECT_THAT(farState[MatZones::ReserveFull], IsVector(1, -1000, 1, 0));

  // The card in the third slot moves to the fourth.
  game.Advance(Seconds(2));
  // Two seconds have passed since the first drawing, so a change recorded now cannot be taken for
  // one from then.
  view.Own.Board.Army = {std::nullopt, std::nullopt, std::nullopt, Card(1), Card(2)};
  board.Show(view, std::nullopt, SmallCatalogue(), {});
  game.Step();
  const float now = static_cast<float>(scene::Time::Now().count());
  EXPECT_NEAR(nearState()[2].y, now, 0.05) << "it emptied just now";
  EXPECT_EQ(nearState()[2].x, 0);
  EXPECT_NEAR(nearState()[3].y, now, 0.05) << "and this one filled";
  EXPECT_THAT(nearState()[4], IsVector(1, -1000, 1, 0)) << "unchanged";
}

TEST_F(Playmat, AMaterialThatDoesNotReactIsToldNothingOfTheZones) {
  AddGroup(board.Owner(), TableSide::Near, ZoneKind::Army, {1});
  MatController& near = AddMat(TableSide::Near, 0, render::Material::Create("Quennath/Unlit"));
  game.Step();
  // The group does hold a card, so the missing vectors come from the material and not from an
  // empty board.
  EXPECT_TRUE(near.Worn()->GetVectors(MatZones::StateProperty).empty());
}

TEST(MatZones, PlacesEveryZoneThatAMatShows) {
  struct Case {
    ZoneKind Kind;
    int Slot;
    int Index;
  };
  // The army takes indices 0 to 4 and the traps 5 to 7, so slot 5 of one and slot 3 of the other
  // must give -1 and not run on into the next kind's index. Piles have one index whatever the
  // slot: slot 3 of the main deck is still 8. Kinds that a mat does not show give -1.
  for (const Case tested :
       {Case{ZoneKind::Army, 0, 0}, Case{ZoneKind::Army, 4, 4}, Case{ZoneKind::Army, 5, -1},
        Case{ZoneKind::TrapZone, 0, 5}, Case{ZoneKind::TrapZone, 2, 7},
        Case{ZoneKind::TrapZone, 3, -1}, Case{ZoneKind::MainDeck, 3, 8},
        Case{ZoneKind::NexusDeck, 0, 9}, Case{ZoneKind::Reserve, 6, 10},
        Case{ZoneKind::Legend, 0, 12}, Case{ZoneKind::Arena, 0, 13}, Case{ZoneKind::Exile, 0, 14},
        Case{ZoneKind::Discard, 0, 15}, Case{ZoneKind::Hand, 0, -1},
        Case{ZoneKind::Revealed, 0, -1}, Case{ZoneKind::Army, -1, -1}})
    EXPECT_EQ(MatZones::IndexOf(tested.Kind, tested.Slot), tested.Index)
        << static_cast<int>(tested.Kind) << " " << tested.Slot;
}

TEST(MatZones, AZoneChangesWhenItFillsOrEmptiesAndNotOtherwise) {
  Driver game{{.ScreenSize = kScreen}};
  scene::Object& table = Scenes::Add("table");
  CardZoneGroup& army = AddGroup(table, TableSide::Near, ZoneKind::Army, {1, 0, 1});
  std::vector<CardZoneGroup*> groups{&army};
  MatZones zones;
  // The first reading sets what later ones are compared with, so the two filled zones do not count
  // as changes at time 5.
  zones.Read(groups, TableSide::Near, 5);
  EXPECT_EQ(zones.LastChange(), MatZones::LongAgo);

  // The first slot empties; the third keeps a card.
  CardZone& first = *army.Members()[0];
  first.Begin();
  CardZone::Entities spare;
  first.End(std::nullopt, spare);
  zones.Read(groups, TableSide::Near, 7);
  EXPECT_THAT(zones.State()[0], IsVector(0, 7, 0, 0));
  EXPECT_THAT(zones.State()[2], IsVector(1, -1000, 1, 0));
  // Nothing has changed since time 7, so reading at 9 must not move the recorded time.
  zones.Read(groups, TableSide::Near, 9);
  EXPECT_THAT(zones.State()[0], IsVector(0, 7, 0, 0)) << "the change keeps its time";
  EXPECT_EQ(zones.LastChange(), 7);
}

}  // namespace
}  // namespace quennath::presentation
