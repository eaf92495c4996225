#include "presentation/table/staged_table.h"

#include <memory>
#include <string>

#include "platform/math/geometry.h"
#include "platform/math/rotation.h"
#include "platform/scene/camera.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "presentation/board/board_cards.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/board/table_side.h"
#include "presentation/board/zone_address.h"
#include "presentation/table/table_look.h"
#include "presentation/table/table_rig.h"

namespace quennath::presentation {
namespace {

using scene::Object;

/// Where a group stands on the board, in the board's frame: x across the table, y up it away from
/// the viewer. The far side is the near side turned half about the table's middle, but for the
/// decks, which both stand at the right-hand edge, by the viewer's own.
struct Placed {
  ZoneKind Kind;
  Vec2 Near;
  Vec2 Far;
};

// The army's five slots stand 4 apart, centred; the trap row lies nearer the player's edge,
// toward the left, with the Reserve fanned beside it, and the two decks at the right.
constexpr float kArmyRow = 2.6F;
constexpr float kBackRow = 6.9F;
constexpr float kHandRow = 10.6F;
constexpr float kDeckColumn = 13.8F;
constexpr float kLegendColumn = 11.8F;

constexpr Placed kGroups[] = {
    {ZoneKind::Hand, {0, -kHandRow}, {0, kHandRow}},
    {ZoneKind::Army, {0, -kArmyRow}, {0, kArmyRow}},
    {ZoneKind::TrapZone, {-3, -kBackRow}, {3, kBackRow}},
    {ZoneKind::Reserve, {6.6F, -kBackRow}, {-6.6F, kBackRow}},
    {ZoneKind::Legend, {-kLegendColumn, -kArmyRow}, {-kLegendColumn, kArmyRow}},
    {ZoneKind::MainDeck, {kDeckColumn, -kBackRow}, {kDeckColumn, kBackRow}},
    {ZoneKind::NexusDeck, {kDeckColumn, -kArmyRow}, {kDeckColumn, kArmyRow}},
    // The piles are shown by the duel screen rather than on the table; their cards travel to
    // the table's edge by the decks, and stand there shrunk away.
    {ZoneKind::Discard, {kDeckColumn, -kHandRow}, {kDeckColumn, kHandRow}},
    {ZoneKind::Exile, {kDeckColumn, -kHandRow}, {kDeckColumn, kHandRow}},
};

/// The shared arena stands between the seats, at the left edge.
constexpr Vec2 kArena{-15.2F, 0};

std::string GroupName(TableSide side, ZoneKind kind) {
  return std::string(side == TableSide::Near ? "Near " : "Far ") + NameOf(kind);
}

void AddGroup(Object& board, TableSide side, ZoneKind kind, Vec2 at) {
  Object& group = board.AddChild(side == TableSide::Neither ? NameOf(kind) : GroupName(side, kind));
  group.SetLocalPosition(Vec3{at, 0});
  group.Add<CardZoneGroup>(side, kind);
}

void AddGroups(Object& board) {
  for (const Placed& placed : kGroups) {
    AddGroup(board, TableSide::Near, placed.Kind, placed.Near);
    AddGroup(board, TableSide::Far, placed.Kind, placed.Far);
  }
  AddGroup(board, TableSide::Neither, ZoneKind::Arena, kArena);
}

void AddCamera(scene::Scene& staged) {
  const Vec3 position{0, 28.5F, -18.5F};
  const Vec3 aim{0, 0, -0.6F};
  Object& eye = staged.Add("camera");
  eye.SetLocalPose({position, Rotation::Looking(aim - position)});
  scene::CameraSettings settings{.FieldOfView = 38,
                                 .Near = 1,
                                 .Far = 90,
                                 .Background = Color::FromHex(0x070504),
                                 .PostProcessing = true};
  BoardCards::DrawLate(settings);
  eye.Add<scene::Camera>(settings);
}

}  // namespace

void BuildStaged(scene::Scene& staged) {
  AddCamera(staged);
  Object& light = staged.Add("light");
  TableRig rig =
      AddTableRig(light, std::make_shared<const TableLook>(TableLook::Ember()), {90, 50});
  // The storm hangs far behind the table, filling what the camera sees past its edge.
  rig.Sky.Owner().SetLocalPose({Vec3{0, -6, 40}, Rotation::Euler(-20, 0, 0)});

  Object& table = staged.Add("table");
  // The board's own frame has y up the table and z into it; the world's table lies flat.
  table.SetLocalRotation(Rotation::Euler(90, 0, 0));
  Object& board = table.AddChild("board");
  board.Add<DuelPresenter>();
  AddGroups(board);
}

}  // namespace quennath::presentation
