#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/ui/element.h"

namespace quennath::ui {

class PanelInput;
class PanelRenderer;

namespace detail {
class EventQueue;
class Restyler;
}  // namespace detail

enum class ScaleMode {
  /// `Scale` pixels to a unit.
  ConstantPixels,
  /// The largest scale at which the whole of `ReferenceSize` fits; the other axis gets more room.
  FitReference,
};

struct PanelSettings {
  std::string Name;
  /// Higher panels draw later and are picked first.
  int SortOrder = 0;
  ScaleMode Mode = ScaleMode::FitReference;
  Vec2 ReferenceSize{1344, 840};
  float Scale = 1;
  /// Drawn into instead of the window, and then deaf to input.
  std::shared_ptr<render::Texture> Target;
  std::optional<Color> Clear;
};

/// One interface tree laid over the window or a texture. Main thread; it takes part in every frame
/// for as long as it lives and is active.
class Panel {
 public:
  explicit Panel(PanelSettings settings = {});
  ~Panel();
  Panel(const Panel&) = delete;
  Panel& operator=(const Panel&) = delete;

  /// The active panels, lowest first.
  static std::vector<Panel*> All();
  /// The same in place of what `panels` holds, for what is done every frame.
  static void ListAll(std::vector<Panel*>& panels);

  /// As large as the panel, and transparent to the pointer.
  Element& Root() const { return *root_; }
  const PanelSettings& Settings() const { return settings_; }
  void SetSettings(PanelSettings settings);
  bool IsActive() const { return active_; }
  void SetActive(bool active);

  Int2 PixelSize() const;
  float PixelsPerUnit() const;
  /// In units.
  Vec2 Size() const;
  /// From screen pixels, which count from the bottom-left corner, and back.
  Vec2 FromScreen(Vec2 screenPoint) const;
  Vec2 ToScreen(Vec2 panelPoint) const;

  /// Brings styles, transitions and layout up to date and tells those whose geometry changed,
  /// again if they restyle, a bounded number of times. Next to free when nothing changed. A handler
  /// may destroy the panel.
  void Update();
  /// Brings the styles alone up to date. No handler runs: their events wait for `Update`.
  void ResolveStyles();
  /// How often it has been laid out.
  int Relayouts() const { return relayouts_; }
  /// How often the style of one of its elements has been worked out.
  int Restyles() const;

  PanelInput& Input() { return *input_; }
  PanelRenderer& Renderer() { return *renderer_; }
  /// For the toolkit's own machinery.
  detail::Restyler& Styles() { return *styles_; }

 private:
  void FollowFonts();
  void LayOut();

  PanelSettings settings_;
  bool active_ = true;
  int relayouts_ = 0;
  Vec2 laidSize_{0};
  float laidPixelsPerUnit_ = 0;
  unsigned fontRevision_ = 0;
  Ref<> root_;
  std::shared_ptr<detail::EventQueue> events_;
  std::unique_ptr<detail::Restyler> styles_;
  std::unique_ptr<PanelInput> input_;
  std::unique_ptr<PanelRenderer> renderer_;
};

}  // namespace quennath::ui
