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

  /// The active panels, lowest first.
  static std::vector<Panel*> All();

  /// As large as the panel, and transparent to the pointer.
  Element& Root();
  const PanelSettings& Settings() const;
  void SetSettings(PanelSettings settings);
  bool IsActive() const;
  void SetActive(bool active);

  Int2 PixelSize() const;
  float PixelsPerUnit() const;
  /// From screen pixels, which count from the bottom-left corner, and back.
  Vec2 FromScreen(Vec2 screenPoint) const;
  Vec2 ToScreen(Vec2 panelPoint) const;

  /// Brings styles, transitions and layout up to date and tells those whose geometry changed,
  /// again if they restyle, a bounded number of times. Next to free when nothing changed.
  void Update();
  /// How often it has been laid out.
  int Relayouts() const;

  PanelInput& Input();
  PanelRenderer& Renderer();
};

}  // namespace quennath::ui
