/*
 * Launches the staged scene as a running game would and checks that what stands on the table fits
 * the pictures on the mats. The first test swaps in a catalogue with shifted marks before the
 * scene is built, then compares the board's groups and row spacings with those marks. The second
 * draws one moment twice, over the cut table top and over a whole one, and counts the pixels that
 * differ. Helpers find the groups and the top in the built scene and throw if there is none, so a
 * wrong layout fails with a message.
 */
#include "presentation/table/staged_table.h"

#include <optional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/render/device.h"
#include "platform/render/mesh.h"
#include "platform/render/shader.h"
#include "platform/scene/camera.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/table/table_dressing.h"
#include "support/driver/driver.h"

namespace quennath::presentation {
namespace {

using scene::Scenes;

/// A catalogue whose mats mark their zones a little apart from the shipped one's: the army's
/// slots 0.45 of a depth apart from 0.7 across, the traps 0.35 apart, the rest at fixed places.
std::string MovedPlaces() {
  // The places come in the order of the mats' zone indices: five army slots, three traps, main
  // deck, nexus deck, two for the reserves, legend and arena, then two put off the mat at -10. An
  // entry out of order would move another zone.
  std::string places;
  const auto add = [&](float u, float v, float half) {
    if (!places.empty()) places += ", ";
    places += "[" + std::to_string(u) + ", " + std::to_string(v) + ", " + std::to_string(half) +
              ", 0.19]";
  };
  // The third slot lies at 0.7 + 2 * 0.45 = 1.6, and the middle trap at 1.25 + 0.35 = 1.6 as well;
  // that is where the test looks for both groups, since a row stands at its middle slot.
  for (int slot = 0; slot < 5; ++slot) add(0.7F + 0.45F * static_cast<float>(slot), 0.66F, 0.15F);
  for (int slot = 0; slot < 3; ++slot) add(1.25F + 0.35F * static_cast<float>(slot), 0.3F, 0.15F);
  add(3.0F, 0.66F, 0.15F);  // main deck
  add(3.0F, 0.3F, 0.15F);   // nexus deck
  add(2.5F, 0.3F, 0.25F);   // reserve
  add(0.7F, 0.985F, 0.012F);
  add(0.4F, 0.66F, 0.15F);  // legend
  add(0.4F, 0.3F, 0.15F);   // arena
  add(-10, -10, 0);
  add(-10, -10, 0);
  return R"({"zonePlaces": [)" + places + R"(], "playmats": [
    {"key": "default", "name": "Plain", "picture": "Playmats/default", "ripple": "#FF9A40",
     "zones": "#FFB35C", "rings": 3, "speed": 0.5, "tapLasts": 4}]})";
}

const CardZoneGroup& GroupOf(scene::Object& board, TableSide side, ZoneKind kind) {
  for (const CardZoneGroup* group : board.FindAllBelow<CardZoneGroup>())
    if (group->Side() == side && group->Kind() == kind) return *group;
  throw std::runtime_error("the staged board has no such group");
}

void ExpectAt(const CardZoneGroup& group, Vec2 at) {
  // Compares the place under the group's parent in x and y only; height above the table is left
  // open.
  const Vec3 position = group.GroupObject().LocalPosition();
  EXPECT_NEAR(position.x, at.x, 1e-4) << group.GroupObject().Name();
  EXPECT_NEAR(position.y, at.y, 1e-4) << group.GroupObject().Name();
}

TEST(StagedTable, StandsTheRowsWhereTheMatsPicturesMarkThem) {
  Driver game{{.ScreenSize = {336, 210}}};
  // Declared out here so that the substitution outlives the launch callback and stays until it is
  // disposed of at the end.
  std::optional<TableDressingCatalogue::Restore> substituted;
  game.Launch([&substituted] {
    // The substitute must be in place before the scene loads, because the rows get their places
    // while it is built.
    substituted.emplace(
        TableDressingCatalogue::Substitute(TableDressingCatalogue::Read(MovedPlaces())));
    Scenes::Register(kStagedScene, {.Build = BuildStaged});
    Scenes::Load(kStagedScene);
  });
  game.Step(2);
  scene::Scene* staged = Scenes::Find(kStagedScene);
  ASSERT_NE(staged, nullptr);
  DuelPresenter& presenter = *staged->Find<DuelPresenter>();
  scene::Object& board = presenter.Owner();
  const auto place = [](float u, float v) { return ZonePlaceOnTable(Vec4{u, v, 0, 0}); };

  ExpectAt(GroupOf(board, TableSide::Near, ZoneKind::Army), place(1.6F, 0.66F));
  // The far side is the near one turned half round the table's middle, so both its coordinates
  // change sign.
  ExpectAt(GroupOf(board, TableSide::Far, ZoneKind::Army), -place(1.6F, 0.66F));
  ExpectAt(GroupOf(board, TableSide::Near, ZoneKind::TrapZone), place(1.6F, 0.3F));
  ExpectAt(GroupOf(board, TableSide::Near, ZoneKind::MainDeck), place(3.0F, 0.66F));
  ExpectAt(GroupOf(board, TableSide::Far, ZoneKind::NexusDeck), -place(3.0F, 0.3F));
  ExpectAt(GroupOf(board, TableSide::Near, ZoneKind::Legend), place(0.4F, 0.66F));
  ExpectAt(GroupOf(board, TableSide::Neither, ZoneKind::Arena), place(0.4F, 0.3F));
  // The rows keep the pictures' spacing: a slot's width plus the gap between marks.
  const float depth = kPlaymatSize.y;
  // The row's spacing is the gap between two cards, while the marks are measured from centre to
  // centre; one slot's width makes up the difference.
  EXPECT_NEAR(presenter.ArmyRow().SlotSpacing() + presenter.CreatureSlotWidth(), 0.45F * depth,
              1e-4);
  EXPECT_NEAR(presenter.TrapRow().SlotSpacing() + presenter.CardWidth(), 0.35F * depth, 1e-4);
  // The reserve's mark has a half width of 0.25, so the row may fill twice that, 0.5 of a depth.
  EXPECT_NEAR(presenter.ReserveRow().AvailableWidth(), 0.5F * depth, 1e-4);
  substituted->Dispose();
  game.Quit();
}

scene::MeshRenderer& TopOf(scene::Scene& staged) {
  for (const auto& child : staged.Find<DuelPresenter>()->Owner().Parent()->Children())
    if (child->Name() == "table top") return *child->Get<scene::MeshRenderer>();
  throw std::runtime_error("the staged table has no top");
}

// Draws without stepping the game, so no time passes between two calls and only what the test
// changed can differ.
render::Image Drawn() {
  render::Device::BeginFrame();
  scene::DrawCameras();
  return render::Device::ReadWindow();
}

TEST(StagedTable, LeavesOutOnlyTheWoodThatTheWornMatsHide) {
  Driver game{{.ScreenSize = {960, 540}}};
  game.Launch([] {
    Scenes::Register(kStagedScene, {.Build = BuildStaged});
    Scenes::Load(kStagedScene);
  });
  game.Step(3);
  scene::Scene* staged = Scenes::Find(kStagedScene);
  ASSERT_NE(staged, nullptr);
  scene::MeshRenderer& top = TopOf(*staged);
  // A plain quad has 4 corners; more of them show that a piece was really cut out, without which
  // the comparison below would prove nothing.
  ASSERT_GT(top.Mesh->Data().Positions.size(), 4U) << "both mats are worn";

  // The same frame, drawn over the top as it is and over the whole wood: with the default mats,
  // and with the two whose shaders add light of their own.
  const std::shared_ptr<render::Mesh> cut = top.Mesh;
  const auto whole = render::Mesh::Create("Whole top", render::MeshData::Quad({96, 44}));
  const auto apart = [&] {
    top.Mesh = cut;
    const render::Image around = Drawn();
    top.Mesh = whole;
    const render::Image under = Drawn();
    top.Mesh = cut;
    int differing = 0;
    for (std::size_t at = 0; at < under.Pixels.size(); ++at)
      differing += around.Pixels.at(at) != under.Pixels.at(at);
    return differing;
  };
  EXPECT_EQ(apart(), 0) << "pixels where the wood left out shows";
  staged->Find<TableDressing>()->Dress("the-dark-woods", "superfactory", std::nullopt,
                                       std::nullopt);
  game.Step(3);
  // Makes sure that the new mat is really worn, as otherwise the default ones would just be
  // compared a second time.
  ASSERT_EQ(staged->Find<TableDressing>()->NearMat->Worn()->GetShader()->Name(),
            "Quennath/Table/Playmat Woods");
  EXPECT_EQ(apart(), 0) << "pixels where the wood left out shows under the woods and the factory";

  top.Mesh = cut;
  game.Quit();
}

}  // namespace
}  // namespace quennath::presentation
