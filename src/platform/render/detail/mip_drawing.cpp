#include "platform/render/detail/mip_drawing.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/log.h"
#include "core/process_state.h"
#include "platform/render/detail/device_state.h"
#include "platform/render/texture.h"

namespace quennath::render::detail {
namespace {

constexpr std::string_view kVertex = R"(
void main() {
  // One triangle that covers the target.
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The larger mip is the texture's only one while this draws, so it is read at level 0.
constexpr std::string_view kFragment = R"(
uniform sampler2D uLarger;
out vec4 outColor;
void main() {
  ivec2 last = textureSize(uLarger, 0) - 1;
  ivec2 at = ivec2(gl_FragCoord.xy) * 2;
  ivec2 next = min(at + 1, last);
  outColor = 0.25 * (texelFetch(uLarger, at, 0) + texelFetch(uLarger, ivec2(next.x, at.y), 0) +
                     texelFetch(uLarger, ivec2(at.x, next.y), 0) + texelFetch(uLarger, next, 0));
}
)";

std::string Header(const Context& context) {
  return context.Can().Embedded ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                : "#version 330 core\n";
}

GLuint Stage(const Context& context, GLenum stage, std::string_view body) {
  const std::string source = Header(context) + std::string(body);
  const char* text = source.c_str();
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  return shader;
}

/// The program, made on first use; zero when the driver refuses it.
GLuint Program(Context& context) {
  DeviceState& device = ProcessState::Get<DeviceState>();
  if (device.MipProgram) return device.MipProgramReady ? device.MipProgram.Name() : 0;
  device.MipProgram = DeviceObject(context, ObjectKind::Program);
  const GLuint program = device.MipProgram.Name();
  for (const auto& [stage, body] :
       {std::pair{GL_VERTEX_SHADER, kVertex}, std::pair{GL_FRAGMENT_SHADER, kFragment}}) {
    const GLuint shader = Stage(context, stage, body);
    glAttachShader(program, shader);
    glDeleteShader(shader);
  }
  glLinkProgram(program);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) {
    log::Warning("The mip program does not link, so mips are left to the driver");
    return 0;
  }
  device.MipProgramReady = true;
  context.UseProgram(program);
  glUniform1i(glGetUniformLocation(program, "uLarger"), Context::kEditingUnit);
  return program;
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

void DrawMips(Context& context, GLuint texture, Int2 size, int mips) {
  const GLuint program = Program(context);
  if (!program) {
    glGenerateMipmap(GL_TEXTURE_2D);
    return;
  }
  DeviceState& device = ProcessState::Get<DeviceState>();
  if (!device.MipFramebuffer)
    device.MipFramebuffer = DeviceObject(context, ObjectKind::Framebuffer);
  if (!device.NoVertices) device.NoVertices = DeviceObject(context, ObjectKind::VertexArray);

  context.SetBoundPass(nullptr);
  glBindFramebuffer(GL_FRAMEBUFFER, device.MipFramebuffer.Name());
  context.Scissor(std::nullopt);
  context.Apply(RasterState{});
  context.EncodeSrgb(true);
  context.UseProgram(program);
  context.BindVertexArray(device.NoVertices.Name());
  for (int mip = 1; mip < mips; ++mip) {
    const Int2 extent = MipSize(size, mip);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, mip - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, mip - 1);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, mip);
    glViewport(0, 0, extent.x, extent.y);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }
  // The framebuffer keeps nothing alive, and the texture samples every mip again.
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 1000);
}

}  // namespace quennath::render::detail
