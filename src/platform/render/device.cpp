#include "platform/render/device.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include "core/process_state.h"
#include "core/scratch.h"
#include "platform/host/window.h"
#include "platform/render/detail/context.h"
#include "platform/render/detail/device_state.h"
#include "platform/render/detail/driver_care.h"
#include "platform/render/detail/own_material.h"
#include "platform/render/detail/pass_state.h"
#include "platform/render/detail/post_processing.h"
#include "platform/render/detail/program_compiler.h"
#include "platform/render/detail/texture_storage.h"
#include "platform/render/material.h"
#include "platform/render/pass.h"

namespace quennath::render {
namespace {

using detail::Context;
using detail::DeviceState;

/// The space of the pass that shows the window's picture: an ungraded picture goes as it is, and a
/// graded one in linear light (see the "Screen" pass of "Hidden/Quennath/Blit").
ColorSpace ShownIn(const PostProfile& effects) {
  return effects.ChangesPicture() ? ColorSpace::Linear : ColorSpace::Display;
}

/// Covers `pass`, of the space `ShownIn` gives, with `picture` as the screen shows it. A draw, as
/// drivers disagree on whether a framebuffer copy decodes sRGB.
void CoverAsShown(detail::PassState& pass, const std::shared_ptr<Texture>& picture,
                  const PostProfile& effects) {
  Material& material = detail::OwnMaterial("Hidden/Quennath/Blit");
  const Scratch<PropertyBlock> properties;
  properties->Set(kMainTexture, picture);
  const bool changes = effects.ChangesPicture();
  const ColorAdjustments adjustments = effects.ColorAdjustments.value_or(ColorAdjustments{});
  const bool graded =
      changes && (adjustments.Contrast.value_or(0) != 0 || adjustments.Saturation.value_or(0) != 0);
  material.SetKeyword("BALANCED", changes && !graded);
  material.SetKeyword("GRADED", graded);
  if (changes) detail::SetGrading(*properties, effects);
  pass.Cover(material,
             {.ShaderPass = material.FindPass("Screen").value(), .Properties = &*properties});
}

/// Copies the whole of `picture` onto the whole of the screen's buffer, as it is.
void CopyOnScreen(Context& context, const Texture& picture, Rect area) {
  context.Scissor(std::nullopt);
  context.EncodeSrgb(false);
  const auto framebuffer = detail::BindAlone(context, GL_READ_FRAMEBUFFER, picture);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  const Int2 size = picture.Size();
  const Int2 from(glm::round(area.Min()));
  const Int2 to(glm::round(area.Max()));
  glBlitFramebuffer(0, 0, size.x, size.y, from.x, from.y, to.x, to.y, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

/// Whether a framebuffer copy puts a picture's bytes on the screen as the "Screen" pass of an
/// ungraded picture writes them. It does only where the screen's buffer keeps eight bits of each
/// colour and no alpha, which some desktops would show through and which that pass keeps opaque,
/// and where the driver's copy neither decodes nor encodes sRGB, on which drivers disagree: a pixel
/// whose decoding would change it is copied into a corner of the buffer and read back.
bool ScreenCopies(Context& context) {
  context.SetBoundPass(nullptr);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  const GLenum back = context.Can().Embedded ? GL_BACK : GL_BACK_LEFT;
  GLint kind = GL_NONE;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, back, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                        &kind);
  if (kind != GL_FRAMEBUFFER_DEFAULT) return false;
  const auto bits = [back](GLenum channel) {
    GLint size = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, back, channel, &size);
    return size;
  };
  if (bits(GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE) != 8 ||
      bits(GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE) != 8 ||
      bits(GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE) != 8 ||
      bits(GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE) != 0)
    return false;

  constexpr std::array<std::uint8_t, 4> kTried{200, 100, 30, 255};
  const auto tried = Texture::Create({.Name = "Screen copy", .Size = {1, 1}});
  tried->Upload(std::as_bytes(std::span(kTried)));
  CopyOnScreen(context, *tried, Rect{0, 0, 1, 1});
  std::array<std::uint8_t, 4> read{};
  glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, read.data());
  return read[0] == kTried[0] && read[1] == kTried[1] && read[2] == kTried[2];
}

void ShowOnScreen(const std::shared_ptr<Texture>& picture, const PostProfile& effects) {
  const Rect area = host::Window::PictureArea();
  const bool exact = area == Rect::Between(Vec2(0), picture->Size());
  // A copy costs the software rasteriser some half a layer less than the pass.
  if (Context* context = Context::Current(); context && exact && !effects.ChangesPicture()) {
    std::optional<bool>& copies = ProcessState::Get<DeviceState>().ScreenCopies;
    if (!copies) copies = ScreenCopies(*context);
    if (*copies) {
      CopyOnScreen(*context, *picture, area);
      return;
    }
  }
  detail::PassState screen(area, ShownIn(effects));
  // Clearing is not confined to the area, so it paints the bars.
  if (!exact) screen.Clear(Color::Black());
  CoverAsShown(screen, picture, effects);
}

}  // namespace

void Device::Open() {
  if (IsOpen()) return;
  auto context = std::make_shared<Context>();
  detail::KeepDriverLoaded();
  Close();
  ProcessState::Get<DeviceState>().Graphics = std::move(context);
}

void Device::Close() {
  detail::ProgramCompiler::Close();
  DeviceState* device = ProcessState::Find<DeviceState>();
  if (!device) return;
  // Moved out whole, so that its members end in their order, the context last.
  const DeviceState closing = std::exchange(*device, {});
}

bool Device::IsOpen() { return Context::Current() != nullptr; }

void Device::BeginFrame() {
  if (Context* context = Context::Current()) context->Stats() = {};
}

void Device::EndFrame() {
  DeviceState& device = ProcessState::Get<DeviceState>();
  device.Pool.EndFrame();
  // Even an unchanged picture: what the screen's buffer holds after a swap is undefined.
  if (device.Graphics && device.Window) ShowOnScreen(device.Window, device.ScreenEffects);
}

void Device::SetScreenEffects(const PostProfile& effects) {
  if (!IsOpen()) return;
  ProcessState::Get<DeviceState>().ScreenEffects = {.ColorAdjustments = effects.ColorAdjustments,
                                                    .WhiteBalance = effects.WhiteBalance};
}

PostProfile Device::ScreenEffects() {
  const DeviceState* device = ProcessState::Find<DeviceState>();
  return device ? device->ScreenEffects : PostProfile{};
}

void Device::Finish() {
  if (IsOpen()) glFinish();
}

std::shared_ptr<Texture> Device::WindowTarget() {
  auto& window = ProcessState::Get<DeviceState>().Window;
  const Int2 size = glm::max(host::Window::PixelSize(), 1);
  if (!window || window->Size() != size) {
    window = Texture::Create({.Name = "Window", .Size = size, .Depth = true});
    const Pass clearing({.Targets = {window}, .Clear = Color::Black(), .ClearDepth = true});
  }
  return window;
}

Image Device::ReadWindow() {
  const std::shared_ptr<Texture> window = WindowTarget();
  const PostProfile effects = ScreenEffects();
  Image image;
  if (effects.ChangesPicture()) {
    // Through the very pass that shows it, into plain numbers as the screen's buffer holds them.
    const auto shown = TemporaryTarget({.Name = "Screen", .Size = window->Size(), .Srgb = false});
    detail::PassState pass({.Targets = {shown}, .Space = ShownIn(effects)});
    CoverAsShown(pass, window, effects);
    image = shown->ReadBack();
  } else {
    image = window->ReadBack();
  }
  for (Rgba8& pixel : image.Pixels) pixel.A = 255;
  return image;
}

FragmentCounter::FragmentCounter() {
  const Context* context = Context::Current();
  if (!context || context->Can().FragmentQuery == 0) return;
  target_ = context->Can().FragmentQuery;
  glGenQueries(1, &query_);
  glBeginQuery(target_, query_);
}

FragmentCounter::~FragmentCounter() {
  if (query_ == 0) return;
  if (Context::Current()) {
    glEndQuery(target_);
    glDeleteQueries(1, &query_);
  }
  query_ = 0;
}

std::optional<std::int64_t> FragmentCounter::Take() {
  if (query_ == 0 || !Context::Current()) return std::nullopt;
  glEndQuery(target_);
  GLint64 counted = 0;
  glGetQueryObjecti64v(query_, GL_QUERY_RESULT, &counted);
  glDeleteQueries(1, &query_);
  query_ = 0;
  return counted;
}

DrawStats Device::Stats() { return IsOpen() ? Context::Current()->Stats() : DrawStats{}; }

bool Device::Supports(TextureFormat format) {
  return IsOpen() && (format != TextureFormat::Bc3 || Context::Current()->Can().Bc3);
}

bool Device::CanDrawInto(TextureFormat format) {
  if (!IsOpen()) return false;
  const detail::Capabilities& can = Context::Current()->Can();
  if (format == TextureFormat::Rgba16F) return can.HalfFloatTargets;
  if (format == TextureFormat::Rgba32F) return can.FloatTargets;
  return format != TextureFormat::Bc3;
}

std::string Device::Name() {
  return IsOpen() ? reinterpret_cast<const char*>(glGetString(GL_RENDERER)) : "";
}

std::string Device::InterfaceName() {
  if (!IsOpen()) return {};
  return Context::Current()->Can().Embedded ? "OpenGL ES" : "OpenGL";
}

}  // namespace quennath::render
