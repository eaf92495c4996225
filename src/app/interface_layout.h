#pragma once

namespace quennath::app {

/// Lays every panel of a scene out as the scene loads: touch layout on phones (the menus' panels
/// as menus, those of the "Staged" duel scene as a duel), and each panel's root kept clear of the
/// safe area and the cut-outs whenever they, the screen or the panel change. Installs the fallback
/// faces of the languages once at start. A panel drawn into a texture is left as it was authored.
/// Text size is not its business: the menus' settings store and the duel's host each scale the
/// text of their own tree, and a second scale on the same text would fight theirs.
///
/// Static, over process state; main thread. The composition root starts it before the first scene.
class InterfaceLayout {
 public:
  static constexpr char DuelScene[] = "Staged";

  static void Start();
};

}  // namespace quennath::app
