/*
 * Shows six playmats in one picture by filming six tables and hanging the results on a wall. The
 * card faces are filmed once and shared; each table is then built at its own place in the same
 * world, with a camera that renders into a texture, and a last camera sees only the wall of those
 * textures. Layers keep the three stages apart: the table cameras leave out the studio and the
 * wall, and the wall's eye leaves out all else. The order of the named mats decides where a table
 * stands, which tile shows it and which name it bears.
 */
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gallery/gallery.h"
#include "gallery/stage/cards.h"
#include "gallery/stage/props.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"
#include "platform/scene/camera.h"
#include "platform/scene/collider.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/scene/scene.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/table/mat_controller.h"
#include "presentation/table/mat_zones.h"
#include "presentation/table/staged_table.h"
#include "presentation/table/table_dressing.h"
#include "presentation/table/table_rig.h"

namespace quennath::gallery {
namespace {

using presentation::CardEntity;
using presentation::CardZone;
using presentation::CardZoneGroup;
using presentation::DuelPresenter;
using presentation::MatController;
using presentation::TableSide;
using presentation::ZoneAddress;
using presentation::ZoneKind;
using scene::Object;

/// The tiles of the picture: three across, two down, each a table seen from the viewer's chair.
constexpr int kAcross = 3;
// In the proportions of the wall's tiles, 4.48 by 4.2 units, at 100 pixels to the unit. Change
// both together, or the pictures are stretched.
constexpr Int2 kTilePixels{448, 420};
/// Tables stand this far apart, beyond the reach of each other's cameras.
constexpr float kTableSpacing = 400;
// The wall stands in the same world as the tables, so this layer is what keeps it out of their
// cameras.
constexpr int kTileLayer = 9;
/// The sleeve the near deck wears, as the table is dressed with it.
constexpr std::string_view kNearSleeve = "ember";

// The key picks the near playmat and goes into object names; the name is only lettered on the
// tile.
struct Dressed {
  std::string_view Key;
  std::string_view Name;
};

constexpr std::array<Dressed, 6> kNamedMats{{
    {"temple-of-the-phoenix", "Temple of the Phoenix"},
    {"the-colosseum", "The Colosseum"},
    {"sky-palace", "Sky Palace"},
    {"the-dark-woods", "The Dark Woods"},
    {"superfactory", "Superfactory"},
    {"graveyard", "Graveyard"},
}};

// One set serves all six tables, so the cards are alike and only the mats differ.
struct Faces {
  std::shared_ptr<render::Texture> Ember, Frost, Moss, Dusk;
};

// The braces fill a design in the order name, rules, cost, hue, sides: the ember costs 3 and its
// jewel has 6 sides.
Faces FilmFaces(Object& studio) {
  return {
      FilmFace(studio, {"EMBER HEART", "Entrance:\nIgnite 1.", 3, Color::FromHex(0xFF8A1E), 6},
               false),
      FilmFace(studio, {"WINTER SHARD", "Freeze a\ncreature.", 4, Color::FromHex(0x3F9BFF), 4},
               false),
      FilmFace(studio, {"WILD SEED", "Recruit\na Beast.", 2, Color::FromHex(0x2FCB94), 5}, false),
      FilmFace(studio, {"DUSK PRISM", "Draw two\ncards.", 5, Color::FromHex(0xB25CF0), 8}, false),
  };
}

/// One zone slot of the board, holding the card objects given, each made a card entity.
void AddZone(CardZoneGroup& group, int slot, const std::vector<Object*>& cards) {
  // The zone takes its owner and kind from the group, so the group must have collected them first.
  // Cards are placed between Begin and End; they must already stand where they belong, as no
  // position is set here.
  Object& object = group.GroupObject().AddChild("zone");
  auto& zone = object.Add<CardZone>(ZoneAddress(group.Owner(), group.Kind(), slot));
  group.Members().emplace_back(zone);
  zone.Begin();
  for (Object* card : cards) zone.Place(card->Add<CardEntity>());
  CardZone::Entities spare;
  zone.End(std::nullopt, spare);
}

// Near is player One, who is also the viewer in ChoosingView, and far is player Two. The
// constructor gets no owner; it is passed to Collect, and AddZone reads it back for each address.
CardZoneGroup& AddGroup(Object& board, TableSide side, ZoneKind kind) {
  auto& group = board.AddChild("group").Add<CardZoneGroup>(side, kind);
  group.Collect(side == TableSide::Near ? std::optional(wire::PlayerId::One)
                                        : std::optional(wire::PlayerId::Two),
                kind, side);
  return group;
}

/// A few cards on each side, in the zones that the mats mark; `side` is 1 near and -1 far.
void AddCards(Object& table, Object& board, const Faces& faces) {
  const std::vector<Vec4>& places = presentation::TableDressingCatalogue::Current()->ZonePlaces();
  // Where the mats' pictures mark a zone, the far mat's turned half about with it.
  const auto at = [&](float side, ZoneKind kind, int slot, float depth = -0.1f) {
    // A negative index would turn into a huge one here, which the checked access refuses with an
    // exception instead of reading outside the list.
    const Vec4 place =
        places.at(static_cast<std::size_t>(presentation::MatZones::IndexOf(kind, slot)));
    // A side of -1 negates both x and y, which is a half turn about the table's centre: a near
    // place at (4, -5) becomes (-4, 5) on the far side. The depth keeps its sign, so far cards
    // also lie above the table.
    return Vec3{side * presentation::ZonePlaceOnTable(place), depth};
  };
  auto& nearArmy = AddGroup(board, TableSide::Near, ZoneKind::Army);
  Object& ember = AddCard(table, at(1, ZoneKind::Army, 1), faces.Ember, kGold);
  AddStats(ember, 3, 2);
  Object& frost = AddCard(table, at(1, ZoneKind::Army, 2), faces.Frost, kGold);
  AddStats(frost, 3, 4);
  // The slot is given twice, to place the card on the mat and here to tell the board its zone; the
  // two must agree.
  AddZone(nearArmy, 1, {&ember});
  AddZone(nearArmy, 2, {&frost});
  auto& nearTraps = AddGroup(board, TableSide::Near, ZoneKind::TrapZone);
  AddZone(nearTraps, 2, {&AddCardBack(table, at(1, ZoneKind::TrapZone, 2), 0, kNearSleeve)});
  auto& nearDeck = AddGroup(board, TableSide::Near, ZoneKind::MainDeck);
  std::vector<Object*> pile;
  // The depths run -0.05, -0.18, -0.31 and -0.44, so each card lies above the last, and the rising
  // order draws it later too.
  for (int card = 0; card < 4; ++card)
    pile.push_back(&AddCardBack(table, at(1, ZoneKind::MainDeck, 0, -0.05f - 0.13f * card), card,
                                kNearSleeve));
  AddZone(nearDeck, 0, pile);

  auto& farArmy = AddGroup(board, TableSide::Far, ZoneKind::Army);
  Object& dusk = AddCard(table, at(-1, ZoneKind::Army, 2), faces.Dusk, Color::Black());
  AddStats(dusk, 2, 4);
  Object& moss = AddCard(table, at(-1, ZoneKind::Army, 3), faces.Moss, Color::Black());
  AddStats(moss, 1, 3);
  AddZone(farArmy, 2, {&dusk});
  AddZone(farArmy, 3, {&moss});
  auto& farDeck = AddGroup(board, TableSide::Far, ZoneKind::MainDeck);
  std::vector<Object*> farPile;
  // No sleeve is passed, so this deck shows the plain back against the near deck's sleeve.
  for (int card = 0; card < 4; ++card)
    farPile.push_back(
        &AddCardBack(table, at(-1, ZoneKind::MainDeck, 0, -0.05f - 0.13f * card), card));
  AddZone(farDeck, 0, farPile);
}

/// A seat's view of player One's in which player One is to choose, so that the near rim rises.
wire::PlayerView ChoosingView() {
  wire::PlayerView view;
  view.TurnNumber = 5;
  view.Phase = wire::TurnPhase::Action;
  view.ActivePlayer = wire::PlayerId::One;
  view.ToAct = wire::PlayerId::One;
  view.Result = wire::GameResult::Ongoing{};
  view.Viewer = wire::PlayerId::One;
  return view;
}

/// One table in the world, dressed with `key` near and the opposing default far, and the camera
/// that sees it from the viewer's chair into its own picture.
std::shared_ptr<render::Texture> AddTable(scene::Scene& stage, int tile, const Dressed& dressed,
                                          const Faces& faces) {
  // The last table stands at x = 2000. A camera's far plane is 90, well short of the 400 between
  // neighbours.
  const Vec3 origin{static_cast<float>(tile) * kTableSpacing, 0, 0};
  Object& table = stage.Add("table " + std::string(dressed.Key));
  table.SetLocalPose({origin, Rotation::Euler(90, 0, 0)});
  Object& boardObject = table.AddChild("board");
  auto& board = boardObject.Add<DuelPresenter>();
  // The view and catalogue carry no cards; those on the table come from AddCards below.
  board.Show(ChoosingView(), std::nullopt, wire::CardCatalogue{});
  auto& dressing = table.AddChild("dressing").Add<presentation::TableDressing>();
  dressing.NearMat = presentation::AddPlaymat(table, TableSide::Near, board);
  dressing.FarMat = presentation::AddPlaymat(table, TableSide::Far, board);
  dressing.Divider = presentation::AddDivider(table);
  dressing.Board = board;
  // Comes after the mats, the divider and the board have been handed over. No far playmat is
  // named, so that side keeps its default.
  dressing.Dress({.NearSleeve = std::string(kNearSleeve), .NearPlaymat = std::string(dressed.Key)});
  AddCards(table, boardObject, faces);

  // Each mat was tapped a moment ago, in its own place.
  dressing.NearMat->Pulse({0.28f + 0.09f * static_cast<float>(tile % kAcross), 0.5f});

  // Floating point without sRGB conversion holds linear colours, even above 1, until the wall
  // shows them.
  auto picture = render::Texture::Create({.Name = "Table " + std::string(dressed.Key),
                                          .Size = kTilePixels,
                                          .Format = render::TextureFormat::Rgba16F,
                                          .Srgb = false,
                                          .Depth = true});
  // The eye is about 41 units from the point it looks at, just beyond the table's centre, and so
  // well between the planes at 1 and 90.
  const Vec3 eye = origin + Vec3{0, 33, -23.5f};
  Object& camera = stage.Add("camera " + std::string(dressed.Key));
  camera.SetLocalPose({eye, Rotation::Looking(origin + Vec3{0, 0, 0.4f} - eye)});
  // Cards are on a late layer to be drawn after this camera's post-processing.
  camera.Add<scene::Camera>(
      scene::CameraSettings{.FieldOfView = 42,
                            .Near = 1,
                            .Far = 90,
                            .Target = picture,
                            .Background = Color::FromHex(0x0A0706),
                            .Layers = ~scene::MaskOf(kStudioLayer) & ~scene::MaskOf(kTileLayer),
                            .LateLayers = scene::MaskOf(kCardLayer),
                            .PostProcessing = true});
  return picture;
}

/// The six tables' pictures side by side, each named under it, before an eye of their own.
void AddWall(scene::Scene& stage, std::span<const std::shared_ptr<render::Texture>> pictures) {
  Object& wall = stage.Add("wall");
  wall.SetLayer(kTileLayer);
  wall.SetLocalPosition({0, 0, 50});
  const Vec2 tile{4.48f, 4.2f};
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const int column = static_cast<int>(i) % kAcross;
    const int row = static_cast<int>(i) / kAcross;
    // Columns fall at x = -4.48, 0 and 4.48 and rows at y = 2.1 and -2.1; tile 4 is column 1, row
    // 1, at (0, -2.1). The 1 and the 0.5 centre exactly three columns and two rows, so another
    // grid needs other numbers here.
    const Vec3 centre{(static_cast<float>(column) - 1) * 4.48f, (0.5f - row) * 4.2f, 0};
    Object& shown = wall.AddChild("tile");
    shown.SetLayer(kTileLayer);
    shown.SetLocalPosition(centre);
    auto material = render::Material::Create("Quennath/Unlit", "Tile");
    material->SetMainTexture(pictures[i]);
    shown.Add<scene::MeshRenderer>(render::Mesh::Create("Tile", render::MeshData::Quad(tile)),
                                   material);
    // The name lies on the picture, 0.38 above its lower edge (2.1 - 1.72), and 0.01 nearer the
    // eye so that the tile does not cover it.
    Object& label = AddLettering(
        wall, centre + Vec3{0, -1.72f, -0.01f}, kNamedMats[i].Name,
        {.Size = 0.2f, .Spacing = 18, .Fill = Color::FromHex(0xFFD98A), .OutlineWidth = 0.02f});
    label.Visit([](Object& part) { part.SetLayer(kTileLayer); });
  }
  // Unturned, it looks along z at the wall 10 units away. The two rows span y from -4.2 to 4.2,
  // which its orthographic size matches.
  Object& eye = stage.Add("eye");
  eye.SetLocalPosition({0, 0, 40});
  eye.Add<scene::Camera>(scene::CameraSettings{.OrthographicSize = 4.2f,
                                               .Near = 1,
                                               .Far = 20,
                                               .Background = Color::FromHex(0x0A0706),
                                               .Layers = scene::MaskOf(kTileLayer)});
}

void BuildTables(scene::Scene& stage) {
  Object& rig = stage.Add("table rig");
  // One rig is added for all the tables, and the object that owns its sky is switched off.
  presentation::AddTableRig(
      rig, std::make_shared<presentation::TableLook>(presentation::TableLook::Ember()), {80, 40})
      .Sky.Owner()
      .SetActive(false);
  Object& studio = stage.Add("studio");
  studio.SetLocalRotation(Rotation::Euler(90, 0, 0));
  // Set before the faces are filmed, because parts made by AddPart take their parent's layer at
  // the moment they are added.
  studio.SetLayer(kStudioLayer);
  const Faces faces = FilmFaces(studio);
  std::vector<std::shared_ptr<render::Texture>> pictures;
  // The pictures must keep the order of the mats, since AddWall finds each name by the picture's
  // index.
  for (std::size_t i = 0; i < kNamedMats.size(); ++i)
    pictures.push_back(AddTable(stage, static_cast<int>(i), kNamedMats[i], faces));
  AddWall(stage, pictures);
}

// The mats are pulsed while the scene is built, so the time stepped here is the age of the ripples
// in the picture.
const State kBoardPlaymats("board-playmats", [](Driver& game) {
  LaunchScene(game, "Playmats", BuildTables);
  game.Step();
  // The ripples spread for most of a second, and the near rims rise as their side chooses.
  game.Advance(Seconds(0.7));
});

}  // namespace
}  // namespace quennath::gallery
