#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/rotation.h"
#include "platform/render/material.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/scene/object.h"
#include "presentation/services/sound_cue.h"
#include "presentation/table/mat_controller.h"

namespace quennath::presentation {

class DuelPresenter;

/// A mat's picture that is put on its material when the material is first asked for: the menus
/// list the mats by key and name without ever drawing one, and each picture is a texture of
/// several megabytes whose mips keep the main thread waiting for the rasteriser.
struct MatPicture {
  std::string Resource;
  /// For the default and opposing mats, which nothing stands in for: without its picture the mat
  /// still wears its shader's own colours, ripples, rim and zones.
  bool PlainIfMissing = false;
};

/// One playmat of the catalogue, by the key a deck's dress names.
class PlaymatEntry {
 public:
  PlaymatEntry(std::string key, std::string name, std::shared_ptr<render::Material> material,
               std::optional<MatPicture> picture = std::nullopt)
      : key_(std::move(key)),
        name_(std::move(name)),
        material_(std::move(material)),
        picture_(std::move(picture)) {}

  const std::string& Key() const { return key_; }
  const std::string& Name() const { return name_; }
  /// Null for a named mat whose picture is missing, which is logged when it is first asked for.
  const std::shared_ptr<render::Material>& Material() const;

 private:
  std::string key_;
  std::string name_;
  mutable std::shared_ptr<render::Material> material_;
  mutable std::optional<MatPicture> picture_;
};

/// One arena's scenery: what it puts on its side of the table, built under the root it is given.
class ArenaSceneryEntry {
 public:
  using Build = std::function<void(scene::Object& root)>;

  ArenaSceneryEntry(std::string key, std::string name, Build scenery)
      : key_(std::move(key)), name_(std::move(name)), template_(std::move(scenery)) {}

  const std::string& Key() const { return key_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const Build& Template() const { return template_; }
  void SetTemplate(Build scenery) { template_ = std::move(scenery); }

 private:
  std::string key_;
  std::string name_;
  Build template_;
};

/// Every playmat and arena scenery that a table can be dressed in, by key. The shipped one is read
/// from the resource "TableDressingCatalogue" once; a test or a demo can set another in its place.
/// Main thread.
class TableDressingCatalogue {
 public:
  static constexpr std::string_view ResourceName = "TableDressingCatalogue";
  static constexpr std::string_view DefaultPlaymatKey = "default";
  static constexpr std::string_view PlaymatShader = "Quennath/Table/Playmat";

  /// Puts back the catalogue that was current before a substitution, once.
  class Restore {
   public:
    explicit Restore(std::function<void()> undo) : undo_(std::move(undo)) {}
    Restore(Restore&& other) noexcept : undo_(std::exchange(other.undo_, {})) {}
    Restore& operator=(Restore&&) = delete;
    ~Restore() { Dispose(); }
    void Dispose();

   private:
    std::function<void()> undo_;
  };

  /// The substitute while one is set, else the shipped catalogue; null when the resource is
  /// missing or unreadable, which is logged.
  static std::shared_ptr<TableDressingCatalogue> Current();
  /// Makes `catalogue` current until the answer is disposed; substitutions nest.
  [[nodiscard]] static Restore Substitute(std::shared_ptr<TableDressingCatalogue> catalogue);
  /// From the text of a catalogue resource. Throws `JsonError` or `ArgumentError` for one that is
  /// malformed; a picture that is missing leaves its playmat plain and is logged.
  static std::shared_ptr<TableDressingCatalogue> Read(std::string_view text);

  const std::vector<std::shared_ptr<PlaymatEntry>>& Playmats() const { return playmats_; }
  const std::vector<std::shared_ptr<ArenaSceneryEntry>>& Arenas() const { return arenas_; }
  /// Worn on the far side in place of the default playmat's own material; may be null.
  const std::shared_ptr<render::Material>& OpposingDefault() const;
  void SetOpposingDefault(std::shared_ptr<render::Material> material) {
    opposingDefault_ = std::make_shared<PlaymatEntry>("", "", std::move(material));
  }
  /// Where each mat's picture marks its sixteen zones (`MatZones::IndexOf`), centre and half
  /// size in units of the mat's depth from its near left corner; a place off the mat for a zone it
  /// does not mark.
  const std::vector<Vec4>& ZonePlaces() const { return zonePlaces_; }
  /// The places told to the far mat: the same, less those of the zones both seats share. The one
  /// card of a shared zone stands over the near mat's place, and the far mat, which hears of it
  /// too, would otherwise light its own place with no card on it.
  const std::vector<Vec4>& FarZonePlaces() const { return farZonePlaces_; }
  /// The first row; null without rows.
  std::shared_ptr<PlaymatEntry> DefaultPlaymat() const;

  /// The first row whose key is exactly `key`; null for none.
  std::shared_ptr<PlaymatEntry> FindPlaymat(std::optional<std::string_view> key) const;
  std::shared_ptr<ArenaSceneryEntry> FindArena(std::optional<std::string_view> key) const;
  /// The row of that key when it has a material, else the default playmat.
  std::shared_ptr<PlaymatEntry> Playmat(std::optional<std::string_view> key) const;
  /// The material of `Playmat(key)`; on the far side the opposing default stands in for the
  /// default playmat's own. Null without playmats.
  std::shared_ptr<render::Material> PlaymatMaterial(std::optional<std::string_view> key,
                                                    bool far) const;
  /// The row of that key when it has a template; arenas have no default.
  std::shared_ptr<ArenaSceneryEntry> Arena(std::optional<std::string_view> key) const;

  /// Changes the row of that key in place, or appends one.
  PlaymatEntry& PutPlaymat(std::string key, std::string name,
                           std::shared_ptr<render::Material> material,
                           std::optional<MatPicture> picture = std::nullopt);
  ArenaSceneryEntry& PutArena(std::string key, std::string name, ArenaSceneryEntry::Build scenery);

  /// The cue of a tap on the playmat of that key; `MatTap` for any key without its own.
  static SoundCue TapSound(std::optional<std::string_view> key);

 private:
  std::vector<std::shared_ptr<PlaymatEntry>> playmats_;
  std::vector<std::shared_ptr<ArenaSceneryEntry>> arenas_;
  /// Its key and name are empty.
  std::shared_ptr<PlaymatEntry> opposingDefault_;
  std::vector<Vec4> zonePlaces_;
  std::vector<Vec4> farZonePlaces_;
};

/// How each side of the table is dressed: keys from the decks' dress, any of them absent.
struct TableDress {
  std::optional<std::string> NearSleeve;
  std::optional<std::string> FarSleeve;
  std::optional<std::string> NearPlaymat;
  std::optional<std::string> FarPlaymat;
  std::optional<std::string> NearArena;
  std::optional<std::string> FarArena;
};

/// Dresses the duel table: the playmats of both sides, the divider between them, each mat's tap
/// sound, the arena scenery of each side and the sleeves of each side's cards. A component of the
/// duel scene; main thread. It owns the sceneries it stands; the mats' copies belong to the mats.
class TableDressing final : public scene::Component {
 public:
  static constexpr int IgnoreRaycastLayer = 2;
  static constexpr std::string_view NearSceneryName = "Near arena scenery";
  static constexpr std::string_view FarSceneryName = "Far arena scenery";

  scene::Handle<MatController> NearMat;
  scene::Handle<MatController> FarMat;
  /// The catalogue to dress from; the current one when null.
  std::shared_ptr<TableDressingCatalogue> Catalogue;
  /// Between the two mats; hidden while both wear the default.
  scene::Handle<scene::MeshRenderer> Divider;
  /// The board whose card backs take the sleeves.
  scene::Handle<DuelPresenter> Board;

  /// The scene's dressing, inactive objects searched too; null for none.
  static TableDressing* Of(const scene::Component* component);

  std::shared_ptr<TableDressingCatalogue> CatalogueInUse() const;
  void Dress(std::optional<std::string_view> nearPlaymat,
             std::optional<std::string_view> farPlaymat, std::optional<std::string_view> nearArena,
             std::optional<std::string_view> farArena);
  /// The playmats and arenas as `Dress` does, and the sleeves through the board.
  void Dress(const TableDress& dress);
  /// Puts one playmat on and says whether it is the default one.
  static bool Wear(MatController* controller, const TableDressingCatalogue* catalogue,
                   std::optional<std::string_view> key, bool far);
  /// Places one scenery under the dressing's object at the world origin; null when the key names
  /// no arena with a template.
  scene::Object* Stand(const TableDressingCatalogue* catalogue, std::optional<std::string_view> key,
                       std::string_view name, const Rotation& rotation);

  scene::Object* NearScenery() const { return near_.Get(); }
  scene::Object* FarScenery() const { return far_.Get(); }

  static void Release(scene::Handle<scene::Object>& scenery);
  /// Pointer rays pass through every object under `scenery`.
  static void KeepOffThePointer(scene::Object& scenery);

 private:
  void OnDestroy() override;

  scene::Handle<scene::Object> near_;
  scene::Handle<scene::Object> far_;
};

}  // namespace quennath::presentation
