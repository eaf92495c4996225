/*
 * Builds small shader programs at run time, one for each number of textures filled together, and
 * uses them to draw each mip from the one before it. DrawsMips and DrawsMipsTogether answer from
 * the device's abilities, the second by making the program as well. DrawMips then draws, or has
 * the driver generate the mips when the program was refused. The programs, the framebuffer and the
 * empty vertex array live in DeviceState and are made on first use, so later calls share them.
 * Nothing here binds the textures to the editing units; the caller must have done so.
 */
#include "platform/render/detail/mip_drawing.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/core.h>

#include "core/errors.h"
#include "core/log.h"
#include "core/process_state.h"
#include "platform/render/detail/device_state.h"
#include "platform/render/texture.h"

namespace quennath::render::detail {
namespace {

// Vertices 0, 1 and 2 give the corners (0,0), (2,0) and (0,2), so the positions (-1,-1), (3,-1)
// and (-1,3), and the draw needs no vertex buffer.
constexpr std::string_view kVertex = R"(
void main() {
  // One triangle that covers the target.
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Each larger mip is its texture's only one while this draws, so it is read at level 0. The
// outputs are written out one by one: samplers can only be indexed by constants.
constexpr std::string_view kMean = R"(
vec4 Mean(sampler2D larger) {
  ivec2 last = textureSize(larger, 0) - 1;
  ivec2 at = ivec2(gl_FragCoord.xy) * 2;
  ivec2 next = min(at + 1, last);
  return 0.25 * (texelFetch(larger, at, 0) + texelFetch(larger, ivec2(next.x, at.y), 0) +
                 texelFetch(larger, ivec2(at.x, next.y), 0) + texelFetch(larger, next, 0));
}
)";

std::string Fragment(int count) {
  std::string source = fmt::format("uniform sampler2D uLarger[{}];\n", count);
  for (int output = 0; output < count; ++output)
    source += fmt::format("layout(location = {0}) out vec4 outColor{0};\n", output);
  // Mean holds its second texel to the last one. On a side of 1, both at and last are 0, so that
  // texel is read twice instead of one outside the mip.
  source += kMean;
  source += "void main() {\n";
  for (int output = 0; output < count; ++output)
    source += fmt::format("  outColor{0} = Mean(uLarger[{0}]);\n", output);
  return source + "}\n";
}

std::string Header(const Context& context) {
  return context.Can().Embedded ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                : "#version 330 core\n";
}

// The header goes first because GLSL wants #version before any other code. A compile error is not
// looked at here; it shows as a failed link in Program.
GLuint Stage(const Context& context, GLenum stage, std::string_view body) {
  const std::string source = Header(context) + std::string(body);
  const char* text = source.c_str();
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  return shader;
}

/// The program that fills `count` textures at once, made on first use; zero when the driver
/// refuses it.
GLuint Program(Context& context, int count) {
  DeviceState::MipProgram& kept = ProcessState::Get<DeviceState>().MipPrograms.at(count - 1);
  // An object that is not Ready was refused by the driver earlier, so the build is not tried again
  // and the warning is not repeated.
  if (kept.Object) return kept.Ready ? kept.Object.Name() : 0;
  kept.Object = DeviceObject(context, ObjectKind::Program);
  const GLuint program = kept.Object.Name();
  const std::string fragment = Fragment(count);
  for (const auto& [stage, body] : {std::pair{GL_VERTEX_SHADER, kVertex},
                                    std::pair{GL_FRAGMENT_SHADER, std::string_view(fragment)}}) {
    const GLuint shader = Stage(context, stage, body);
    glAttachShader(program, shader);
    // Deletion waits for as long as the shader is attached, so the program can still link with it.
    glDeleteShader(shader);
  }
  glLinkProgram(program);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) {
    log::Warning(
        "The mip program for {} textures does not link, so their mips are drawn apart or "
        "left to the driver",
        count);
    return 0;
  }
  kept.Ready = true;
  // glUniform1iv writes to the program in use, so this comes first. The units stay with the
  // program and are set just this once.
  context.UseProgram(program);
  std::array<GLint, Context::kEditingUnits> units{};
  for (int unit = 0; unit < count; ++unit) units[unit] = Context::kEditingUnit + unit;
  glUniform1iv(glGetUniformLocation(program, "uLarger"), count, units.data());
  return program;
}

constexpr std::array<GLenum, Context::kEditingUnits> kOutputs{
    GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1, GL_COLOR_ATTACHMENT2, GL_COLOR_ATTACHMENT3};

/// Has each texture sample its mips from `mip` to `largest` only; the last one's editing unit is
/// left selected.
void SampleOnly(Context& context, int count, int mip, int largest) {
  for (int unit = 0; unit < count; ++unit) {
    context.SelectUnit(Context::kEditingUnit + unit);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, mip);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, largest);
  }
}

void Attach(std::span<const GLuint> textures, int mip) {
  for (std::size_t output = 0; output < textures.size(); ++output)
    glFramebufferTexture2D(GL_FRAMEBUFFER, kOutputs[output], GL_TEXTURE_2D, textures[output], mip);
}

}  // namespace

bool DrawsMips(const Context& context, TextureFormat format) {
  switch (format) {
    case TextureFormat::Rgba8:
    case TextureFormat::R8: return true;
    case TextureFormat::Rgba16F: return context.Can().HalfFloatTargets;
    case TextureFormat::Rgba32F: return context.Can().FloatTargets;
    case TextureFormat::Bc3:
    case TextureFormat::Depth: break;
  }
  return false;
}

bool DrawsMipsTogether(Context& context, int count) {
  // The range is tested before Program is called, which looks up count - 1 with at and would throw
  // for a count of 0.
  return count >= 1 && count <= std::min(Context::kEditingUnits, context.Can().DrawBuffers) &&
         Program(context, count) != 0;
}

void DrawMips(Context& context, std::span<const GLuint> textures, Int2 size, int mips) {
  const int count = static_cast<int>(textures.size());
  if (count < 1 || count > Context::kEditingUnits)
    throw ArgumentError("textures",
                        fmt::format("mips are drawn for 1 to {} textures at once, not {}",
                                    Context::kEditingUnits, count));
  const GLuint program = Program(context, count);
  if (!program) {
    for (int unit = 0; unit < count; ++unit) {
      context.SelectUnit(Context::kEditingUnit + unit);
      // This acts on the texture of the selected unit and starts from its base level, hence the
      // caller's duty to bind each texture with its first mip as base.
      glGenerateMipmap(GL_TEXTURE_2D);
    }
    return;
  }
  DeviceState& device = ProcessState::Get<DeviceState>();
  if (!device.MipFramebuffer)
    device.MipFramebuffer = DeviceObject(context, ObjectKind::Framebuffer);
  if (!device.NoVertices) device.NoVertices = DeviceObject(context, ObjectKind::VertexArray);

  // The framebuffer changes behind the bound pass, so that pass is forgotten and will bind its own
  // again at its next step.
  context.SetBoundPass(nullptr);
  glBindFramebuffer(GL_FRAMEBUFFER, device.MipFramebuffer.Name());
  // The list of outputs belongs to the framebuffer, so it is sent only when the count differs from
  // the last call's.
  if (std::exchange(device.MipOutputs, count) != count) glDrawBuffers(count, kOutputs.data());
  context.Scissor(std::nullopt);
  context.Apply(RasterState{});
  // An sRGB texture is read as linear values, so the mean has to be encoded again as it is
  // written.
  context.EncodeSrgb(true);
  context.UseProgram(program);
  context.BindVertexArray(device.NoVertices.Name());
  for (int mip = 1; mip < mips; ++mip) {
    const Int2 extent = MipSize(size, mip);
    // Sampling is narrowed to the larger mip so that no draw reads the level it writes. With mips
    // at 4, the draws read 0, 1 and 2 and write 1, 2 and 3.
    SampleOnly(context, count, mip - 1, mip - 1);
    Attach(textures, mip);
    glViewport(0, 0, extent.x, extent.y);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++context.Stats().MipDraws;
  }
  // The framebuffer keeps nothing alive, and the textures sample every mip again.
  constexpr std::array<GLuint, Context::kEditingUnits> kNone{};
  Attach(std::span(kNone).first(textures.size()), 0);
  SampleOnly(context, count, 0, 1000);
}

}  // namespace quennath::render::detail
