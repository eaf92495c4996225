#include "presentation/table/table_detail.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/process_state.h"
#include "platform/render/properties.h"
#include "platform/render/texture.h"
#include "platform/scene/camera.h"

namespace quennath::presentation {
namespace {

struct DetailState {
  /// The render scale from before reduced detail began.
  float WasScale = 1;
  std::vector<scene::Handle<scene::Tracked>> Holders;
  bool Reduced = false;
  float Scale = TableDetail::RenderScale;
  bool TextureHalved = false;
};

DetailState& State() { return ProcessState::Get<DetailState>(); }

}  // namespace

bool TableDetail::Reduced() { return State().Reduced; }
float TableDetail::Scale() { return State().Scale; }
bool TableDetail::TextureHalved() { return State().TextureHalved; }

void TableDetail::Hold(scene::Tracked& holder, bool held) {
  // A holder that lets go while the process ends finds nothing left to release.
  if (!held && !ProcessState::Find<DetailState>()) return;
  auto& holders = State().Holders;
  const scene::Handle<scene::Tracked> handle(holder);
  const bool known = std::ranges::find(holders, handle) != holders.end();
  if (held && !known) holders.push_back(handle);
  if (!held) std::erase(holders, handle);
  std::erase_if(holders, [](const auto& kept) { return !kept; });

  const bool reduced = !holders.empty();
  if (reduced != State().Reduced) Reduce(reduced, RenderScale);
}

void TableDetail::Reduce(bool reduced, float scale) {
  DetailState& state = State();
  // The renderer is always our own, so there is always a render scale to change.
  if (reduced && !state.Reduced) {
    state.WasScale = scene::Camera::RenderScale();
    scene::Camera::SetRenderScale(scale);
  } else {
    scene::Camera::SetRenderScale(reduced ? scale : state.WasScale);
  }
  render::GlobalKeywords().Set(render::PropertyId(Keyword), reduced);
  state.Reduced = reduced;
  state.Scale = scale;
}

void TableDetail::HalveTexture(bool halved) {
  // Every group exists here: naming one is enough to limit it.
  render::SetMipLimit(TextureGroup, halved ? 1 : 0);
  State().TextureHalved = halved;
}

}  // namespace quennath::presentation
