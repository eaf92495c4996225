/*
 * Assembles the GLSL text of one shader variant, has it built, and finds out later whether that
 * worked. The constructor either has the driver build at once or leaves the text with a batch; the
 * link result is first asked for in `Complete`, which `Use` and `Note` both go through.
 * `ShaderPrograms` makes a program when its variant is first requested, and again once the device
 * object behind it is gone.
 */
#include "platform/render/detail/program.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include <fmt/core.h>

#include "core/log.h"
#include "core/strings.h"
#include "platform/render/detail/mesh_buffers.h"
#include "platform/render/mesh.h"
#include "platform/render/shader.h"

namespace quennath::render::detail {
namespace {

constexpr std::string_view kEmbeddedVersion = R"(#version 300 es
precision highp float;
precision highp int;
precision highp sampler2D;
)";

constexpr std::string_view kBuiltInUniforms =
    R"(uniform mat4 uModel, uView, uProjection, uViewProjection, uModelViewProjection;
uniform mat3 uNormalMatrix;
uniform vec3 uCameraPosition;
uniform vec4 uTargetSize;
uniform float uLinearSpace;
uniform float uSeconds;
)";

// `varying` becomes `out` here and `in` in `FragmentInterface`, so one declaration given to both
// stages connects them.
std::string VertexInterface() {
  std::string text = "#define VERTEX\n#define varying out\n";
  const auto add = [&](GLuint attribute, std::string_view declaration) {
    text += fmt::format("layout(location = {}) in {};\n", attribute, declaration);
  };
  add(kPositionAttribute, "vec3 inPosition");
  add(kNormalAttribute, "vec3 inNormal");
  add(kColorAttribute, "vec4 inColor");
  add(kUvAttribute, "vec4 inUv");
  for (int extra = 0; extra < MeshData::kMostExtras; ++extra)
    add(kFirstExtraAttribute + extra, fmt::format("vec4 inExtra{}", extra));
  return text;
}

std::string FragmentInterface(int outputs) {
  std::string text =
      "#define FRAGMENT\n#define varying in\nlayout(location = 0) out vec4 outColor;\n";
  for (int output = 1; output < outputs; ++output)
    text += fmt::format("layout(location = {0}) out vec4 outColor{0};\n", output);
  return text;
}

/// Drivers write a line's number as "0:12(3)", "ERROR: 0:12:" or "0(12)".
std::optional<int> LineNamedIn(std::string_view complaint) {
  // `npos` is the largest value, so `min` picks the earlier match and yields `npos` only when
  // neither form occurs. "ERROR: 0:12:" loses everything through "0:", and the digits that follow
  // give 12.
  const std::size_t start = std::min(complaint.find("0:"), complaint.find("0("));
  if (start == complaint.npos) return std::nullopt;
  complaint.remove_prefix(start + 2);
  return ParseInt32(complaint.substr(0, complaint.find_first_not_of("0123456789")));
}

template <class Read>
std::string DriverLog(GLuint object, Read read) {
  // Zeroed, so that a driver that writes nothing yields an empty string; a log beyond 4095
  // characters is cut.
  std::array<char, 4096> text{};
  read(object, text.size(), nullptr, text.data());
  return text.data();
}

}  // namespace

Program::Program(Context& context, const ShaderDocument& document, const ShaderPass& pass,
                 int variant, const std::shared_ptr<CompileBatch>& batch)
    : document_(document), pass_(pass), variant_(variant), object_(context, ObjectKind::Program) {
  ProgramSources sources{Source(context, GL_VERTEX_SHADER), Source(context, GL_FRAGMENT_SHADER)};
  if (batch) {
    batch->Add(object_.Name(), std::move(sources));
    pending_ = batch;
  } else {
    BuildProgram(object_.Name(), sources);
  }
}

Program::~Program() {
  if (pending_) pending_->Wait();
}

const std::vector<SourceLine>& Program::Lines(GLenum stage) const {
  return stage == GL_VERTEX_SHADER ? pass_.Vertex : pass_.Fragment;
}

std::string Program::Preamble(const Context& context, GLenum stage) const {
  std::string text(context.Can().Embedded ? kEmbeddedVersion : "#version 330 core\n");
  for (const std::string& keyword : pass_.KeywordsOf(variant_))
    text += fmt::format("#define {} 1\n", keyword);
  text += kBuiltInUniforms;
  text += stage == GL_VERTEX_SHADER ? VertexInterface() : FragmentInterface(pass_.Outputs);
  return text;
}

std::string Program::Source(const Context& context, GLenum stage) const {
  std::string source = Preamble(context, stage);
  // One newline per `SourceLine`: `Complaints` relies on it to turn a driver's line number back
  // into an index.
  for (const SourceLine& line : Lines(stage)) source.append(line.Text).push_back('\n');
  return source;
}

// A batched program is judged by the batch's flag, without a call to the driver. Where parallel
// compiling is not offered there is no completion status to ask for, so the answer is yes.
bool Program::IsReady(const Context& context) const {
  if (completed_) return true;
  if (pending_) return pending_->IsDone();
  if (!context.Can().ParallelCompile) return true;
  GLint ready = GL_FALSE;
  glGetProgramiv(object_.Name(), GL_COMPLETION_STATUS_KHR, &ready);
  return ready;
}

bool Program::Complete(Context& context) {
  // Marked before the outcome is known, so a failed program is neither retried nor logged again;
  // later calls only report whether `uniforms_` exists.
  if (std::exchange(completed_, true)) return uniforms_.has_value();
  // The link status can be read only after the compiler's thread is through. Clearing `pending_`
  // also spares the destructor a wait.
  if (pending_) std::exchange(pending_, nullptr)->Wait();
  try {
    GLint linked = GL_FALSE;
    glGetProgramiv(object_.Name(), GL_LINK_STATUS, &linked);
    if (!linked) throw ShaderError(Complaints(context));
    context.UseProgram(object_.Name());
    uniforms_.emplace(object_.Name(), document_, pass_.Origin);
  } catch (const ShaderError& error) {
    log::Error("The shader \"{}\" does not compile:\n{}", document_.Name, error.what());
  }
  return uniforms_.has_value();
}

std::string Program::Complaints(const Context& context) const {
  std::array<GLuint, 2> shaders{};
  glGetAttachedShaders(object_.Name(), shaders.size(), nullptr, shaders.data());
  std::string complaints;
  for (const GLuint shader : shaders) {
    GLint stage = 0;
    glGetShaderiv(shader, GL_SHADER_TYPE, &stage);
    const auto& lines = Lines(stage);
    const auto firstLine = std::ranges::count(Preamble(context, stage), '\n') + 1;
    const std::string driverLog = DriverLog(shader, glGetShaderInfoLog);
    for (const std::string_view complaint : Split(driverLog, '\n')) {
      if (complaint.empty()) continue;
      const auto index = LineNamedIn(complaint).value_or(0) - firstLine;
      const bool known = index >= 0 && index < std::ssize(lines);
      complaints += fmt::format("{}: {}\n", known ? lines[index].Origin : pass_.Origin, complaint);
    }
  }
  return fmt::format("{}{}: {}", complaints, pass_.Origin,
                     DriverLog(object_.Name(), glGetProgramInfoLog));
}

bool Program::Use(Context& context, const DrawInputs& inputs) {
  if (!Complete(context)) return false;
  context.UseProgram(object_.Name());
  uniforms_->Fill(context, inputs);
  return true;
}

// Whether the program works is noted first, and the uniforms only if it does, as `uniforms_` is
// empty otherwise.
void Program::Note(Context& context, const DrawInputs& inputs, DrawPrint& print) {
  const bool usable = Complete(context);
  print.Add(usable);
  if (usable) uniforms_->Note(inputs, print);
}

ShaderPrograms::ShaderPrograms(const ShaderDocument& document) : document_(document) {
  for (const ShaderPass& pass : document.Passes) passes_.emplace_back(pass.VariantCount());
}

// `pass` and `variant` must be valid indices. `batch` matters only when a program is made here.
// Replacing one that lost its device object destroys it, which ends earlier references to it.
Program& ShaderPrograms::Get(Context& context, int pass, int variant,
                             const std::shared_ptr<CompileBatch>& batch) {
  auto& program = passes_[pass][variant];
  if (!program || !program->IsResident())
    program = std::make_unique<Program>(context, document_, document_.Passes[pass], variant, batch);
  return *program;
}

}  // namespace quennath::render::detail
