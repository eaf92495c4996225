#pragma once

#include <memory>

namespace quennath::ui {

class Panel;

/// Turns one panel's laid-out tree into pixels. Main thread; owned by the panel.
///
/// Each element's triangles are kept until it changes, a frame in which nothing changed does not
/// visit the tree, and whatever is costly and stands still is drawn from a texture.
class PanelRenderer {
 public:
  explicit PanelRenderer(Panel& panel);
  PanelRenderer(const PanelRenderer&) = delete;
  PanelRenderer& operator=(const PanelRenderer&) = delete;

  /// Paints the elements that need it, as of the panel's last update, and draws over the window or
  /// into the panel's target. A target is left alone while it would come out the same. A painter
  /// may destroy the panel.
  void Draw();
  /// Whether its last drawing put nothing to be seen, every element being hidden, transparent or
  /// bare; what shows a panel's target can then leave it out.
  bool ShowsNothing() const;

 private:
  struct State;

  Panel& panel_;
  std::shared_ptr<State> state_;
};

}  // namespace quennath::ui
