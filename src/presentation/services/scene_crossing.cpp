/*
 * Carries the game from one scene to another behind a plate. An entry loads its scene withheld,
 * lets it activate once the plate covers, and on arrival switches off and unloads the scene it
 * left; a return is a single load made under the plate. `Tick` drives this through `Step`, loaded
 * notices come in through `Heard`, and `Ready`, `Tossed` or a time limit lowers the plate. Loads
 * being thrown away wait in `undoing_`, and no new load starts until that is empty.
 */
#include "presentation/services/scene_crossing.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <span>
#include <utility>

#include <fmt/format.h>

#include "core/allocator.h"
#include "core/errors.h"
#include "core/json.h"
#include "core/log.h"
#include "core/process_state.h"
#include "platform/host/resources.h"
#include "platform/scene/component.h"
#include "platform/scene/frame.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel_host.h"
#include "presentation/services/duel_preferences.h"
#include "presentation/services/safe_area.h"
#include "presentation/services/touch_layout.h"

namespace quennath::presentation {
namespace {

/// Forwards to the process's crossing, made on demand.
class PlayedCrossing final : public ISceneCrossing {
 public:
  void Preload(std::string_view scene) override {
    // A preload is only a head start, so when no crossing can be made it is dropped quietly, where
    // `Enter` and `Return` throw.
    if (SceneCrossing* crossing = SceneCrossing::Played()) crossing->Preload(scene);
  }
  void Abandon() override {
    // Asks for the current crossing and not the played one, so that abandoning never builds a
    // crossing just to find nothing in it.
    if (SceneCrossing* crossing = SceneCrossing::Current()) crossing->Abandon();
  }
  void Enter(std::string_view scene, std::optional<CrossingSide> left,
             std::optional<CrossingSide> right) override {
    Required().Enter(scene, std::move(left), std::move(right));
  }
  void Return(std::string_view scene) override { Required().Return(scene); }

 private:
  static SceneCrossing& Required() {
    if (SceneCrossing* crossing = SceneCrossing::Played()) return *crossing;
    throw InvalidOperationError(
        "the scene crossing runs in play mode and in a player; outside them no scene can be "
        "loaded, and a check hands its own crossing");
  }
};

/// The plate up swallows the escape key.
class Cover final : public IDuelCover {
 public:
  bool Covering() const override { return SceneCrossing::Blocking(); }
  void Back() override {}
};

// What must be there before any crossing is, and outlast it: the plate maker and the signals that
// others connect to. `Current` does not own; a crossing sets it when made and clears it in
// `Dispose`.
struct CrossingState {
  SceneCrossing* Current = nullptr;
  SceneCrossing::PlateMaker Maker;
  Signal<scene::Scene&> Arrived;
  Signal<> Failed;
  PlayedCrossing Client;
  Cover CrossingCover;
};

CrossingState& State() { return ProcessState::Get<CrossingState>(); }

/// Owns the process's crossing on an object that outlives every scene, and ticks it each frame.
class SceneCrossingHost final : public scene::Component {
 public:
  // Gives null, with the reason logged, when the assets, the maker or the plate are lacking. A
  // failure is not remembered, so the next call to `Played` tries again from the start.
  static SceneCrossing* Make() {
    std::optional<SceneCrossingAssets> assets = SceneCrossingAssets::Load();
    if (!assets) {
      log::Error(
          "the scene crossing has nothing to draw: Resources/SceneCrossing is missing, or names no "
          "plate document or no panel settings");
      return nullptr;
    }
    CrossingState& state = State();
    if (!state.Maker) {
      log::Error("the scene crossing has a plate document but nothing installed to raise it");
      return nullptr;
    }
    scene::Object& object = scene::Scenes::Lasting().Add(SceneCrossing::HostName);
    // The object stays inactive until the panel, the plate and the crossing are all in place.
    object.SetActive(false);
    ui::PanelSettings settings = assets->Panel;
    settings.Name = "scene crossing panel";
    settings.SortOrder = SceneCrossing::PanelSortingOrder;
    auto& panel = object.Add<ui::PanelHost>(std::move(settings));
    std::unique_ptr<ICrossingPlate> plate;
    try {
      plate = state.Maker(panel.Root(), assets->Plate);
    } catch (...) {
      log::Failure("Making the scene crossing's plate", std::current_exception());
    }
    // A maker that threw and one that gave null end alike: the object is destroyed, so that a
    // failed try leaves no panel behind.
    if (!plate) {
      log::Error("the scene crossing's plate could not be made from {}; no scene can be crossed to",
                 SceneCrossingAssets::ResourceName);
      object.Destroy();
      return nullptr;
    }
    auto& host = object.Add<SceneCrossingHost>();
    host.assets_ = std::move(*assets);
    // The crossing's constructor also makes it the current one, which is how later calls find it
    // without coming here.
    host.crossing_ =
        std::make_unique<SceneCrossing>(std::make_shared<CorvelScenes>(), std::move(plate));
    object.SetActive(true);
    TouchLayout::Prepare(&panel.Panel(), /*menus=*/true);
    SafeArea::Follow(panel.Root());
    return host.crossing_.get();
  }

 private:
  void OnUpdate() override {
    // Takes the unscaled step, so that a slowed or stopped game clock does not hold up the plate
    // or its time limits.
    if (crossing_) crossing_->Tick(scene::Time::UnscaledStep().count());
  }
  void OnDestroy() override { crossing_.reset(); }

  SceneCrossingAssets assets_;
  std::unique_ptr<SceneCrossing> crossing_;
};

std::optional<ui::ScaleMode> ScaleModeNamed(std::string_view name) {
  if (name == "fitReference") return ui::ScaleMode::FitReference;
  if (name == "constantPixels") return ui::ScaleMode::ConstantPixels;
  return std::nullopt;
}

/// A number above 0 that a float holds.
std::optional<float> Positive(const json::Value& value) {
  const std::optional<double> number = value.Double();
  // The negated test refuses NaN as well as zero and below. The upper bound has to come before the
  // cast, because converting a double beyond a float's range is undefined.
  if (!number || !(*number > 0) || *number > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(*number);
}

// A key that is absent leaves its default, but one that is present and malformed refuses the whole
// panel. A `referenceSize` of [1920, 1080] is taken; [1920] or [1920, 0] gives nothing.
std::optional<ui::PanelSettings> PanelNamed(const json::Value& panel) {
  if (!panel.IsObject()) return std::nullopt;
  ui::PanelSettings settings;
  if (const json::Value* mode = panel.Find("scaleMode")) {
    const std::optional<std::string_view> name = mode->String();
    const std::optional<ui::ScaleMode> named = name ? ScaleModeNamed(*name) : std::nullopt;
    if (!named) return std::nullopt;
    settings.Mode = *named;
  }
  if (const json::Value* size = panel.Find("referenceSize")) {
    const std::span<const json::Value> sides = size->Children();
    if (!size->IsArray() || sides.size() != 2) return std::nullopt;
    const std::optional<float> wide = Positive(sides[0]);
    const std::optional<float> tall = Positive(sides[1]);
    if (!wide || !tall) return std::nullopt;
    settings.ReferenceSize = {*wide, *tall};
  }
  if (const json::Value* scale = panel.Find("scale")) {
    const std::optional<float> factor = Positive(*scale);
    if (!factor) return std::nullopt;
    settings.Scale = *factor;
  }
  return settings;
}

}  // namespace

// What the crossing draws.

std::optional<SceneCrossingAssets> SceneCrossingAssets::Load() {
  const std::optional<host::Asset> found = host::Resources::Find(ResourceName, ".json");
  if (!found) return std::nullopt;
  return Read(found->Read());
}

std::optional<SceneCrossingAssets> SceneCrossingAssets::Read(std::string_view text) {
  const std::optional<json::Document> document = json::Document::TryParse(text);
  if (!document || !document->Root().IsObject()) return std::nullopt;
  const json::Value* plate = document->Root().Find("plate");
  const json::Value* panel = document->Root().Find("panel");
  const std::optional<std::string_view> path = plate ? plate->String() : std::nullopt;
  if (!path || path->empty() || !panel) return std::nullopt;
  std::optional<ui::PanelSettings> settings = PanelNamed(*panel);
  if (!settings) return std::nullopt;
  // The path is a key into the shipped files, never joined onto a folder.
  std::shared_ptr<const ui::LayoutDocument> layout = ui::LayoutDocument::Load(*path);
  if (!layout) return std::nullopt;
  return SceneCrossingAssets{.Plate = std::move(layout), .Panel = std::move(*settings)};
}

// The platform's scenes.

CorvelScenes::CorvelScenes()
    : heard_(scene::Scenes::Loaded().connect(
          [this](scene::Scene& loaded) { loaded_.emit(loaded.Id()); })) {}

// The slot captures this object, so it must be off the signal before the object goes.
CorvelScenes::~CorvelScenes() { heard_.disconnect(); }

SceneHandle CorvelScenes::Active() { return scene::Scenes::Active().Id(); }

// Gives 0 when no load could be started. The load is additive, so the present scene stays, and its
// handle is kept for `Activate` to find.
SceneHandle CorvelScenes::LoadWithheld(std::string_view scene) {
  const scene::Handle<scene::Scene> loading =
      scene::Scenes::Load(scene, {.Additive = true, .Withheld = true});
  if (!loading) return 0;
  // Clears out handles whose scenes have gone, so that loads dropped before activation do not pile
  // up.
  std::erase_if(withheld_, std::logical_not{});
  withheld_.push_back(loading);
  return loading.Id();
}

void CorvelScenes::Activate(SceneHandle handle) {
  const auto held = std::ranges::find(withheld_, handle, &scene::Handle<scene::Scene>::Id);
  // A handle is let activate once: it leaves the list below, and a repeated or unknown one ends
  // here.
  if (held == withheld_.end()) return;
  if (*held) (*held)->AllowActivation();
  withheld_.erase(held);
}

SceneHandle CorvelScenes::LoadSingle(std::string_view scene) {
  const scene::Handle<scene::Scene> loading = scene::Scenes::Load(scene);
  return loading ? loading.Id() : 0;
}

void CorvelScenes::MakeActive(SceneHandle handle) {
  if (scene::Scene* found = Find(handle)) scene::Scenes::SetActive(*found);
}

void CorvelScenes::SwitchOff(SceneHandle handle) {
  if (scene::Scene* found = Find(handle); found && found->IsLoaded()) found->SwitchOff();
}

void CorvelScenes::Unload(SceneHandle handle, std::function<void()> unloaded) {
  scene::Scene* found = Find(handle);
  // A scene that has already gone reports at once, inside this call, so a caller must have its own
  // state in order before it asks.
  if (!found) {
    if (unloaded) unloaded();
    return;
  }
  scene::Scenes::Unload(*found, std::move(unloaded));
}

// Textures, pictures and clips are shared and go with their last holder, so an unloaded scene
// leaves nothing behind for a sweep to release.
void CorvelScenes::ReleaseUnusedAssets() {}

scene::Scene* CorvelScenes::Find(SceneHandle handle) {
  // 0 stands for no scene and is never looked up.
  return handle ? scene::Scenes::Find(handle) : nullptr;
}

// The crossing.

SceneCrossing::SceneCrossing(std::shared_ptr<ICrossingScenes> scenes,
                             std::unique_ptr<ICrossingPlate> plate)
    : scenes_(std::move(scenes)), plate_(std::move(plate)) {
  if (!scenes_) throw ArgumentError("scenes", "The scene crossing needs the scenes it loads.");
  if (!plate_) throw ArgumentError("plate", "The scene crossing needs a plate to raise.");
  heard_ = scenes_->Loaded().connect([this](SceneHandle handle) { Heard(handle); });
  // The crossing made last is the current one.
  State().Current = this;
}

SceneCrossing::~SceneCrossing() {
  Dispose();
  *alive_ = false;
}

void SceneCrossing::Dispose() {
  heard_.disconnect();
  // Uses `Find`, so that tearing down does not create the state anew, and leaves `Current` alone
  // when another crossing has taken its place.
  if (CrossingState* state = ProcessState::Find<CrossingState>(); state && state->Current == this)
    state->Current = nullptr;
}

ISceneCrossing& SceneCrossing::Client() { return State().Client; }
SceneCrossing* SceneCrossing::Current() { return State().Current; }

SceneCrossing* SceneCrossing::Played() {
  if (SceneCrossing* current = Current()) return current;
  return SceneCrossingHost::Make();
}

void SceneCrossing::Install(PlateMaker maker) { State().Maker = std::move(maker); }

void SceneCrossing::Ready() {
  if (SceneCrossing* current = Current()) current->Signalled(true);
}

void SceneCrossing::Tossed() {
  if (SceneCrossing* current = Current()) current->Signalled(false);
}

IDuelCover& SceneCrossing::CrossingCover() { return State().CrossingCover; }

IDuelCover* SceneCrossing::Over(IDuelCover* beneath) {
  return Blocking() ? &CrossingCover() : beneath;
}

bool SceneCrossing::Blocking() {
  const SceneCrossing* current = Current();
  return current && current->Up();
}

bool SceneCrossing::Loading() {
  const SceneCrossing* current = Current();
  return current && current->Busy();
}

Signal<scene::Scene&>& SceneCrossing::Arrived() { return State().Arrived; }
Signal<>& SceneCrossing::Failed() { return State().Failed; }

bool SceneCrossing::Busy() const {
  // A preload that is merely held counts too, even with no plate up.
  return preload_ || preloadDue_ || !undoing_.empty() || passage_;
}

void SceneCrossing::Named(std::string_view scene) {
  if (scene.empty()) throw ArgumentError("scene", "a crossing goes to a scene named by its name");
}

void SceneCrossing::Preload(std::string_view scene) {
  Named(scene);
  // Nothing is preloaded during a passage. Otherwise one scene is held at a time: with A held,
  // asking for A changes nothing, while asking for B puts A into `undoing_` and B into
  // `preloadDue_`, and `Step` begins B once A has gone.
  if (InFlight()) return;
  if (preload_) {
    if (preload_->Scene == scene) return;
    Undo(preload_->Handle);
    preload_.reset();
  }
  if (undoing_.empty())
    Begin(std::string(scene));
  else
    preloadDue_ = std::string(scene);
}

void SceneCrossing::Begin(const std::string& scene) {
  const SceneHandle handle = scenes_->LoadWithheld(scene);
  // Only a warning, and nothing is held: an entry that finds no preload starts the load itself.
  if (handle == 0) {
    log::Warning("the scene crossing could not preload {}; an entry will load it then", scene);
    return;
  }
  preload_ = Withheld{scene, handle};
}

void SceneCrossing::Abandon() {
  preloadDue_.reset();
  if (preload_) {
    Undo(preload_->Handle);
    preload_.reset();
  }
}

// A withheld load is undone by letting it finish. It is listed first, so that `Heard` knows its
// arrival as one to switch off and unload.
void SceneCrossing::Undo(SceneHandle handle) {
  undoing_.push_back(handle);
  scenes_->Activate(handle);
}

// A load that never arrived is called off where it stands, rather than let activate and waited
// for: its arrival would never come, and every later crossing would wait behind it.
void SceneCrossing::Cancel(SceneHandle handle) {
  // Listed before the unload is asked for, since the callback may run inside that call and has to
  // find the handle to remove.
  undoing_.push_back(handle);
  const std::weak_ptr<bool> alive = alive_;
  scenes_->Unload(handle, [this, alive, handle] {
    if (!alive.expired()) Unloaded(handle);
  });
}

void SceneCrossing::Unloaded(SceneHandle handle) {
  // The handle may be missing, as `ForgetDropped` can have removed it earlier. `Step` then runs at
  // once, so that a load waiting for the undo need not wait for the next tick.
  if (const auto found = std::ranges::find(undoing_, handle); found != undoing_.end())
    undoing_.erase(found);
  scenes_->ReleaseUnusedAssets();
  Step();
}

void SceneCrossing::Enter(std::string_view scene, std::optional<CrossingSide> left,
                          std::optional<CrossingSide> right) {
  Named(scene);
  if (InFlight()) {
    log::Warning(
        "the scene crossing was asked to enter {} while already crossing into {}; the second "
        "entry is ignored",
        scene, passage_->Scene);
    return;
  }
  // The scene being left is noted now, because arriving changes which one is active.
  passage_ = Passage{.Scene = std::string(scene), .Entry = true, .Leaving = scenes_->Active()};
  preloadDue_.reset();
  if (preload_) {
    // A preload of the same scene is taken over with its handle, so `Step` will not load it again.
    // One of another scene is undone, and the entry's own load then waits for that to end.
    if (preload_->Scene == scene) {
      passage_->Begun = true;
      passage_->Loading = preload_->Handle;
    } else {
      Undo(preload_->Handle);
    }
    preload_.reset();
  }
  Raise(left, right);
  Step();
}

void SceneCrossing::Return(std::string_view scene) {
  Named(scene);
  if (InFlight()) {
    log::Warning(
        "the scene crossing was asked to return to {} while crossing into {}; the return is "
        "ignored",
        scene, passage_->Scene);
    return;
  }
  // A held preload is undone first, and `Step` keeps the return's load back until it has gone.
  Abandon();
  passage_ = Passage{.Scene = std::string(scene), .Entry = false, .Leaving = scenes_->Active()};
  Raise(std::nullopt, std::nullopt);
  Step();
}

void SceneCrossing::Raise(const std::optional<CrossingSide>& left,
                          const std::optional<CrossingSide>& right) {
  plate_->SetReduceMotion(DuelPreferences::ReduceMotion());
  // One known side is enough to fill the plate; the other is passed on as absent.
  if (left || right) {
    const auto name = [](const std::optional<CrossingSide>& side) {
      return side ? std::optional<std::string>(side->Name) : std::nullopt;
    };
    const auto badge = [](const std::optional<CrossingSide>& side) {
      return side ? side->Badge : std::nullopt;
    };
    plate_->Fill(name(left), badge(left), name(right), badge(right));
  } else {
    plate_->Bare();
  }
  plate_->Enter();
  Readied = 0;
  raised_ = true;
  // A plate still on its way out after a failure can be raised again. Without this, `Settle` could
  // take the new passage for the one that was ending.
  lowering_ = false;
}

// Moves the crossing on as far as its state allows. It may be called at any time, since `Begun`
// and `Let` keep each load and each activation from happening twice. While an undo is pending no
// load starts, but an entry whose load has already begun can still be let activate.
void SceneCrossing::Step() {
  ForgetDropped();
  if (!undoing_.empty()) {
    if (!passage_) return;
  } else {
    // Taken out before it is begun, so that a preload which cannot start is not tried again at
    // every step.
    if (preloadDue_ && !passage_) Begin(*std::exchange(preloadDue_, std::nullopt));
    if (!passage_) return;
    if (passage_->Entry && !passage_->Begun) {
      passage_->Begun = true;
      passage_->Loading = scenes_->LoadWithheld(passage_->Scene);
      if (passage_->Loading == 0) return Fail(passage_->Scene + " could not be loaded");
    }
  }
  // Neither kind of passage changes the scene before the plate covers the screen, nor once the
  // plate is being lowered.
  if (lowering_ || passage_->Let || !plate_->Covering()) return;
  if (!passage_->Entry) {
    if (!undoing_.empty()) return;
    passage_->Let = true;
    passage_->Loading = scenes_->LoadSingle(passage_->Scene);
    if (passage_->Loading == 0) Fail(passage_->Scene + " could not be loaded");
    return;
  }
  if (passage_->Begun) {
    // Set before activating, because `Heard` accepts an arrival only for a passage that has been
    // let.
    passage_->Let = true;
    scenes_->Activate(passage_->Loading);
  }
}

// A load whose build threw, or that was called off before it was built, leaves the engine without
// a loaded notice. Its undo ends there, or every later crossing would wait behind it for good; and
// a held preload that went so is forgotten, so that an entry loads the scene itself.
void SceneCrossing::ForgetDropped() {
  const auto dropped = [this](SceneHandle handle) { return scenes_->Find(handle) == nullptr; };
  if (std::erase_if(undoing_, dropped) > 0) scenes_->ReleaseUnusedAssets();
  if (preload_ && dropped(preload_->Handle)) {
    log::Warning("the preloaded {} was dropped before it was entered; an entry will load it then",
                 preload_->Scene);
    preload_.reset();
  }
}

void SceneCrossing::Heard(SceneHandle handle) {
  // Withheld preloads are activated here only by way of `Undo` or a passage, so a notice for one
  // still held came from elsewhere.
  if (preload_ && preload_->Handle == handle) {
    log::Warning("the preloaded {} was activated by something else; it is let go", preload_->Scene);
    undoing_.push_back(handle);
    preload_.reset();
    // It has arrived already, so it is switched off and unloaded at once.
  }
  if (std::ranges::find(undoing_, handle) != undoing_.end()) {
    scenes_->SwitchOff(handle);
    // The unload can end after the crossing has gone. The weak pointer expires with `alive_`, so
    // the callback checks it before it touches this object.
    const std::weak_ptr<bool> alive = alive_;
    scenes_->Unload(handle, [this, alive, handle] {
      if (!alive.expired()) Unloaded(handle);
    });
    return;
  }
  // Notices of scenes that the passage did not ask for are ignored, and so is a second notice
  // after the arrival.
  if (passage_ && !passage_->Arrived && passage_->Let && passage_->Loading == handle) Arrive();
}

void SceneCrossing::Arrive() {
  // The ceiling counted in `Tick` starts from the arrival, for entries and returns alike.
  passage_->Since = 0;
  passage_->Arrived = true;
  // A return was a single load, so there is no left scene to unload here, and `Arrived` is not
  // emitted for it.
  if (!passage_->Entry) return;
  try {
    scenes_->MakeActive(passage_->Loading);
    // With no scene noted, or when the scene left is the one that arrived, there is nothing to
    // switch off.
    if (passage_->Leaving != 0 && passage_->Leaving != passage_->Loading) {
      scenes_->SwitchOff(passage_->Leaving);
      // The scenes keep this until the unload ends, so it must not keep them: that would be a
      // cycle that outlives the crossing and its scenes.
      const std::weak_ptr<ICrossingScenes> scenes = scenes_;
      scenes_->Unload(passage_->Leaving, [scenes] {
        if (const auto alive = scenes.lock()) alive->ReleaseUnusedAssets();
      });
    }
    if (scene::Scene* arrived = scenes_->Find(passage_->Loading)) Arrived().emit(*arrived);
  } catch (...) {
    log::Failure("Arriving in " + passage_->Scene, std::current_exception());
    // A listener that throws must not leave the player behind the plate.
    Lower();
  }
}

void SceneCrossing::Tick(double seconds) {
  seconds = std::max(seconds, 0.0);
  // The plate moves first, so that `Step` sees whether it covers as of this tick. A negative step
  // counts as none.
  plate_->Advance(static_cast<float>(seconds));
  Step();
  if (passage_ && passage_->Let && !passage_->Arrived && !lowering_) {
    // Only time after the activation counts, so a load held back for a slow plate does not use up
    // the patience.
    passage_->Waited += seconds;
    if (passage_->Waited >= PatienceSeconds)
      Fail(fmt::format("{} was let activate and had not arrived {} seconds later", passage_->Scene,
                       static_cast<int>(PatienceSeconds)));
  }
  // The passage is tested again because `Fail` above may have ended it. A scene that arrives and
  // never signals still has its plate lowered once the ceiling is reached.
  if (passage_ && passage_->Arrived && !lowering_) {
    passage_->Since += seconds;
    if (passage_->Since >= CeilingSeconds) Lower();
  }
  Settle();
}

void SceneCrossing::Signalled(bool ready) {
  // A signal before the arrival is ignored, so the scene being left cannot lower the plate early.
  if (!passage_ || !passage_->Arrived) return;
  // Counts ready signals even when the plate is already going down; a toss lowers the plate
  // without being counted.
  Readied += ready ? 1 : 0;
  if (!lowering_) Lower();
}

void SceneCrossing::Fail(const std::string& why) {
  log::Error("the scene crossing failed: {}. The plate is lifted off the scene that is still there",
             why);
  // The passage is taken out first, since cancelling can run `Step` inside the call, and that must
  // not carry the failed passage on.
  const Passage failed = *std::exchange(passage_, std::nullopt);
  // A failed return cancels nothing and emits nothing; it only lowers the plate.
  if (failed.Entry) {
    if (failed.Begun && failed.Loading != 0) Cancel(failed.Loading);
    Failed().emit();
  }
  Lower();
}

void SceneCrossing::Lower() {
  // A scene that has arrived built itself over some frames after the old one went, and freed what
  // the building took: pictures decoded, records read, meshes laid out. The allocator keeps what a
  // frame frees for the next, so that would stay for the rest of the scene; it goes back now, while
  // the plate still covers the scene. Some milliseconds.
  if (passage_ && passage_->Arrived) GiveBackFreedMemory();
  // Read again, as the preference may have changed since the plate was raised.
  plate_->SetReduceMotion(DuelPreferences::ReduceMotion());
  plate_->Leave();
  lowering_ = true;
  // Settled at once, so that a plate which is gone without any motion does not wait for the next
  // tick.
  Settle();
}

void SceneCrossing::Settle() {
  // The passage is kept until the plate has gone, so that `Busy` still holds while it goes down.
  if (lowering_ && plate_->Gone()) {
    passage_.reset();
    raised_ = false;
    lowering_ = false;
  }
}

}  // namespace quennath::presentation
