/*
 * Carries out the clears and draws of a pass in one of two ways, depending on whether it was given
 * a print: on the device, or by adding what each step depends on to the print without drawing. On
 * the device, each step goes through Bind, which binds the framebuffer only if another pass was
 * bound since. Draws reach Bind through Prepare, which also sets the program, uniforms and render
 * state. For a print, Note works out the same shader variant and raster state instead. Without a
 * current context, Bind still marks the targets as changed, and the step ends there.
 */
#include "platform/render/detail/pass_state.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include <fmt/core.h>

#include "core/errors.h"
#include "core/process_state.h"
#include "platform/render/detail/context.h"
#include "platform/render/detail/device_state.h"
#include "platform/render/detail/mesh_buffers.h"
#include "platform/render/detail/program.h"
#include "platform/render/detail/raster_state.h"
#include "platform/render/detail/texture_storage.h"
#include "platform/render/device.h"
#include "platform/render/warmup_recording.h"

namespace quennath::render::detail {
namespace {

constexpr std::array<GLenum, 4> kAttachments{GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1,
                                             GL_COLOR_ATTACHMENT2, GL_COLOR_ATTACHMENT3};

bool IsSet(const std::shared_ptr<Texture>& target) { return target != nullptr; }

/// The numbers of docs/shaders.md for a blend factor and a depth test.
int BlendNumber(GLenum factor) {
  switch (factor) {
    case GL_ZERO: return 0;
    case GL_ONE: return 1;
    case GL_DST_COLOR: return 2;
    case GL_SRC_COLOR: return 3;
    case GL_ONE_MINUS_DST_COLOR: return 4;
    case GL_SRC_ALPHA: return 5;
    case GL_ONE_MINUS_SRC_COLOR: return 6;
    case GL_DST_ALPHA: return 7;
    case GL_ONE_MINUS_DST_ALPHA: return 8;
    case GL_SRC_ALPHA_SATURATE: return 9;
    case GL_ONE_MINUS_SRC_ALPHA: return 10;
    default: return 1;
  }
}

int DepthNumber(GLenum test) {
  switch (test) {
    case GL_NEVER: return 1;
    case GL_LESS: return 2;
    case GL_EQUAL: return 3;
    case GL_LEQUAL: return 4;
    case GL_GREATER: return 5;
    case GL_NOTEQUAL: return 6;
    case GL_GEQUAL: return 7;
    case GL_ALWAYS: return 8;
    default: return 0;
  }
}

/// Without a texture it draws into the window's own framebuffer.
GraphicsState StateOf(const RasterState& raster, const Texture* target) {
  return {.Target = target ? target->Options().Format : TextureFormat::Rgba8,
          .Srgb = target ? target->Options().Srgb : true,
          .SourceBlend = BlendNumber(raster.Blend[0]),
          .DestinationBlend = BlendNumber(raster.Blend[1]),
          .DepthTest = DepthNumber(raster.DepthTest),
          .DepthWrite = raster.DepthWrite};
}

void RequireTargets(const PassOptions& options) {
  const auto refuse = [](const char* sentence) { throw ArgumentError("options", sentence); };
  // Null targets may only follow the set ones: {A, null} passes, while {null, A} and {A, null, B}
  // are refused. Targets relies on this when it takes the leading run.
  if (!std::ranges::is_partitioned(options.Targets, IsSet)) refuse("a target of the pass is null");
  for (const auto& target : options.Targets) {
    if (!target) break;
    const TextureFormat format = target->Options().Format;
    if (format == TextureFormat::Bc3 || format == TextureFormat::Depth)
      refuse("colour cannot be drawn into a compressed texture or a depth buffer");
    if (target->Size() != options.Targets.front()->Size())
      refuse("the targets of a pass have one size");
  }
  if (options.DepthBuffer && options.DepthBuffer->Size() != options.Targets.front()->Size())
    refuse("the depth buffer of a pass has the size of its targets");
}

// The corners reach from -1 to 3, so one triangle covers the whole square from -1 to 1. Its
// coordinates run from 0 to 2 and are therefore 0 to 1 across the part that shows. It is made once
// and kept in process state.
const Mesh& CoverTriangle() {
  auto& triangle = ProcessState::Get<DeviceState>().CoverTriangle;
  if (!triangle)
    triangle = Mesh::Create("Cover", {.Positions = {{-1, -1, 0}, {-1, 3, 0}, {3, -1, 0}},
                                      .Uvs = {{0, 0, 0, 0}, {0, 2, 0, 0}, {2, 0, 0, 0}},
                                      .SubMeshes = {{0, 1, 2}}});
  return *triangle;
}

/// What the print is told before the inputs of each step, so that one step is never taken for
/// another.
enum class Noted : std::uint8_t { Clear, ClearDepth, Draw, DrawGenerated, Cover };

const Shader& ShaderOf(const Material& material, const DrawOptions& options) {
  const Shader& shader = *material.GetShader();
  if (options.ShaderPass < 0 || options.ShaderPass >= shader.PassCount())
    throw ArgumentError("options", fmt::format("the shader \"{}\" has no pass {}", shader.Name(),
                                               options.ShaderPass));
  return shader;
}

}  // namespace

PassState::PassState(PassOptions options)
    : linear_(options.Space == ColorSpace::Linear),
      camera_(options.View, options.Projection),
      print_(options.Print) {
  // This stands before the check and the move, since the code after it takes the size and the
  // default depth buffer from the first target.
  if (std::ranges::none_of(options.Targets, IsSet)) options.Targets = {Device::WindowTarget()};
  RequireTargets(options);
  targets_ = std::move(options.Targets);
  size_ = targets_.front()->Size();
  depth_ = options.DepthBuffer ? options.DepthBuffer : targets_.front()->DepthBuffer();
  if (print_) {
    // Size and colour space hold for the whole pass, so they go into the print once, ahead of its
    // steps.
    print_->Add(size_);
    print_->Add(linear_);
  } else if (Context* context = Context::Current()) {
    ++context->Stats().Passes;
  }
  // The clears come last because they run as ordinary steps and need the targets, depth buffer and
  // print set above.
  if (options.Clear) Clear(*options.Clear);
  if (options.ClearDepth) ClearDepth();
}

// Sets no targets, so Framebuffer answers 0, the window's own framebuffer, and the viewport starts
// at the area's corner instead of at zero.
PassState::PassState(Rect screenArea, ColorSpace space)
    : origin_(screenArea.Min()), size_(screenArea.Size()), linear_(space == ColorSpace::Linear) {}

PassState::~PassState() {
  Context* context = Context::Current();
  // The context knows the bound pass by its address. Were it left there, a later pass made at the
  // same address would be taken for bound and would draw into this one's framebuffer.
  if (context && context->BoundPass() == this) context->SetBoundPass(nullptr);
}

void PassState::SetScissor(std::optional<Rect> area) {
  scissor_.reset();
  if (!area) return;
  const Rect inside = area->Intersection({0, 0, 1.f * size_.x, 1.f * size_.y});
  if (!area->HasArea() || !inside.HasArea()) {
    // An area that misses the pass becomes an empty scissor rather than none, since none would let
    // everything through.
    scissor_ = glm::ivec4(0);
    return;
  }
  // Both corners are rounded, not the size, so areas that share an edge still meet. In a pass of
  // 100 by 50, an area from (90.4, 10) to (120, 20.6) is cut to (100, 20.6) and gives the corner
  // (90, 10) and the size (10, 11).
  const Int2 min(glm::round(inside.Min()));
  scissor_ = glm::ivec4(min, Int2(glm::round(inside.Max())) - min);
}

std::span<const std::shared_ptr<Texture>> PassState::Targets() const {
  return {targets_.begin(), std::ranges::find_if_not(targets_, IsSet)};
}

Context* PassState::Bind() {
  // This comes before the context is asked for, so the targets count as changed even when there is
  // no device to draw with.
  for (const auto& target : Targets()) target->MarkChanged();
  Context* context = Context::Current();
  if (!context) return nullptr;
  if (context->BoundPass() != this) BindFramebuffer(*context);
  // Applied at every step, even if the pass was already bound, because SetScissor only stores the
  // area.
  context->Scissor(scissor_);
  return context;
}

void PassState::BindFramebuffer(Context& context) {
  glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer(context));
  glViewport(origin_.x, origin_.y, size_.x, size_.y);
  // Linear values are encoded on their way into sRGB textures. For the window's own framebuffer
  // the encoding is off.
  context.EncodeSrgb(linear_ && !Targets().empty());
  // This has to follow Framebuffer, which sets the bound pass to null whenever it builds a new
  // one.
  context.SetBoundPass(this);
}

unsigned PassState::Framebuffer(Context& context) {
  if (Targets().empty()) return 0;
  // The attachments serve as the key for kept framebuffers: colours from the front, depth in the
  // last place, and zero where there is none. Passes with equal attachments thus share one
  // framebuffer.
  Context::Attachments attached{};
  for (std::size_t index = 0; index < Targets().size(); ++index)
    attached[index] = targets_[index]->Storage().ReadyToDrawInto(context);
  if (depth_) attached.back() = depth_->Storage().ReadyToDrawInto(context);
  if (const GLuint kept = context.KeptFramebuffer(attached)) return kept;

  DeviceObject framebuffer(context, ObjectKind::Framebuffer);
  // The next line replaces whatever was bound. With no pass on record, a throw below cannot leave
  // an older pass looking bound.
  context.SetBoundPass(nullptr);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Name());
  for (std::size_t index = 0; index < Targets().size(); ++index)
    glFramebufferTexture2D(GL_FRAMEBUFFER, kAttachments[index], GL_TEXTURE_2D, attached[index], 0);
  if (depth_)
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, attached.back(), 0);
  // A new framebuffer writes only to its first colour attachment until it is told of the others.
  glDrawBuffers(static_cast<GLsizei>(Targets().size()), kAttachments.data());
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    throw NotSupportedError(
        fmt::format("this device cannot draw into \"{}\"", targets_.front()->Options().Name));
  return context.KeepFramebuffer(attached, std::move(framebuffer));
}

void PassState::Clear(Color color) {
  // The clear colour goes through the same encoding as drawn colours, so a linear pass has to hand
  // over linear channels.
  const Vec4 channels = linear_ ? color.Linear() : color.Channels();
  if (print_) {
    print_->Add(Noted::Clear);
    // glClear is held to the scissor, so the same clear under another scissor is a different step.
    NoteScissor();
    print_->Add(channels);
    return;
  }
  if (!Bind()) return;
  glClearColor(channels.r, channels.g, channels.b, channels.a);
  glClear(GL_COLOR_BUFFER_BIT);
}

void PassState::ClearDepth() {
  if (print_) {
    print_->Add(Noted::ClearDepth);
    NoteScissor();
    return;
  }
  Context* context = Bind();
  if (!context) return;
  // glClear leaves depth untouched while depth writes are off, as a draw without DepthWrite may
  // have left them.
  context->AllowDepthWrites();
  glClear(GL_DEPTH_BUFFER_BIT);
}

// Returns null when there is no context or the program cannot be used, and the callers then skip
// their draw. A shader pass out of range throws in either case, because ShaderOf runs first.
Context* PassState::Prepare(const Material& material, const DrawOptions& options,
                            const Viewpoint& camera) {
  const Shader& shader = ShaderOf(material, options);
  Context* context = Bind();
  if (!context) return nullptr;

  const ShaderPass& pass = shader.Document().Passes[options.ShaderPass];
  const int variant = pass.VariantFor(material.Keywords(), GlobalKeywords());
  const DrawInputs inputs{camera,   options.Model, size_, linear_, options.Properties,
                          material, Globals()};
  if (!shader.Programs().Get(*context, options.ShaderPass, variant).Use(*context, inputs))
    return nullptr;
  const RasterState raster = RasterStateOf(pass, inputs);
  // Only variants whose program could be used get this far, so a refused one is not recorded. A
  // pass without targets hands StateOf a null, which stands for the window.
  if (DrawnVariants::Recording())
    NoteDrawn(shader, options.ShaderPass, variant, StateOf(raster, targets_.front().get()));
  context->Apply(raster);
  return context;
}

// The counterpart of Prepare for a print. Whatever Prepare lets influence a draw has to be added
// here too, or two different draws would leave the same print.
void PassState::Note(const Material& material, const DrawOptions& options,
                     const Viewpoint& camera) {
  const Shader& shader = ShaderOf(material, options);
  const ShaderPass& pass = shader.Document().Passes[options.ShaderPass];
  const int variant = pass.VariantFor(material.Keywords(), GlobalKeywords());
  // Where the shader stands, and its name, in case one was let go and another made in its place.
  print_->Add(reinterpret_cast<std::uintptr_t>(&shader));
  print_->AddAll(std::span<const char>(shader.Name()));
  print_->Add(options.ShaderPass);
  print_->Add(variant);
  NoteScissor();
  const DrawInputs inputs{camera,   options.Model, size_, linear_, options.Properties,
                          material, Globals()};
  const RasterState raster = RasterStateOf(pass, inputs);
  print_->Add(raster.Blend);
  print_->Add(raster.DepthTest);
  print_->Add(raster.DepthWrite);
  print_->Add(raster.Cull);
  print_->Add(raster.FrontFace);
  // The inputs that the program itself reads are added only with a context, since the program is
  // fetched through it.
  if (Context* context = Context::Current())
    shader.Programs().Get(*context, options.ShaderPass, variant).Note(*context, inputs, *print_);
}

void PassState::NoteScissor() {
  // No scissor and an empty one both add four zeros below, so this flag is what tells drawing
  // everywhere from drawing nothing.
  print_->Add(scissor_.has_value());
  print_->Add(scissor_.value_or(glm::ivec4(0)));
}

void PassState::Draw(const Mesh& mesh, const Material& material, const DrawOptions& options) {
  const auto& subMeshes = mesh.Data().SubMeshes;
  // A sub-mesh that is out of range or empty is passed over before the print is touched, so it
  // leaves no trace there either.
  if (options.SubMesh < 0 || options.SubMesh >= std::ssize(subMeshes)) return;
  if (subMeshes[options.SubMesh].empty()) return;
  if (print_) {
    print_->Add(Noted::Draw);
    // Serial and revision stand in for the mesh's contents, which are not read into the print.
    print_->Add(mesh.Serial());
    print_->Add(mesh.Revision());
    print_->Add(options.SubMesh);
    Note(material, options, camera_);
    return;
  }
  if (Context* context = Prepare(material, options, camera_))
    mesh.Buffers().Draw(*context, mesh, options.SubMesh);
}

void PassState::DrawGenerated(const Material& material, int vertices, int instances,
                              const DrawOptions& options) {
  if (vertices < 1 || instances < 1) return;
  if (print_) {
    print_->Add(Noted::DrawGenerated);
    print_->Add(vertices);
    print_->Add(instances);
    Note(material, options, camera_);
    return;
  }
  Context* context = Prepare(material, options, camera_);
  if (!context) return;
  DeviceObject& noVertices = ProcessState::Get<DeviceState>().NoVertices;
  // The core profile draws only with a vertex array bound, even when the shader reads no
  // attributes, so an empty one is kept for this.
  if (!noVertices) noVertices = DeviceObject(*context, ObjectKind::VertexArray);
  context->BindVertexArray(noVertices.Name());
  glDrawArraysInstanced(GL_TRIANGLES, 0, vertices, instances);
  ++context->Stats().Draws;
  // Widened before the product: 3000 vertices are 1000 triangles, and 3,000,000 instances of them
  // make 3,000,000,000, too many for a 32-bit int.
  context->Stats().Triangles += std::int64_t{vertices / 3} * instances;
}

void PassState::Cover(const Material& material, const DrawOptions& options) {
  if (print_) {
    print_->Add(Noted::Cover);
    // The default viewpoint has identity matrices, so the pass's own camera does not move the
    // triangle. The mesh is not noted, because Cover has just the one.
    Note(material, options, Viewpoint());
    return;
  }
  if (Context* context = Prepare(material, options, Viewpoint())) {
    const Mesh& triangle = CoverTriangle();
    triangle.Buffers().Draw(*context, triangle, 0);
  }
}

}  // namespace quennath::render::detail
