/*
 * Checks the labels that lie by the duel table: the turn strip, and the zone labels that keep
 * themselves just above their piles. RidingLabels builds groups, zones and cards by hand and steps
 * the game, after which a label's depth should match its pile. StagedLabels loads the whole duel
 * scene and looks at the panels behind the labels, when they are redrawn and when their plates are
 * left out. A label finds its panel on its own object and its pile through the group it was given,
 * and either may be absent.
 */
#include "presentation/table/duel_labels.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/texture.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/element.h"
#include "platform/ui/panel_host.h"
#include "platform/ui/text_element.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/table/staged_table.h"
#include "support/driver/driver.h"

namespace quennath::presentation {
namespace {

using scene::Object;
using scene::Scenes;

/// A board with one hand-made group of `kind` under it, whose first zone holds `cards` cards.
class RidingLabels : public testing::Test {
 protected:
  // Builds the group as a child of the board, which is what lets a label find the presenter. The
  // scale applies to the group's object, so the cards' thickness is scaled with it.
  CardZoneGroup& AddGroup(ZoneKind kind, int cards, Vec3 at = {3, 4, 0}, float scale = 1) {
    Object& object = board.Owner().AddChild(std::string(NameOf(kind)));
    object.SetLocalPosition(at);
    object.SetLocalScale(Vec3{scale});
    auto& group = object.Add<CardZoneGroup>(TableSide::Near, kind);
    group.Collect(wire::PlayerId::One, kind, TableSide::Near);
    auto& zone = object.AddChild("zone").Add<CardZone>(ZoneAddress(wire::PlayerId::One, kind, 0));
    // The zone is added to the group's members by hand, after Collect, because riding reads the
    // pile from there.
    group.Members().emplace_back(zone);
    Stack(zone, cards);
    return group;
  }

  // Places new cards between Begin and End. Calling it again on the same zone replaces what it
  // held, which a later test uses to bring a pile from ten cards down to four.
  static void Stack(CardZone& zone, int cards) {
    zone.Begin();
    for (int card = 0; card < cards; ++card) zone.Place(Scenes::Add("card").Add<CardEntity>());
    CardZone::Entities spare;
    zone.End(std::nullopt, spare);
  }

  /// A label beside the group under the board, at the height an author might have left it.
  DuelZoneLabel& AddLabel(CardZoneGroup& group, float z = -1) {
    // The default depth of -1 matches none of the riding depths expected in these tests, so a
    // label still at -1 has not been moved.
    Object& object = board.Owner().AddChild("label");
    object.SetLocalPosition({3, 4, z});
    return object.Add<DuelZoneLabel>(group);
  }

  // Declared before the board, so the driver is already running when the board is added to a
  // scene.
  Driver game{{.ScreenSize = {64, 64}}};
  DuelPresenter& board = Scenes::Add("board").Add<DuelPresenter>();
};

TEST_F(RidingLabels, RootIsTheDocumentOnTheLabelsOwnObject) {
  Object& strip = Scenes::Add("strip");
  // The label is added before its panel host, and Root still finds the host afterwards, so the
  // order in which they are added does not matter.
  auto& turn = strip.Add<DuelTurnLabel>();
  EXPECT_EQ(turn.Root(), nullptr) << "no document";
  auto& host = strip.Add<ui::PanelHost>(ui::PanelSettings{}, kTurnStripDocument);
  EXPECT_EQ(turn.Root(), &host.Root());

  Object& pile = Scenes::Add("pile");
  auto& zone = pile.Add<DuelZoneLabel>();
  EXPECT_EQ(zone.Root(), nullptr);
  // A label made without a group reports no zone until it is given one.
  EXPECT_EQ(zone.Zone(), nullptr);
  auto& drawn = pile.Add<ui::PanelHost>(ui::PanelSettings{}, kZoneLabelDocument);
  EXPECT_EQ(zone.Root(), &drawn.Root());
}

TEST_F(RidingLabels, ReadsTheGroupItIsGivenUntilThatGoes) {
  CardZoneGroup& main = AddGroup(ZoneKind::MainDeck, 3);
  CardZoneGroup& nexus = AddGroup(ZoneKind::NexusDeck, 3);
  DuelZoneLabel& label = AddLabel(main);
  EXPECT_EQ(label.Zone(), &main);
  label.Reads(nexus);
  EXPECT_EQ(label.Zone(), &nexus);
  // The group goes away under the label, which must then answer null and not keep a dangling
  // pointer.
  nexus.GroupObject().Destroy();
  game.Step();
  EXPECT_EQ(label.Zone(), nullptr);
  // The label may have been moved while it had a group, so it is put back at -1 to show that later
  // steps leave it there.
  label.Owner().SetLocalPosition({3, 4, -1});
  game.Step();
  EXPECT_EQ(label.Owner().LocalPosition().z, -1) << "a label whose group went stays put";
}

TEST_F(RidingLabels, ADeckLabelRidesJustAboveItsTopCard) {
  // The board's cards are 0.02 thick: the top face of n cards lies at −0.02 n + 0.01 in the pile's
  // space, and the label 0.05 above it. An empty pile is ridden as one card.
  const struct {
    ZoneKind Kind;
    int Cards;
    float Scale;
    // In the board's space. For 40 cards it is -0.8 + 0.01 - 0.05 = -0.84, doubled to -1.68 at
    // scale 2; for two cards it is -0.04 + 0.01 - 0.05 = -0.08.
    float Depth;
  } cases[] = {
      {ZoneKind::MainDeck, 0, 1, -0.06F},   {ZoneKind::MainDeck, 1, 1, -0.06F},
      {ZoneKind::NexusDeck, 40, 1, -0.84F}, {ZoneKind::MainDeck, 40, 2, -1.68F},
      {ZoneKind::NexusDeck, 2, 1, -0.08F},
  };
  for (const auto& c : cases) {
    // Groups and labels from earlier cases stay in the scene, so each label must follow its own
    // group and not another of the same kind.
    DuelZoneLabel& label = AddLabel(AddGroup(c.Kind, c.Cards, {3, 4, 0}, c.Scale));
    game.Step();
    const Vec3 at = label.Owner().LocalPosition();
    EXPECT_NEAR(at.z, c.Depth, 1e-5) << c.Cards << " cards at scale " << c.Scale;
    EXPECT_EQ(at.x, 3) << "only the depth rides";
    EXPECT_EQ(at.y, 4);
  }
  // With cards 0.1 thick, 40 of them give -4, half a thickness adds 0.05 and the gap takes 0.05
  // away again.
  EXPECT_NEAR(DuelZoneLabel::RidingDepth(40, 0.1F), -4.0F, 1e-5);
}

TEST_F(RidingLabels, ALabelFollowsItsPileAndLeavesASmallDifferenceAlone) {
  CardZoneGroup& deck = AddGroup(ZoneKind::MainDeck, 10);
  DuelZoneLabel& label = AddLabel(deck);
  game.Step();
  Object& owner = label.Owner();
  EXPECT_NEAR(owner.LocalPosition().z, -0.24F, 1e-5);

  // An offset of 0.00005 is left exactly as it was, hence the comparison for equality, while
  // 0.0005 is corrected. The tolerance lies between the two.
  owner.SetLocalPosition({3, 4, -0.24F + 5e-5F});
  game.Step(2);
  EXPECT_EQ(owner.LocalPosition().z, -0.24F + 5e-5F) << "within the tolerance nothing is set";
  owner.SetLocalPosition({3, 4, -0.24F + 5e-4F});
  game.Step();
  EXPECT_NEAR(owner.LocalPosition().z, -0.24F, 1e-5);

  // Four cards give -0.08 + 0.01 - 0.05 = -0.12.
  Stack(*deck.Members().front(), 4);
  game.Step();
  EXPECT_NEAR(owner.LocalPosition().z, -0.12F, 1e-5) << "the pile went down to four";
}

// Each label here lacks one thing that riding needs: a deck for its zone kind, a presenter above
// its group, a zone in its group, or a parent of its own.
TEST_F(RidingLabels, OnlyADeckWithAZoneUnderAPresenterIsRidden) {
  DuelZoneLabel& army = AddLabel(AddGroup(ZoneKind::Army, 3));
  Object& loose = Scenes::Add("loose");
  auto& unboarded = loose.AddChild("group").Add<CardZoneGroup>(TableSide::Near, ZoneKind::MainDeck);
  auto& zone = loose.Child("group")->AddChild("zone").Add<CardZone>(
      ZoneAddress(wire::PlayerId::One, ZoneKind::MainDeck, 0));
  unboarded.Members().emplace_back(zone);
  // This label is itself under the board. It is the group it reads that has no presenter above it.
  DuelZoneLabel& withoutBoard = AddLabel(unboarded);
  Object& emptyObject = board.Owner().AddChild("bare deck");
  DuelZoneLabel& withoutZones =
      AddLabel(emptyObject.Add<CardZoneGroup>(TableSide::Far, ZoneKind::NexusDeck));
  // The group is a proper deck under the board, but the label's object stands at the root of the
  // scene.
  Object& top = Scenes::Add("parentless");
  auto& rootLabel = top.Add<DuelZoneLabel>(AddGroup(ZoneKind::MainDeck, 5));
  top.SetLocalPosition({0, 0, -1});

  game.Step(2);
  for (const DuelZoneLabel* label : {&army, &withoutBoard, &withoutZones, &rootLabel})
    EXPECT_EQ(label->Owner().LocalPosition().z, -1) << label->Owner().Path();
}

/// The duel scene as the program builds it.
class StagedLabels : public testing::Test {
 protected:
  // The scene is registered and loaded inside Launch, then stepped twice before it is looked up. A
  // constructor cannot use ASSERT, so each test checks staged for null before using it.
  StagedLabels() {
    game.Launch([] {
      Scenes::Register(kStagedScene, {.Build = BuildStaged});
      Scenes::Load(kStagedScene);
    });
    game.Step(2);
    staged = Scenes::Find(kStagedScene);
  }

  Driver game{{.ScreenSize = {336, 210}}};
  scene::Scene* staged = nullptr;
};

TEST_F(StagedLabels, TheBoardHoldsOneTurnStripWithTheElementsTheDuelScreenBinds) {
  ASSERT_NE(staged, nullptr);
  auto* board = staged->Find<DuelPresenter>();
  ASSERT_NE(board, nullptr);
  const auto strips = board->Owner().FindAllBelow<DuelTurnLabel>();
  ASSERT_EQ(strips.size(), 1U);
  ui::Element* root = strips.front()->Root();
  ASSERT_NE(root, nullptr);
  const char* document = kTurnStripDocument;
  EXPECT_TRUE(root->Require<ui::Label>("phase", document));
  EXPECT_TRUE(root->Require<ui::Label>("turn", document));
  EXPECT_TRUE(root->Require<ui::Element>("result", document));
  const auto endPhase = root->Require<ui::Button>("end-phase", document);
  // Looked up from the button and not from the root, so the label has to lie inside the button.
  EXPECT_TRUE(endPhase->Require<ui::Label>("end-phase-label", document));
  // A panel without a target texture is drawn over the window, unlike the zone labels, which are
  // drawn into textures.
  EXPECT_FALSE(strips.front()->Owner().Get<ui::PanelHost>()->Panel().Settings().Target)
      << "the strip is pressed, so it lies over the window";
}

TEST_F(StagedLabels, EachDeckHasALabelOnTheTableThatStaysStillWhileItsPileDoes) {
  ASSERT_NE(staged, nullptr);
  auto* board = staged->Find<DuelPresenter>();
  ASSERT_NE(board, nullptr);
  std::set<std::pair<TableSide, ZoneKind>> labelled;
  // Holds each label's texture with the revision it had after the first draw. The zero is a
  // placeholder until then.
  std::vector<std::pair<std::shared_ptr<render::Texture>, unsigned>> films;
  for (DuelZoneLabel* label : board->Owner().FindAllBelow<DuelZoneLabel>()) {
    ASSERT_NE(label->Zone(), nullptr);
    labelled.emplace(label->Zone()->Side(), label->Zone()->Kind());
    ui::Element* root = label->Root();
    ASSERT_NE(root, nullptr);
    const char* document = kZoneLabelDocument;
    EXPECT_TRUE(root->Require<ui::Element>("zone-marker", document));
    EXPECT_TRUE(root->Require<ui::Element>("count-circle", document));
    EXPECT_TRUE(root->Require<ui::Label>("count", document));
    EXPECT_TRUE(root->Require<ui::Element>("word-pill", document));
    EXPECT_TRUE(root->Require<ui::Label>("word", document));
    // The target is taken by reference and copied into the list, which shares ownership of the
    // texture for the rest of the test.
    const auto& film = label->Owner().Get<ui::PanelHost>()->Panel().Settings().Target;
    ASSERT_TRUE(film) << "a label lies on the table, drawn into a texture";
    films.emplace_back(film, 0);
  }
  const std::set<std::pair<TableSide, ZoneKind>> decks = {{TableSide::Near, ZoneKind::MainDeck},
                                                          {TableSide::Near, ZoneKind::NexusDeck},
                                                          {TableSide::Far, ZoneKind::MainDeck},
                                                          {TableSide::Far, ZoneKind::NexusDeck}};
  // Comparing sets ignores the order in which the labels were found and shows that both decks on
  // both sides are covered.
  EXPECT_EQ(labelled, decks);

  game.StepAndDraw();
  for (auto& [film, revision] : films) {
    // The first draw must have raised the revision above zero. Without that check, a texture that
    // is never drawn would pass the comparison below.
    revision = film->Revision();
    EXPECT_GT(revision, 0U) << film->Options().Name << " was never drawn";
  }
  // Nothing changes between these draws, so a higher revision would mean that a label is redrawn
  // for no reason.
  game.StepAndDraw();
  game.StepAndDraw();
  for (const auto& [film, revision] : films)
    EXPECT_EQ(film->Revision(), revision) << film->Options().Name << " was drawn again";
}

TEST_F(StagedLabels, ALabelsPlateIsLeftOutWhileItsCountIsHidden) {
  ASSERT_NE(staged, nullptr);
  const auto labels = staged->FindAll<DuelZoneLabel>();
  ASSERT_FALSE(labels.empty());
  DuelZoneLabel& label = *labels.front();
  const auto* plate = label.Owner().Get<scene::MeshRenderer>();
  ASSERT_NE(plate, nullptr);
  game.StepAndDraw();
  game.StepAndDraw();
  // The count circle still has its unheld class, so the plate is suppressed although the label and
  // its panel exist.
  EXPECT_TRUE(plate->Suppressed) << "the counts are not held";

  label.Root()->Find<ui::Label>("count")->SetText("31");
  // Taking the class off is what shows the count, and the plate should come back with it.
  label.Root()->Find("count-circle")->RemoveClass("duel-count--unheld");
  game.Advance(Seconds(1));
  game.StepAndDraw();
  game.StepAndDraw();
  EXPECT_FALSE(plate->Suppressed);
  // One label's count must not bring back the plates of the others, whose circles are still
  // unheld.
  for (DuelZoneLabel* other : labels)
    if (other != &label) EXPECT_TRUE(other->Owner().Get<scene::MeshRenderer>()->Suppressed);
}

}  // namespace
}  // namespace quennath::presentation
