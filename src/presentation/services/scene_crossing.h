#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/signal.h"
#include "platform/scene/scene.h"
#include "platform/ui/element.h"
#include "platform/ui/panel.h"
#include "presentation/services/crossing_plate_face.h"
#include "wire/seat_badge.h"

namespace quennath::ui {
class LayoutDocument;
}

namespace quennath::presentation {

/// A scene as the crossing keeps it: its identity, 0 for none.
using SceneHandle = std::uint64_t;

/// One seat as the versus plate shows it. Immutable.
struct CrossingSide {
  std::string Name;
  std::optional<wire::SeatBadge> Badge;
};

/// What the menus and the duel scene hold of the crossing.
class ISceneCrossing {
 public:
  virtual ~ISceneCrossing() = default;
  /// Starts loading a scene ahead, held back from activating.
  virtual void Preload(std::string_view scene) = 0;
  /// Gives up a preload, and one that is due.
  virtual void Abandon() = 0;
  /// Crosses into a scene with the plate showing two sides; either may be missing.
  virtual void Enter(std::string_view scene, std::optional<CrossingSide> left,
                     std::optional<CrossingSide> right) = 0;
  /// Crosses into a scene under a bare plate.
  virtual void Return(std::string_view scene) = 0;
};

/// Something over the duel screen that takes the escape key; the duel's host asks it first.
class IDuelCover {
 public:
  virtual ~IDuelCover() = default;
  virtual bool Covering() const = 0;
  virtual void Back() = 0;
};

/// The crossing's view of scene loading.
class ICrossingScenes {
 public:
  virtual ~ICrossingScenes() = default;
  /// Raised with each scene that has just loaded.
  virtual Signal<SceneHandle>& Loaded() = 0;
  virtual SceneHandle Active() = 0;
  /// An additive load whose activation is held back; 0 when refused.
  virtual SceneHandle LoadWithheld(std::string_view scene) = 0;
  /// Lets a held load activate; nothing for a handle it does not hold.
  virtual void Activate(SceneHandle handle) = 0;
  /// A load that replaces every loaded scene; 0 when refused.
  virtual SceneHandle LoadSingle(std::string_view scene) = 0;
  virtual void MakeActive(SceneHandle handle) = 0;
  /// Switches off every root of that scene, when it is loaded.
  virtual void SwitchOff(SceneHandle handle) = 0;
  /// Unloads that scene, or calls off its load, and then calls `unloaded`; at once for a scene
  /// that is not there.
  virtual void Unload(SceneHandle handle, std::function<void()> unloaded) = 0;
  virtual void ReleaseUnusedAssets() = 0;
  /// Null for a scene that is not there.
  virtual scene::Scene* Find(SceneHandle handle) = 0;
};

/// The engine's scenes, as the crossing sees them. Main thread.
class CorvelScenes final : public ICrossingScenes {
 public:
  CorvelScenes();
  ~CorvelScenes() override;
  CorvelScenes(const CorvelScenes&) = delete;
  CorvelScenes& operator=(const CorvelScenes&) = delete;

  Signal<SceneHandle>& Loaded() override { return loaded_; }
  SceneHandle Active() override;
  SceneHandle LoadWithheld(std::string_view scene) override;
  void Activate(SceneHandle handle) override;
  SceneHandle LoadSingle(std::string_view scene) override;
  void MakeActive(SceneHandle handle) override;
  void SwitchOff(SceneHandle handle) override;
  void Unload(SceneHandle handle, std::function<void()> unloaded) override;
  void ReleaseUnusedAssets() override;
  scene::Scene* Find(SceneHandle handle) override;

 private:
  Signal<SceneHandle> loaded_;
  std::vector<scene::Handle<scene::Scene>> withheld_;
  sigc::connection heard_;
};

/// What the crossing draws, as the built-in resource "SceneCrossing" names it: the layout document
/// of its plate, and the settings of the panel the plate is drawn on.
///
/// The resource is a JSON object: "plate", the document's path under the interface folder, and
/// "panel", an object with "scaleMode" ("fitReference" or "constantPixels"), "referenceSize" (width
/// and height in units, both above 0) and "scale" (pixels to a unit, above 0), each optional.
struct SceneCrossingAssets {
  static constexpr char ResourceName[] = "SceneCrossing";

  std::shared_ptr<const ui::LayoutDocument> Plate;
  ui::PanelSettings Panel;

  /// None when the resource is missing or is not such an object, or when its plate document does
  /// not load or its panel settings cannot be read.
  static std::optional<SceneCrossingAssets> Load();
  static std::optional<SceneCrossingAssets> Read(std::string_view text);
};

/// Every move between the menu scene and the duel scene: a plate is raised over the whole screen,
/// the next scene loads behind it, the old one is switched off and unloaded, and the plate is
/// lowered again. It can also load a scene ahead, held back from activating, so that entering it
/// later is quick. The new scene never activates before the plate covers the screen, and a return
/// never starts loading while a discarded load is still being undone.
///
/// It knows no scene names; its callers give them. Main thread. The process's crossing is made on
/// first need over the plate that the composition root installs, and lives on a lasting object.
class SceneCrossing final : public ISceneCrossing {
 public:
  /// How long the plate holds after an arrival that no signal follows.
  static constexpr double CeilingSeconds = 2;
  /// How long a scene may take to arrive once it was let activate.
  static constexpr double PatienceSeconds = 30;
  static constexpr int PanelSortingOrder = 1000;
  static constexpr char HostName[] = "scene crossing";

  /// Makes the plate from its document, over the crossing's own interface root; null when it
  /// cannot.
  using PlateMaker = std::function<std::unique_ptr<ICrossingPlate>(
      ui::Element& root, std::shared_ptr<const ui::LayoutDocument> plate)>;

  /// Both are required (`ArgumentError` on "scenes" or "plate"). Becomes the current crossing.
  SceneCrossing(std::shared_ptr<ICrossingScenes> scenes, std::unique_ptr<ICrossingPlate> plate);
  ~SceneCrossing() override;
  SceneCrossing(const SceneCrossing&) = delete;
  SceneCrossing& operator=(const SceneCrossing&) = delete;

  // The process's crossing.
  /// What every caller uses that brings no crossing of its own: it goes to `Played`.
  static ISceneCrossing& Client();
  static ISceneCrossing& Route() { return Client(); }
  /// The cover the crossing lays over the duel while its plate is up.
  static IDuelCover& CrossingCover();
  static SceneCrossing* Current();
  /// The current crossing, made on demand; null when its assets are missing or no plate is
  /// installed.
  static SceneCrossing* Played();
  /// Where the crossing's plate comes from. The composition root installs it.
  static void Install(PlateMaker maker);
  /// The arrived scene is ready to be seen: lowers the plate, and counts in `Readied`.
  static void Ready();
  /// Lowers the plate without counting.
  static void Tossed();
  /// The crossing's cover while the plate is up, else `beneath`.
  static IDuelCover* Over(IDuelCover* beneath);
  static bool Blocking();
  static bool Loading();
  /// An entry has arrived in this scene.
  static Signal<scene::Scene&>& Arrived();
  /// An entry failed; the plate lifts off the scene that is still there.
  static Signal<>& Failed();

  void Preload(std::string_view scene) override;
  void Abandon() override;
  void Enter(std::string_view scene, std::optional<CrossingSide> left,
             std::optional<CrossingSide> right) override;
  void Return(std::string_view scene) override;
  /// Once a frame, with the frame's unscaled step; a negative step counts as none.
  void Tick(double seconds);
  /// Stops hearing loads, and stops being current.
  void Dispose();

  bool Busy() const;
  bool Idle() const { return !Busy() && !raised_; }
  bool Up() const { return raised_; }
  bool Covering() const { return plate_->Covering(); }
  bool Lowering() const { return lowering_ && raised_; }
  bool Preloading() const { return preload_.has_value(); }
  bool InFlight() const { return passage_ && !passage_->Arrived; }
  int Readied = 0;

  /// The handles of loads being undone or called off.
  const std::vector<SceneHandle>& Undoing() const { return undoing_; }

 private:
  struct Withheld {
    std::string Scene;
    SceneHandle Handle = 0;
  };
  struct Passage {
    std::string Scene;
    bool Entry = false;
    SceneHandle Leaving = 0;
    SceneHandle Loading = 0;
    bool Begun = false;
    bool Let = false;
    bool Arrived = false;
    double Waited = 0;
    double Since = 0;
  };

  static void Named(std::string_view scene);
  void Begin(const std::string& scene);
  void Undo(SceneHandle handle);
  void Cancel(SceneHandle handle);
  void Unloaded(SceneHandle handle);
  void Raise(const std::optional<CrossingSide>& left, const std::optional<CrossingSide>& right);
  void Step();
  void ForgetDropped();
  void Heard(SceneHandle handle);
  void Arrive();
  void Signalled(bool ready);
  void Fail(const std::string& why);
  void Lower();
  void Settle();

  std::shared_ptr<ICrossingScenes> scenes_;
  std::unique_ptr<ICrossingPlate> plate_;
  std::vector<SceneHandle> undoing_;
  std::optional<Withheld> preload_;
  std::optional<std::string> preloadDue_;
  std::optional<Passage> passage_;
  bool raised_ = false;
  bool lowering_ = false;
  bool disposed_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  sigc::connection heard_;
};

}  // namespace quennath::presentation
