#pragma once

#include <functional>

namespace quennath::app {

/// Lays every panel of a scene out as the scene loads: touch layout on phones (the menus' panels
/// as menus, those of the "Staged" duel scene as a duel), and a type scale on each panel's root
/// that keeps text at the player's factor and at least at the touch floor. Each panel's root keeps
/// clear of the safe area and the cut-outs whenever they, the screen or the panel change. Installs
/// the fallback faces of the languages once at start. A panel drawn into a texture is left as it
/// was authored.
///
/// Static, over process state; main thread. The composition root starts it before the first scene.
class InterfaceLayout {
 public:
  static constexpr char DuelScene[] = "Staged";

  static void Start();
  /// Where the player's text size comes from; 1 until the settings say otherwise. The settings
  /// apply a changed size to the panels with `Apply`.
  static void SetTextSize(std::function<float()> factor);
  /// Scales the text of every prepared panel at the current text size again.
  static void Apply();
};

}  // namespace quennath::app
