/*
 * Composes a panel's tree into items, batches them and draws them over the window or into the
 * target texture. The window is drawn on every call, while a target is skipped as long as the
 * tree, the texture and the clear colour are what the last drawing left.
 */
#include "platform/ui/panel_renderer.h"

#include "platform/math/color.h"
#include "platform/render/texture.h"
#include "platform/ui/detail/paint/batches.h"
#include "platform/ui/detail/paint/composer.h"
#include "platform/ui/detail/paint/still_cache.h"
#include "platform/ui/panel.h"

namespace quennath::ui {

struct PanelRenderer::State {
  detail::Composer Composer;
  detail::StillCache Stills;
  detail::Batches Batches;

  /// The target as it was last left.
  std::weak_ptr<render::Texture> Target;
  unsigned TargetRevision = 0;
  Color TargetClear;
  bool Bare = true;
};

PanelRenderer::PanelRenderer(Panel& panel) : panel_(panel), state_(std::make_shared<State>()) {}

void PanelRenderer::Draw() {
  const Rect area = Rect::Between(Vec2{0}, Vec2(panel_.PixelSize()));
  if (!area.HasArea()) return;
  // Composer.Update may run a painter that destroys the panel and this renderer with it, so the
  // state and root are held locally and the root is asked before any member is used again.
  const std::shared_ptr<State> pinned = state_;
  State& state = *pinned;
  const Ref<> root = panel_.Root().shared_from_this();
  const bool changed = state.Composer.Update(*root, panel_.PixelSize(), panel_.PixelsPerUnit());
  const bool destroyedByPainter = !root->Panel();
  if (destroyedByPainter) return;
  state.Bare = state.Composer.Items().empty();

  const PanelSettings& settings = panel_.Settings();
  if (!settings.Target) {
    // Advance runs on every window frame, changed or not; when it returns false, the batches set
    // earlier are drawn again.
    if (state.Stills.Advance(changed))
      state.Batches.Set(state.Stills.Shorten(state.Composer.Items()));
    return state.Batches.Draw({.Clear = settings.Clear}, area);
  }

  const Color clear = settings.Clear.value_or(Color::Transparent());
  // A target that has since been destroyed locks to null and so never matches the present one.
  const bool intact = state.Target.lock() == settings.Target && !settings.Target->Lost() &&
                      state.TargetRevision == settings.Target->Revision();
  if (!changed && intact && state.TargetClear == clear) return;
  state.Batches.Set(state.Composer.Items());
  state.Batches.Draw({.Targets = {settings.Target}, .Clear = clear.Premultiplied()}, area);
  state.Target = settings.Target;
  // Read after drawing, so that a revision raised by the drawing itself does not count as a change
  // next time.
  state.TargetRevision = settings.Target->Revision();
  state.TargetClear = clear;
}

bool PanelRenderer::ShowsNothing() const { return state_->Bare; }

}  // namespace quennath::ui
