/*
 * Gives callers a run of draws and the texture copies built on it. `Pass` holds a `PassState` and
 * hands its calls on to it. The first `Blit` supplies a stock material to the second, which opens
 * a short pass and covers the destination with it. `Copy` goes round `Pass` altogether and moves
 * texels between two framebuffers on the current context.
 */
#include "platform/render/pass.h"

#include <utility>

#include "core/errors.h"
#include "core/process_state.h"
#include "core/scratch.h"
#include "platform/render/detail/context.h"
#include "platform/render/detail/device_state.h"
#include "platform/render/detail/own_material.h"
#include "platform/render/detail/pass_state.h"
#include "platform/render/detail/texture_storage.h"

namespace quennath::render {

Pass::Pass(PassOptions options) : state_(std::move(options)) {}

Int2 Pass::Size() const { return state_.Size(); }

const Texture& Pass::Target() const { return state_.Target(); }

const Mat4& Pass::View() const { return state_.Camera().View; }

const Mat4& Pass::Projection() const { return state_.Camera().Projection; }

void Pass::Scissor(std::optional<Rect> area) { state_.SetScissor(area); }

void Pass::Clear(Color color) { state_.Clear(color); }

void Pass::ClearDepth() { state_.ClearDepth(); }

void Pass::SetCamera(const Mat4& view, const Mat4& projection) {
  state_.SetCamera({view, projection});
}

void Pass::Draw(const Mesh& mesh, const Material& material, const DrawOptions& options) {
  state_.Draw(mesh, material, options);
}

void Pass::DrawGenerated(const Material& material, int vertices, int instances,
                         const DrawOptions& options) {
  state_.DrawGenerated(material, vertices, instances, options);
}

void Pass::Cover(const Material& material, int shaderPass, const PropertyBlock* properties) {
  state_.Cover(material, {.ShaderPass = shaderPass, .Properties = properties});
}

void Blit(std::shared_ptr<Texture> source, std::shared_ptr<Texture> destination, ColorSpace space) {
  Blit(std::move(source), std::move(destination), detail::OwnMaterial("Hidden/Quennath/Blit"), 0,
       space);
}

// The pass lives only for this call and asks for no clear, so the material's shader decides what
// becomes of the destination's old contents.
void Blit(std::shared_ptr<Texture> source, std::shared_ptr<Texture> destination,
          const Material& material, int shaderPass, ColorSpace space) {
  const Scratch<PropertyBlock> properties;
  // The source goes into a separate block laid over the material, which is const and may be shared
  // with other draws.
  properties->Set(kMainTexture, std::move(source));
  Pass pass({.Targets = {std::move(destination)}, .Space = space});
  pass.Cover(material, shaderPass, &*properties);
}

void Copy(const Texture& source, Texture& destination) {
  const TextureOptions& from = source.Options();
  const TextureOptions& to = destination.Options();
  // Checked first, so a mismatch throws with or without a device and leaves the destination
  // unmarked.
  if (from.Size != to.Size || from.Format != to.Format || from.Srgb != to.Srgb)
    throw ArgumentError("destination",
                        "a copy needs a destination of its source's size and format");
  // Comes before the context is looked up, so the change is noted even where there is no device to
  // copy on.
  destination.MarkChanged();
  detail::Context* context = detail::Context::Current();
  if (!context) return;

  const auto read = detail::BindAlone(*context, GL_READ_FRAMEBUFFER, source);
  const auto drawn = detail::BindAlone(*context, GL_DRAW_FRAMEBUFFER, destination);
  // A blit between framebuffers obeys the scissor test, so an area left by an earlier draw would
  // cut the copy short.
  context->Scissor(std::nullopt);
  // Some drivers decode the source whatever they are told, so the destination must encode.
  context->EncodeSrgb(true);
  // Depth has its own buffer bit, and OpenGL accepts depth blits only with nearest filtering. The
  // two rectangles are equal, so colours lose nothing by that filter either.
  const bool depth = to.Format == TextureFormat::Depth;
  glBlitFramebuffer(0, 0, to.Size.x, to.Size.y, 0, 0, to.Size.x, to.Size.y,
                    depth ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

std::shared_ptr<Texture> TemporaryTarget(TextureOptions options) {
  return ProcessState::Get<detail::DeviceState>().Pool.Take(std::move(options));
}

}  // namespace quennath::render
