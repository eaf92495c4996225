/*
 * Reads the catalogue of playmats and arenas from JSON and dresses the two sides of the duel table
 * from it. `Read` builds materials and arena builders but loads no pictures; a playmat's picture
 * is loaded when its `Material` is first asked for, an arena's when it first stands on a table.
 * `TableDressing::Dress` resolves keys through the catalogue, puts materials and tap sounds on the
 * mats, and replaces the scenery it stood before. An unknown playmat falls back to the default
 * one, while an unknown arena leaves its side without scenery.
 */
#include "presentation/table/table_dressing.h"

#include <algorithm>
#include <array>
#include <memory>
#include <numbers>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "core/errors.h"
#include "core/json.h"
#include "core/log.h"
#include "core/process_state.h"
#include "platform/host/resources.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"
#include "platform/scene/scene.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/table/table_detail.h"
#include "wire/dress_keys.h"

namespace quennath::presentation {
namespace {

// `ShippedTried` is kept apart from `Shipped` so that a missing or unreadable catalogue is tried
// and logged once, not on every call. `Substitute` takes precedence while it is set.
struct Catalogues {
  std::shared_ptr<TableDressingCatalogue> Shipped;
  bool ShippedTried = false;
  std::shared_ptr<TableDressingCatalogue> Substitute;
};

Catalogues& State() { return ProcessState::Get<Catalogues>(); }

[[noreturn]] void Malformed(const std::string& why) {
  throw ArgumentError("text", "The table dressing catalogue " + why);
}

// A missing field, a value that is not a text and an empty text are all refused alike, so callers
// need not check the result.
std::string TextOf(const json::Value& row, std::string_view name) {
  const json::Value* value = row.Find(name);
  const auto text = value ? value->String() : std::nullopt;
  if (!text || text->empty()) Malformed(fmt::format("needs a text \"{}\" in each row.", name));
  return std::string(*text);
}

float NumberOf(const json::Value& row, std::string_view name) {
  const json::Value* value = row.Find(name);
  const auto number = value ? value->Double() : std::nullopt;
  if (!number) Malformed(fmt::format("needs a number \"{}\".", name));
  return static_cast<float>(*number);
}

constexpr render::PropertyId kZonePlaces{"_ZonePlaces"};
/// Where a mat marks a zone it does not show: far enough off it that no glow reaches it.
constexpr Vec4 kOffTheMat{-10, -10, 0, 0};

/// The places of the sixteen zones on a mat, in units of its depth: centre and half size.
std::vector<Vec4> ZonePlacesOf(const json::Value& root) {
  // Every zone starts off the mat, so a catalogue without "zonePlaces" marks none. A list that is
  // present must give all the zones, since a row's position in it decides which zone it belongs
  // to.
  std::vector<Vec4> places(MatZones::Count, kOffTheMat);
  const json::Value* listed = root.Find("zonePlaces");
  if (!listed) return places;
  if (listed->Children().size() != MatZones::Count)
    Malformed(
        fmt::format("lists {} zone places, not {}.", listed->Children().size(), MatZones::Count));
  for (std::size_t i = 0; i < places.size(); ++i) {
    const auto numbers = listed->Children()[i].Children();
    if (numbers.size() != 4) Malformed("gives a zone place in other than four numbers.");
    std::array<float, 4> read{};
    for (std::size_t n = 0; n < 4; ++n) {
      const auto number = numbers[n].Double();
      if (!number) Malformed("gives a zone place with something other than numbers.");
      read[n] = static_cast<float>(*number);
    }
    places[i] = Vec4{read[0], read[1], read[2], read[3]};
  }
  return places;
}

/// The mat's material, whose picture `MatPicture` puts on when it is first asked for.
std::pair<std::shared_ptr<render::Material>, MatPicture> MaterialOf(const json::Value& row,
                                                                    std::string name,
                                                                    const std::vector<Vec4>& places,
                                                                    bool plainIfMissing) {
  // Everything is read before anything is made, so that a malformed row leaves no trace.
  std::string picture = TextOf(row, "picture");
  // The colours and numbers are required in every mat row, including the opposing default; one
  // that is missing refuses the whole catalogue, not just the row.
  const Color ripple = DuelPresenter::Hex(TextOf(row, "ripple"));
  const Color zones = DuelPresenter::Hex(TextOf(row, "zones"));
  const float rings = NumberOf(row, "rings");
  const float speed = NumberOf(row, "speed");
  const float tapLasts = NumberOf(row, "tapLasts");

  const json::Value* shader = row.Find("shader");
  const auto shaderName = shader ? shader->String() : std::nullopt;
  // Leaving the shader out is allowed and selects the usual playmat shader; giving it as something
  // other than a text is an error, so that a slip in the data is not hidden by the default.
  if (shader && (!shaderName || shaderName->empty()))
    Malformed("names a playmat's shader with something other than a text.");
  auto material = render::Material::Create(
      shaderName ? *shaderName : TableDressingCatalogue::PlaymatShader, std::move(name));
  material->Set(kZonePlaces, std::span<const Vec4>(places));
  material->Set("_RippleColour", ripple);
  material->Set("_ZoneColour", zones);
  material->Set("_RippleRings", rings);
  material->Set("_RippleSpeed", speed);
  material->Set(MatController::TapLastsProperty, tapLasts);
  // The picture travels beside the material as a resource name only. `PlaymatEntry::Material`
  // joins the two later, so a long catalogue costs no texture memory for mats that nobody wears.
  return {std::move(material), MatPicture{std::move(picture), plainIfMissing}};
}

/// `material` wearing `picture`, or what stands in for it when the picture is missing.
std::shared_ptr<render::Material> Dressed(std::shared_ptr<render::Material> material,
                                          const MatPicture& picture) {
  // A picture of its own for each mat, in the table's mip group so that reduced detail halves it,
  // and without blending between levels: a trilinear tap of sRGB costs the mat a layer more.
  auto texture =
      render::Texture::Load(picture.Resource, {.Mips = 3,
                                               .Filter = render::Filter::Bilinear,
                                               .MipGroup = std::string(TableDetail::TextureGroup)});
  if (!texture) {
    // A named mat without its picture goes without a material, and so whoever asks for it gets
    // the default mat; the default itself stays plain rather than leave the table bare.
    log::Error("The playmat picture \"{}\" is missing; the build draws it with tools/art.",
               picture.Resource);
    return picture.PlainIfMissing ? material : nullptr;
  }
  material->SetMainTexture(std::move(texture));
  return material;
}

// Reads exactly `count` numbers, at most three, into an array that always holds three. With a
// count of 2, as for "size", the third stays 0 and the caller ignores it.
std::array<float, 3> NumbersOf(const json::Value& row, std::string_view name, std::size_t count) {
  const json::Value* listed = row.Find(name);
  std::array<float, 3> read{};
  if (!listed || listed->Children().size() != count)
    Malformed(fmt::format("needs {} numbers \"{}\" in each arena.", count, name));
  for (std::size_t i = 0; i < count; ++i) {
    const auto number = listed->Children()[i].Double();
    if (!number) Malformed(fmt::format("gives \"{}\" with something other than numbers.", name));
    read[i] = static_cast<float>(*number);
  }
  return read;
}

/// An arena of the shipped kind: one upright picture beside the right-hand end of its side's mat
/// and its mirror beside the left-hand end, standing on the table and seen from either side.
ArenaSceneryEntry::Build PiecesOf(const json::Value& row) {
  const std::string picture = TextOf(row, "picture");
  const auto [width, height, unused] = NumbersOf(row, "size", 2);
  const auto [x, y, z] = NumbersOf(row, "at", 3);
  auto material = render::Material::Create("Quennath/Unlit", "Arena " + TextOf(row, "key"));
  material->Set("_SrcBlend", 5.f);
  material->Set("_DstBlend", 10.f);
  material->Set("_ZWrite", 0.f);
  material->Set("_Cull", 0.f);
  material->SetQueue(3000);
  auto mesh = render::Mesh::Create("Arena piece", render::MeshData::Quad({width, height}));
  // The picture is loaded when the arena first stands on a table, as a mat's is when it is first
  // worn: a duel shows two arenas at most of all the catalogue lists.
  auto loaded = std::make_shared<bool>(false);
  // The builder may be copied and run many times, so what it captures is shared: all its runs use
  // one mesh, one material and one `loaded` flag. The piece is raised by half its height, so `at`
  // gives the level of its foot: with y at 0 and a height of 4 it is placed at 2.
  return [material, mesh, picture, loaded, at = Vec3{x, y + height / 2, z}](scene::Object& root) {
    // The flag is set before the load is tried, so a missing picture is logged once and not looked
    // for again; the pieces are then still added, without a texture.
    if (!std::exchange(*loaded, true)) {
      if (auto texture = render::Texture::Load(picture))
        material->SetMainTexture(std::move(texture));
      else
        log::Error("The arena picture \"{}\" is missing; the build draws it with tools/art.",
                   picture);
    }
    // The left piece negates both its place and its scale along x, which makes it a true mirror
    // image: with x at 16 the pieces stand at 16 and -16.
    for (const float side : {1.f, -1.f}) {
      scene::Object& piece = root.AddChild(side > 0 ? "right" : "left");
      piece.SetLocalPosition({at.x * side, at.y, at.z});
      piece.SetLocalScale({side, 1, 1});
      piece.Add<scene::MeshRenderer>(mesh, material);
    }
  };
}

}  // namespace

void TableDressingCatalogue::Restore::Dispose() {
  // The undo step is taken out before it runs, so a second `Dispose` finds nothing to do.
  if (auto undo = std::exchange(undo_, {})) undo();
}

// Gives the substitute if there is one, otherwise the shipped catalogue, which is read on the
// first call that needs it. The result is null when that reading failed, so callers must check it.
std::shared_ptr<TableDressingCatalogue> TableDressingCatalogue::Current() {
  Catalogues& state = State();
  if (state.Substitute) return state.Substitute;
  if (!state.Shipped && !state.ShippedTried) {
    // Set before the attempt, so that each way of failing below counts as having tried.
    state.ShippedTried = true;
    const auto resource = host::Resources::Find(ResourceName, ".json");
    if (!resource) {
      log::Error("The table dressing catalogue \"{}\" is missing from the resources.",
                 ResourceName);
      return nullptr;
    }
    try {
      state.Shipped = Read(resource->Read());
    } catch (const Error& error) {
      log::Error("The table dressing catalogue \"{}\" cannot be read. {}", resource->Path,
                 error.what());
    }
  }
  return state.Shipped;
}

TableDressingCatalogue::Restore TableDressingCatalogue::Substitute(
    std::shared_ptr<TableDressingCatalogue> catalogue) {
  // The earlier substitute is kept in the undo step, so nested substitutions unwind when they are
  // restored in reverse order: after A and then B, undoing B brings back A. Passing null uncovers
  // the shipped catalogue for the time being.
  auto before = std::exchange(State().Substitute, std::move(catalogue));
  return Restore([before = std::move(before)]() mutable {
    // `Find` is used here rather than `Get`, so that a restore which outlives the process state
    // does not create it afresh.
    if (auto* state = ProcessState::Find<Catalogues>()) state->Substitute = std::move(before);
  });
}

// The catalogue is handed out only once the whole text has been read; any malformed part throws
// first, so no caller sees half of one.
std::shared_ptr<TableDressingCatalogue> TableDressingCatalogue::Read(std::string_view text) {
  const json::Document document = json::Document::Parse(text);
  const json::Value& root = document.Root();
  if (!root.IsObject()) Malformed("is not an object.");
  const std::vector<Vec4> places = ZonePlacesOf(root);
  auto catalogue = std::make_shared<TableDressingCatalogue>();
  catalogue->zonePlaces_ = places;
  catalogue->farZonePlaces_ = places;
  // The far mat starts with the same places as the near one, then loses those of the kinds that
  // `Shared` reports, so that they are marked on the near mat alone. Kinds without an index on the
  // mat are skipped.
  for (const ZoneKind kind : DuelPresenter::GroupedKinds)
    if (const int index = MatZones::IndexOf(kind, 0); DuelPresenter::Shared(kind) && index >= 0)
      catalogue->farZonePlaces_[static_cast<std::size_t>(index)] = kOffTheMat;
  if (const json::Value* playmats = root.Find("playmats")) {
    for (const json::Value& row : playmats->Children()) {
      std::string key = TextOf(row, "key");
      std::string name = TextOf(row, "name");
      // The first row becomes the default mat, which has nothing further to fall back on, so it
      // alone among the rows keeps its material when its picture is missing.
      const bool first = catalogue->playmats_.empty();
      auto [material, picture] = MaterialOf(row, "Playmat " + key, places, first);
      // `key` is moved away here, so the material's name had to be made from it beforehand.
      catalogue->PutPlaymat(std::move(key), std::move(name), std::move(material),
                            std::move(picture));
    }
  }
  if (const json::Value* arenas = root.Find("arenas")) {
    for (const json::Value& row : arenas->Children())
      catalogue->PutArena(TextOf(row, "key"), TextOf(row, "name"), PiecesOf(row));
  }
  if (const json::Value* opposing = root.Find("opposingDefault")) {
    auto [material, picture] = MaterialOf(*opposing, "Opposing playmat", places, true);
    // This entry stays outside `playmats_`, so no key finds it; it is reached through
    // `OpposingDefault` alone. It too stays plain when its picture is missing.
    catalogue->opposingDefault_ =
        std::make_shared<PlaymatEntry>("", "", std::move(material), std::move(picture));
  }
  return catalogue;
}

std::shared_ptr<PlaymatEntry> TableDressingCatalogue::DefaultPlaymat() const {
  // The order of the rows matters: whichever playmat was put in first is the default.
  return playmats_.empty() ? nullptr : playmats_.front();
}

std::shared_ptr<PlaymatEntry> TableDressingCatalogue::FindPlaymat(
    std::optional<std::string_view> key) const {
  // No key and an unknown key both give null here; falling back to the default is left to
  // `Playmat`, because `PutPlaymat` needs to know whether a row really exists.
  if (!key) return nullptr;
  for (const auto& row : playmats_)
    if (row && row->Key() == *key) return row;
  return nullptr;
}

std::shared_ptr<ArenaSceneryEntry> TableDressingCatalogue::FindArena(
    std::optional<std::string_view> key) const {
  if (!key) return nullptr;
  for (const auto& row : arenas_)
    if (row && row->Key() == *key) return row;
  return nullptr;
}

std::shared_ptr<PlaymatEntry> TableDressingCatalogue::Playmat(
    std::optional<std::string_view> key) const {
  auto found = FindPlaymat(key);
  // Asking for the material loads the picture on first use. A named mat whose picture is missing
  // has a null material from then on, and so gives way to the default as an unknown key does. The
  // result is null only when there are no playmats at all.
  return found && found->Material() ? found : DefaultPlaymat();
}

std::shared_ptr<render::Material> TableDressingCatalogue::PlaymatMaterial(
    std::optional<std::string_view> key, bool far) const {
  const auto row = Playmat(key);
  if (!row) return nullptr;
  // The rows are compared, not the keys, so a far seat that ends up on the default through an
  // unknown key or a missing picture wears the opposing mat as well.
  if (far && row == DefaultPlaymat() && OpposingDefault()) return OpposingDefault();
  return row->Material();
}

std::shared_ptr<ArenaSceneryEntry> TableDressingCatalogue::Arena(
    std::optional<std::string_view> key) const {
  auto found = FindArena(key);
  // Unlike a playmat, an arena has no default: without a builder the answer is null and `Stand`
  // puts nothing up.
  return found && found->Template() ? found : nullptr;
}

PlaymatEntry& TableDressingCatalogue::PutPlaymat(std::string key, std::string name,
                                                 std::shared_ptr<render::Material> material,
                                                 std::optional<MatPicture> picture) {
  // An existing row is overwritten in place, so it keeps its position, and with it the role of
  // default if it was first. Whoever already holds the entry sees the new material too. When the
  // catalogue lists a key twice, the later name, material and picture win.
  if (auto row = FindPlaymat(key)) {
    *row = PlaymatEntry(row->Key(), std::move(name), std::move(material), std::move(picture));
    return *row;
  }
  return *playmats_.emplace_back(std::make_shared<PlaymatEntry>(
      std::move(key), std::move(name), std::move(material), std::move(picture)));
}

const std::shared_ptr<render::Material>& TableDressingCatalogue::OpposingDefault() const {
  // The function returns a reference, so the null answer needs an object that outlives the call.
  static const std::shared_ptr<render::Material> none;
  return opposingDefault_ ? opposingDefault_->Material() : none;
}

const std::shared_ptr<render::Material>& PlaymatEntry::Material() const {
  // The pending picture is cleared as it is taken, so the load is tried once and its outcome kept,
  // even when that is null. This happens inside a const method: the first call does the loading,
  // later ones just return the result.
  if (const std::optional<MatPicture> picture = std::exchange(picture_, std::nullopt))
    material_ = Dressed(std::move(material_), *picture);
  return material_;
}

ArenaSceneryEntry& TableDressingCatalogue::PutArena(std::string key, std::string name,
                                                    ArenaSceneryEntry::Build scenery) {
  // As with playmats, a known key is updated in place, so its position and the pointers held to it
  // stay valid. Scenery that already stands is not rebuilt.
  if (auto row = FindArena(key)) {
    row->SetName(std::move(name));
    row->SetTemplate(std::move(scenery));
    return *row;
  }
  return *arenas_.emplace_back(
      std::make_shared<ArenaSceneryEntry>(std::move(key), std::move(name), std::move(scenery)));
}

SoundCue TableDressingCatalogue::TapSound(std::optional<std::string_view> key) {
  // Every named playmat of the dress has a tap of its own; the default one taps plainly.
  using Dress = wire::DressKeys;
  static constexpr std::array<std::pair<std::string_view, SoundCue>, 6> kOwnTaps{{
      {Dress::Playmats[1], SoundCue::MatTapTempleOfThePhoenix},
      {Dress::Playmats[2], SoundCue::MatTapTheColosseum},
      {Dress::Playmats[3], SoundCue::MatTapSkyPalace},
      {Dress::Playmats[4], SoundCue::MatTapTheDarkWoods},
      {Dress::Playmats[5], SoundCue::MatTapSuperfactory},
      {Dress::Playmats[6], SoundCue::MatTapGraveyard},
  }};
  // The first key is left out of the table, so the table must be one shorter than the list. A
  // playmat key added without a tap of its own stops the build here.
  static_assert(kOwnTaps.size() == Dress::Playmats.size() - 1);
  if (key)
    for (const auto& [named, cue] : kOwnTaps)
      if (named == *key) return cue;
  return SoundCue::MatTap;
}

TableDressing* TableDressing::Of(const scene::Component* component) {
  if (!component) return nullptr;
  const scene::Scene& scene = component->Owner().Scene();
  // Null is the answer for a null component, for a scene that is not loaded and for one without a
  // dressing. If there are several, the first one found in the order of the scene's roots is used.
  if (!scene.IsLoaded()) return nullptr;
  for (const auto& root : scene.Roots()) {
    std::vector<TableDressing*> found = root->FindAllBelow<TableDressing>();
    if (!found.empty()) return found.front();
  }
  return nullptr;
}

std::shared_ptr<TableDressingCatalogue> TableDressing::CatalogueInUse() const {
  // A catalogue set on the component itself goes before the shared one, even before a substitute.
  return Catalogue ? Catalogue : TableDressingCatalogue::Current();
}

void TableDressing::Dress(std::optional<std::string_view> nearPlaymat,
                          std::optional<std::string_view> farPlaymat,
                          std::optional<std::string_view> nearArena,
                          std::optional<std::string_view> farArena) {
  const auto catalogue = CatalogueInUse();
  const bool nearDefault = Wear(NearMat.Get(), catalogue.get(), nearPlaymat, false);
  const bool farDefault = Wear(FarMat.Get(), catalogue.get(), farPlaymat, true);
  // The divider is hidden only when both sides count as default; a single named mat brings it
  // back. `Wear` reports default when there is no catalogue, so the divider is hidden then as
  // well.
  if (Divider) Divider->SetEnabled(!(nearDefault && farDefault));
  // The old scenery goes before the new is stood up, even if the keys are unchanged, so dressing
  // again does not pile up pieces.
  Release(near_);
  Release(far_);
  near_ = Stand(catalogue.get(), nearArena, NearSceneryName, Rotation());
  // The far side uses the same builder turned half about the upright axis: a piece at x 16 and z
  // -3 ends up at x -16 and z 3.
  far_ = Stand(catalogue.get(), farArena, FarSceneryName, Rotation::About(kUp, 180));
}

void TableDressing::Dress(const TableDress& dress) {
  Dress(dress.NearPlaymat, dress.FarPlaymat, dress.NearArena, dress.FarArena);
  // The sleeves' pictures fall back to the plain back by themselves, so any key may pass.
  if (Board) Board->SetSleeves(dress.NearSleeve, dress.FarSleeve);
}

bool TableDressing::Wear(MatController* controller, const TableDressingCatalogue* catalogue,
                         std::optional<std::string_view> key, bool far) {
  if (!catalogue) return true;
  const auto entry = catalogue->Playmat(key);
  // This compares the entries after the fallback, so an unknown key counts as default. With an
  // empty catalogue both are null, which counts as default too, and the mat is given a null
  // material.
  const bool isDefault = entry == catalogue->DefaultPlaymat();
  if (!controller) return isDefault;
  // The tap follows the key of the mat actually found, not the one asked for, so a mat that fell
  // back to the default does not sound like the missing one.
  controller->Wear(catalogue->PlaymatMaterial(key, far), isDefault,
                   TableDressingCatalogue::TapSound(
                       entry ? std::optional<std::string_view>(entry->Key()) : std::nullopt));
  // The places of the far side are set after `Wear`, on the material that the controller reports
  // as worn, because the materials were made with the near side's places.
  if (far && controller->Worn() && !catalogue->FarZonePlaces().empty())
    controller->Worn()->Set(kZonePlaces, std::span<const Vec4>(catalogue->FarZonePlaces()));
  return isDefault;
}

scene::Object* TableDressing::Stand(const TableDressingCatalogue* catalogue,
                                    std::optional<std::string_view> key, std::string_view name,
                                    const Rotation& rotation) {
  if (!catalogue) return nullptr;
  const auto entry = catalogue->Arena(key);
  if (!entry) return nullptr;
  scene::Object& root = Owner().AddChild(std::string(name));
  // The pose is given in world space, so the scenery is centred on the world's origin wherever the
  // owner of this component lies.
  root.SetWorldPose({Vec3{0}, rotation});
  root.SetLocalScale(Vec3{1});
  scene::Object& scenery = root.AddChild(entry->Key());
  entry->Template()(scenery);
  // This has to follow the builder, as it reaches only the objects that exist by then.
  KeepOffThePointer(root);
  return &root;
}

void TableDressing::Release(scene::Handle<scene::Object>& scenery) {
  // The handle is tested first, so scenery that was never stood up or is already gone is passed
  // over, and clearing it makes a repeated call harmless.
  if (scenery) scenery->Destroy();
  scenery = nullptr;
}

void TableDressing::KeepOffThePointer(scene::Object& scenery) {
  // The layer is set on the root and on each object below it, so that the pictures beside the mats
  // do not take the pointer from the board.
  scenery.Visit([](scene::Object& object) { object.SetLayer(IgnoreRaycastLayer); });
}

void TableDressing::OnDestroy() {
  // Both sceneries are given up explicitly, through the same path that `Dress` uses when it
  // replaces them.
  Release(near_);
  Release(far_);
}

}  // namespace quennath::presentation
