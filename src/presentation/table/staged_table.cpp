#include "presentation/table/staged_table.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/geometry.h"
#include "platform/math/rotation.h"
#include "platform/render/texture.h"
#include "platform/scene/camera.h"
#include "platform/scene/collider.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/element.h"
#include "platform/ui/panel_host.h"
#include "presentation/board/board_cards.h"
#include "presentation/board/board_look.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/board/duel_sound_cues.h"
#include "presentation/board/table_side.h"
#include "presentation/board/zone_address.h"
#include "presentation/table/duel_labels.h"
#include "presentation/table/mat_controller.h"
#include "presentation/table/mat_zones.h"
#include "presentation/table/table_dressing.h"
#include "presentation/table/table_look.h"
#include "presentation/table/table_rig.h"

namespace quennath::presentation {
namespace {

using scene::Object;

/// Where a group stands on the board, in the board's frame: x across the table, y up it away from
/// the viewer. The far side is the near side turned half about the table's middle, as its mat is.
struct Placed {
  ZoneKind Kind;
  Vec2 Near;
};

// The mats' pictures mark the army's five slots and the three traps before them, the legend and
// the arena's card at the left, the decks at the right and the Reserve between the traps and the
// decks; the rows stand where the catalogue says the pictures mark them. The hand is fanned beyond
// the mat's near edge. The discard and exile piles are shown by the duel screen rather than on the
// table: their cards travel off the mat's right edge, beside the decks, and stand there shrunk
// away, where a waiting effect of one of them shows its number.
constexpr float kHandBeyondTheMat = 1.625F;
constexpr float kPilesBeyondTheMat = 1.2F;

/// The rows of the staged board, read off the places the mats' pictures mark.
struct Rows {
  std::vector<Placed> Groups;
  Vec2 Arena{0};
  BoardLook Look;
};

Rows RowsOn(const std::vector<Vec4>& places) {
  const auto at = [&](ZoneKind kind, int slot) {
    return ZonePlaceOnTable(places.at(static_cast<std::size_t>(MatZones::IndexOf(kind, slot))));
  };
  const auto between = [&](ZoneKind kind, int last) {
    return (at(kind, 0) + at(kind, last)) / 2.F;
  };
  Rows rows;
  BoardLook& look = rows.Look;
  const Vec2 army = between(ZoneKind::Army, 4);
  const Vec2 traps = between(ZoneKind::TrapZone, 2);
  const Vec2 reserve = at(ZoneKind::Reserve, 0);
  const float reserveWidth =
      2 * places.at(static_cast<std::size_t>(MatZones::ReserveFull)).z * kPlaymatSize.y;
  const Vec2 main = at(ZoneKind::MainDeck, 0);
  const Vec2 nexus = at(ZoneKind::NexusDeck, 0);
  const float handRow = -kPlaymatMiddle - kPlaymatSize.y / 2 - kHandBeyondTheMat;
  const float pileColumn = kPlaymatSize.x / 2 + kPilesBeyondTheMat;
  rows.Groups = {
      {ZoneKind::Hand, {0, handRow}},
      {ZoneKind::Army, army},
      {ZoneKind::TrapZone, traps},
      {ZoneKind::Reserve, reserve},
      {ZoneKind::Legend, at(ZoneKind::Legend, 0)},
      {ZoneKind::MainDeck, main},
      {ZoneKind::NexusDeck, nexus},
      {ZoneKind::Discard, {pileColumn, main.y}},
      {ZoneKind::Exile, {pileColumn, nexus.y}},
  };
  rows.Arena = at(ZoneKind::Arena, 0);
  // The rows at the mats' own spacing.
  const float armyPitch = glm::distance(at(ZoneKind::Army, 1), at(ZoneKind::Army, 0));
  const float trapPitch = glm::distance(at(ZoneKind::TrapZone, 1), at(ZoneKind::TrapZone, 0));
  const float creatureSlot = std::max(look.CardWidth, look.CardHeight);
  look.Layouts.Army = SlotRow(armyPitch - creatureSlot, army.y);
  look.Layouts.Traps = SlotRow(trapPitch - look.CardWidth, traps.y);
  look.Layouts.Legend = SlotRow(0, army.y);
  look.Layouts.Arena = SlotRow(0, rows.Arena.y);
  look.Layouts.Reserve = ReserveRow(reserveWidth, reserve.y);
  look.Layouts.Hand = HandFan(HandFan::Settings{.HeightOffset = handRow});
  return rows;
}

std::string GroupName(TableSide side, ZoneKind kind) {
  return std::string(side == TableSide::Near ? "Near " : "Far ") + NameOf(kind);
}

/// The far side's rows are turned half about, as its mat is, so that each seat's first slot
/// stands at its own left and over the place its mat marks for it; its hand and its piles are not.
bool TurnedWithTheMat(ZoneKind kind) {
  return kind == ZoneKind::Army || kind == ZoneKind::TrapZone || kind == ZoneKind::Reserve ||
         kind == ZoneKind::Legend;
}

CardZoneGroup& AddGroup(Object& board, TableSide side, ZoneKind kind, Vec2 at) {
  Object& group = board.AddChild(side == TableSide::Neither ? NameOf(kind) : GroupName(side, kind));
  group.SetLocalPosition(Vec3{at, 0});
  if (side == TableSide::Far && TurnedWithTheMat(kind))
    group.SetLocalRotation(Rotation::About(kForward, 180));
  return group.Add<CardZoneGroup>(side, kind);
}

// A zone label is a panel of 96 units drawn at two pixels a unit, shown on a plate a little smaller
// than a card's width, so that its count reads at the size of a card's own numbers.
constexpr Int2 kLabelPixels{192, 192};
constexpr float kLabelPixelsPerUnit = 2;
constexpr float kLabelSide = 2.4F;
// Over the cards and their marks, under the stack's numbers.
constexpr int kLabelQueue = 3120;
constexpr float kOne = 1;
constexpr float kOneMinusSourceAlpha = 10;

std::shared_ptr<render::Material> LabelMaterial(std::string name,
                                                std::shared_ptr<render::Texture> film) {
  auto material = render::Material::Create("Quennath/Card Unlit", std::move(name));
  material->SetMainTexture(std::move(film));
  material->SetQueue(kLabelQueue);
  // The panel draws its texture with colours already multiplied by alpha.
  material->Set("_SrcBlend", kOne);
  material->Set("_DstBlend", kOneMinusSourceAlpha);
  material->Set("_ZWrite", 0.0F);
  return material;
}

/// A label lying over the pile of `group`, drawn with the cards so that it rides on their top.
void AddZoneLabel(Object& board, CardZoneGroup& group) {
  const std::string name = group.GroupObject().Name() + " label";
  Object& label = board.AddChild(name);
  label.SetLayer(BoardCards::Layer);
  label.SetLocalPosition(group.GroupObject().LocalPosition());
  auto film = render::Texture::Create({.Name = name, .Size = kLabelPixels, .Premultiplied = true});
  auto& panel = label.Add<ui::PanelHost>(ui::PanelSettings{.Name = name,
                                                           .Mode = ui::ScaleMode::ConstantPixels,
                                                           .Scale = kLabelPixelsPerUnit,
                                                           .Target = film},
                                         kZoneLabelDocument);
  // A deck has no word of its own: its label is the count alone.
  if (const auto marker = panel.Root().Find("zone-marker")) marker->AddClass("duel-marker--bare");
  label.Add<scene::MeshRenderer>(
      render::Mesh::Create(name, render::MeshData::Quad(Vec2{kLabelSide})),
      LabelMaterial(name, std::move(film)));
  label.Add<DuelZoneLabel>(group);
}

void AddGroups(Object& board, const Rows& rows) {
  for (const Placed& placed : rows.Groups) {
    CardZoneGroup& near = AddGroup(board, TableSide::Near, placed.Kind, placed.Near);
    CardZoneGroup& far = AddGroup(board, TableSide::Far, placed.Kind, -placed.Near);
    if (placed.Kind == ZoneKind::MainDeck || placed.Kind == ZoneKind::NexusDeck) {
      AddZoneLabel(board, near);
      AddZoneLabel(board, far);
    }
  }
  AddGroup(board, TableSide::Neither, ZoneKind::Arena, rows.Arena);
}

/// The turn strip lies over the window at its lower right; it stands beneath the board, where the
/// duel's host looks for it.
void AddTurnStrip(Object& board) {
  Object& strip = board.AddChild("turn strip");
  strip.Add<ui::PanelHost>(ui::PanelSettings{.Name = "Turn strip"}, kTurnStripDocument);
  strip.Add<DuelTurnLabel>();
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

constexpr Vec2 kTopSize{96, 44};
/// How far inside a mat's edge the wood beneath it is left out, and how much more of each corner
/// it keeps: the mats cut their corners by some 0.8 and soften their outline over some 0.03.
constexpr float kUnderTheMatInset = 0.15F;
constexpr float kUnderTheMatCorner = 1.1F;

/// The dark wood the mats lie on, reaching past every edge the camera sees of the table, without
/// what lies under the middle of either mat: a mat is opaque but at its cut corners and along its
/// outline, so the wood there is never seen, and shading it cost a third of the window's pixels
/// in every frame. Bands across the table, those beside a mat cut around its chamfered corners.
render::MeshData TopAroundTheMats() {
  render::MeshData top;
  const float w = kTopSize.x / 2;
  const auto add = [&](Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const auto first = static_cast<std::uint32_t>(top.Positions.size());
    for (const Vec2 corner : {a, b, c, d}) {
      top.Positions.emplace_back(corner, 0);
      top.Normals.emplace_back(0, 0, -1);
      top.Uvs.emplace_back(corner / kTopSize + 0.5F, 0, 0);
    }
    top.SubMeshes.resize(1);
    for (const std::uint32_t at : {0U, 2U, 1U, 0U, 3U, 2U}) top.SubMeshes[0].push_back(first + at);
  };
  const auto band = [&](float low, float high) {
    if (high > low) add({-w, low}, {w, low}, {w, high}, {-w, high});
  };
  const float a = kPlaymatSize.x / 2 - kUnderTheMatInset;
  const float k = kUnderTheMatCorner;
  float below = -kTopSize.y / 2;
  for (const float middle : {-kPlaymatMiddle, kPlaymatMiddle}) {
    const float p = middle - kPlaymatSize.y / 2 + kUnderTheMatInset;
    const float q = middle + kPlaymatSize.y / 2 - kUnderTheMatInset;
    band(below, p);
    add({-w, p}, {-a + k, p}, {-a, p + k}, {-w, p + k});
    add({-w, p + k}, {-a, p + k}, {-a, q - k}, {-w, q - k});
    add({-w, q - k}, {-a, q - k}, {-a + k, q}, {-w, q});
    add({a - k, p}, {w, p}, {w, p + k}, {a, p + k});
    add({a, p + k}, {w, p + k}, {w, q - k}, {a, q - k});
    add({a, q - k}, {w, q - k}, {w, q}, {a - k, q});
    below = q;
  }
  band(below, kTopSize.y / 2);
  return top;
}

scene::MeshRenderer& AddTop(Object& table) {
  Object& top = table.AddChild("table top");
  top.SetLocalPosition({0, 0, 0.05F});
  auto material = render::Material::Create("Quennath/Unlit", "Table top");
  material->SetMainColor(Color::FromHex(0x0B0807));
  return top.Add<scene::MeshRenderer>(
      render::Mesh::Create("Table top", render::MeshData::Quad(kTopSize)), material);
}

/// Whether both mats wear a material. A mat keeps the one it wears when a later dress names none
/// that can be made, so what the first dress gives them holds for the table's life.
bool AddDressing(Object& table, DuelPresenter& board) {
  auto& dressing = table.AddChild("dressing").Add<TableDressing>();
  dressing.NearMat = AddPlaymat(table, TableSide::Near, board);
  dressing.FarMat = AddPlaymat(table, TableSide::Far, board);
  dressing.Divider = AddDivider(table);
  dressing.Board = board;
  // The duel dresses the table with the seats' own choices once it knows them.
  dressing.Dress(TableDress{});
  return dressing.NearMat->Worn() && dressing.FarMat->Worn();
}

}  // namespace

Vec2 ZonePlaceOnTable(Vec4 place) {
  const Vec2 nearLeft{-kPlaymatSize.x / 2, -kPlaymatMiddle - kPlaymatSize.y / 2};
  return nearLeft + Vec2{place.x, place.y} * kPlaymatSize.y;
}

MatController& AddPlaymat(scene::Object& table, TableSide side, DuelPresenter& board) {
  scene::Object& object = table.AddChild(side == TableSide::Near ? "near mat" : "far mat");
  object.SetLocalPosition({0, side == TableSide::Near ? -kPlaymatMiddle : kPlaymatMiddle, 0});
  // Each mat's near edge faces its own player.
  if (side == TableSide::Far) object.SetLocalRotation(Rotation::About(kForward, 180));
  auto mesh = render::Mesh::Create("Playmat", render::MeshData::Quad(kPlaymatSize));
  object.Add<scene::MeshRenderer>(mesh, nullptr);
  object.Add<scene::MeshCollider>(mesh);
  auto& mat = object.Add<MatController>();
  mat.Side = side;
  mat.PulseClip = true;
  mat.Board = board;
  return mat;
}

scene::MeshRenderer& AddDivider(scene::Object& table) {
  scene::Object& divider = table.AddChild("divider");
  divider.SetLocalPosition({0, 0, -0.01F});
  auto material = render::Material::Create("Quennath/Unlit", "Divider");
  material->SetMainColor(Color::FromHex(0x9A7433));
  return divider.Add<scene::MeshRenderer>(
      render::Mesh::Create("Divider", render::MeshData::Quad({kPlaymatSize.x - 2, 0.06F})),
      material);
}

void BuildStaged(scene::Scene& staged) {
  AddCamera(staged);
  Object& light = staged.Add("light");
  TableRig rig =
      AddTableRig(light, std::make_shared<const TableLook>(TableLook::Ember()), {90, 50});
  // The storm hangs upright beyond the table's far edge: a tall screen sees it over the table.
  rig.Sky.Owner().SetLocalPose({Vec3{0, 18, 30}, Rotation::Euler(-10, 0, 0)});

  Object& table = staged.Add("table");
  // The board's own frame has y up the table and z into it; the world's table lies flat.
  table.SetLocalRotation(Rotation::Euler(90, 0, 0));
  Object& board = table.AddChild("board");
  // Without the catalogue there are no places to stand the rows over; the board then makes its
  // groups at its own layouts' heights.
  const auto catalogue = TableDressingCatalogue::Current();
  const std::optional<Rows> rows =
      catalogue ? std::optional(RowsOn(catalogue->ZonePlaces())) : std::nullopt;
  auto& presenter = board.Add<DuelPresenter>(rows ? rows->Look : BoardLook{});
  board.Add<DuelSoundCues>();
  if (rows) AddGroups(board, *rows);
  AddTurnStrip(board);
  scene::MeshRenderer& top = AddTop(table);
  // Only worn mats hide the wood beneath them.
  if (AddDressing(table, presenter))
    top.Mesh = render::Mesh::Create("Table top", TopAroundTheMats());
}

}  // namespace quennath::presentation
