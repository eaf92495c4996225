/*
 * Mirrors the driver's state in members and passes on only the changes that differ from them. The
 * constructor asks what the driver can do, throws when something essential is lacking, and brings
 * the switches and the depth and face settings to the members' defaults. The setters then compare
 * with their member and update it along with the driver, so a call that changes the same state
 * elsewhere would make the mirror wrong. `Delete` keeps the mirror true when names are freed and
 * drops the kept framebuffers that used a deleted texture.
 */
#include "platform/render/detail/context.h"

#include <algorithm>
#include <utility>

#include "core/errors.h"
#include "core/process_state.h"
#include "platform/render/detail/device_state.h"
#include "platform/render/detail/mesh_buffers.h"

namespace quennath::render::detail {
namespace {

bool Has(const char* extension) { return epoxy_has_gl_extension(extension); }

int Limit(GLenum name) {
  // Stays 0 if the driver does not know the name, since a failed query writes nothing.
  GLint value = 0;
  glGetIntegerv(name, &value);
  return value;
}

void Switch(GLenum capability, bool on) {
  if (on)
    glEnable(capability);
  else
    glDisable(capability);
}

// The window's context must be current, as these questions go to the driver. Versions count as ten
// times the major plus the minor number, so 33 is 3.3.
Capabilities AskDriver() {
  const bool desktop = epoxy_is_desktop_gl();
  if (epoxy_gl_version() < (desktop ? 33 : 30))
    throw NotSupportedError("Quennath needs a graphics driver with OpenGL 3.3 or OpenGL ES 3.0.");
  // Converting in shaders instead would cost up to two further layers in every pass.
  if (!Has("GL_EXT_texture_sRGB_decode") || !(desktop || Has("GL_EXT_sRGB_write_control")))
    throw NotSupportedError("Quennath needs a graphics driver that can switch sRGB conversion.");

  // Float targets bring half-float ones with them below, while an embedded driver may offer the
  // half-float ones alone.
  const bool floatTargets = desktop || Has("GL_EXT_color_buffer_float");
  // The count of draw buffers is the smaller of two limits, so 8 outputs with 4 attachments make
  // 4, and it never falls below 1.
  return {
      .Embedded = !desktop,
      .Bc3 = Has("GL_EXT_texture_compression_s3tc") &&
             Has(desktop ? "GL_EXT_texture_sRGB" : "GL_EXT_texture_compression_s3tc_srgb"),
      .HalfFloatTargets = floatTargets || Has("GL_EXT_color_buffer_half_float"),
      .FloatTargets = floatTargets,
      .FloatFiltering = desktop || Has("GL_OES_texture_float_linear"),
      .ParallelCompile = Has("GL_KHR_parallel_shader_compile"),
      // Every fragment shaded where the pipeline's statistics are kept, else those that pass; an
      // embedded driver tells only whether any passed.
      .FragmentQuery = epoxy_gl_version() >= 46 || Has("GL_ARB_pipeline_statistics_query")
                           ? GLenum{GL_FRAGMENT_SHADER_INVOCATIONS_ARB}
                       : desktop ? GLenum{GL_SAMPLES_PASSED}
                                 : GLenum{0},
      .LargestTexture = Limit(GL_MAX_TEXTURE_SIZE),
      .DrawBuffers =
          std::max(std::min(Limit(GL_MAX_DRAW_BUFFERS), Limit(GL_MAX_COLOR_ATTACHMENTS)), 1),
  };
}

}  // namespace

Context* Context::Current() {
  // The result is null both before there is a device state and while that state holds no context.
  const DeviceState* device = ProcessState::Find<DeviceState>();
  return device ? device->Graphics.get() : nullptr;
}

Context::Context() : capabilities_(AskDriver()) {
  // The window's context may have served an earlier device, so nothing is taken for granted.
  for (GLenum capability :
       {GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE, GL_SCISSOR_TEST, GL_DITHER, GL_FRAMEBUFFER_SRGB})
    glDisable(capability);
  glDepthMask(GL_TRUE);
  glFrontFace(GL_CCW);
  glActiveTexture(GL_TEXTURE0);
  // Rows are packed without padding. At the driver's default alignment of 4, a row of 5
  // single-byte pixels would be taken to fill 8 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // A draw whose mesh supplies no colour array reads this constant, white, instead.
  glVertexAttrib4f(kColorAttribute, 1, 1, 1, 1);
}

void Context::Apply(const RasterState& state) {
  if (state.Blend != raster_.Blend) ApplyBlend(state.Blend);
  if (state.DepthTest != raster_.DepthTest) {
    Switch(GL_DEPTH_TEST, state.DepthTest != GL_NONE);
    // `GL_NONE` only says that the test is off and is no comparison the driver accepts. The
    // function is set again when the test returns, because the states then differ. Culling below
    // works alike.
    if (state.DepthTest != GL_NONE) glDepthFunc(state.DepthTest);
  }
  if (state.DepthWrite != raster_.DepthWrite) glDepthMask(state.DepthWrite);
  if (state.Cull != raster_.Cull) {
    Switch(GL_CULL_FACE, state.Cull != GL_NONE);
    if (state.Cull != GL_NONE) glCullFace(state.Cull);
  }
  if (state.FrontFace != raster_.FrontFace) glFrontFace(state.FrontFace);
  raster_ = state;
}

void Context::ApplyBlend(const std::array<GLenum, 4>& factors) {
  // The default factors, one and zero, simply replace what is there, so blending can be off for
  // them.
  Switch(GL_BLEND, factors != RasterState{}.Blend);
  glBlendFuncSeparate(factors[0], factors[1], factors[2], factors[3]);
}

void Context::AllowDepthWrites() {
  // A depth clear obeys the depth mask, so it would do nothing while writes are off. Noting the
  // change in `raster_` lets the next `Apply` turn them off again.
  if (!std::exchange(raster_.DepthWrite, true)) glDepthMask(GL_TRUE);
}

void Context::EncodeSrgb(bool on) {
  if (std::exchange(encodesSrgb_, on) != on) Switch(GL_FRAMEBUFFER_SRGB, on);
}

void Context::Scissor(const std::optional<glm::ivec4>& box) {
  if (box == scissor_) return;
  Switch(GL_SCISSOR_TEST, box.has_value());
  if (box) glScissor(box->x, box->y, box->z, box->w);
  scissor_ = box;
}

void Context::UseProgram(GLuint program) {
  if (std::exchange(program_, program) != program) glUseProgram(program);
}

void Context::BindVertexArray(GLuint vertexArray) {
  if (std::exchange(vertexArray_, vertexArray) != vertexArray) glBindVertexArray(vertexArray);
}

void Context::BindTexture(int unit, GLuint texture) {
  // Returns without selecting the unit, so a caller that goes on to edit the texture must call
  // `SelectUnit` itself.
  if (std::exchange(textures_[unit], texture) == texture) return;
  SelectUnit(unit);
  glBindTexture(GL_TEXTURE_2D, texture);
}

void Context::SelectUnit(int unit) {
  if (std::exchange(unit_, unit) != unit) glActiveTexture(GL_TEXTURE0 + unit);
}

GLuint Context::KeptFramebuffer(const Attachments& attached) const {
  const auto kept = std::ranges::find(framebuffers_, attached, &Kept::Attached);
  return kept == framebuffers_.end() ? 0 : kept->Framebuffer.Name();
}

GLuint Context::KeepFramebuffer(const Attachments& attached, DeviceObject framebuffer) {
  // Read before the move, which leaves the name at 0.
  const GLuint name = framebuffer.Name();
  framebuffers_.push_back({attached, std::move(framebuffer)});
  return name;
}

// The driver hands names out again, so none may be remembered as bound once it is deleted.
void Context::Delete(ObjectKind kind, GLuint name) {
  switch (kind) {
    case ObjectKind::Texture: {
      // The driver itself unbinds a deleted texture from the units of the current context, so the
      // mirror follows without a call.
      std::ranges::replace(textures_, name, GLuint{0});
      // Whatever pass is bound binds its framebuffer again, should that have been one of these.
      std::vector<Kept> gone;
      for (auto kept = framebuffers_.begin(); kept != framebuffers_.end();) {
        if (std::ranges::find(kept->Attached, name) == kept->Attached.end()) {
          ++kept;
          continue;
        }
        // Destroying the entry calls `Delete` again for its framebuffer. Moved into `gone`, it
        // does so once the walk over the list is done, and still before the texture goes.
        gone.push_back(std::move(*kept));
        kept = framebuffers_.erase(kept);
        boundPass_ = nullptr;
      }
      gone.clear();
      glDeleteTextures(1, &name);
      break;
    }
    case ObjectKind::VertexArray:
      if (vertexArray_ == name) vertexArray_ = 0;
      glDeleteVertexArrays(1, &name);
      break;
    case ObjectKind::Program:
      // A program in use would only be marked for deletion and live on until another took its
      // place.
      if (program_ == name) UseProgram(0);
      glDeleteProgram(name);
      break;
    case ObjectKind::Framebuffer: glDeleteFramebuffers(1, &name); break;
    case ObjectKind::Buffer: glDeleteBuffers(1, &name); break;
  }
}

}  // namespace quennath::render::detail
