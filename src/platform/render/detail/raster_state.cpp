/*
 * Translates a pass's render settings into OpenGL values for one draw. Each setting is a number,
 * fixed in the pass or read from a property, that indexes one of the tables; `RasterStateOf`
 * gathers the results and adapts them to the model matrix.
 */
#include "platform/render/detail/raster_state.h"

#include <array>
#include <span>
#include <variant>

namespace quennath::render::detail {
namespace {

// By the numbers of docs/shaders.md.
constexpr GLenum kBlendFactors[] = {GL_ZERO,
                                    GL_ONE,
                                    GL_DST_COLOR,
                                    GL_SRC_COLOR,
                                    GL_ONE_MINUS_DST_COLOR,
                                    GL_SRC_ALPHA,
                                    GL_ONE_MINUS_SRC_COLOR,
                                    GL_DST_ALPHA,
                                    GL_ONE_MINUS_DST_ALPHA,
                                    GL_SRC_ALPHA_SATURATE,
                                    GL_ONE_MINUS_SRC_ALPHA};
constexpr GLenum kDepthTests[] = {GL_NONE,    GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                  GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
constexpr GLenum kSwitches[] = {GL_FALSE, GL_TRUE};
constexpr GLenum kCulledFaces[] = {GL_NONE, GL_FRONT, GL_BACK};

// A property counts only if it is found and holds a float; otherwise the pass's own number is
// used. Fractions are cut, so 5.9 picks blend factor 5, `GL_SRC_ALPHA`. The range is checked
// before the cast, and -1, 11 or NaN falls back to entry 0.
GLenum Choose(std::span<const GLenum> choices, const StateValue& state, const DrawInputs& inputs) {
  const float* bound = state.Property ? std::get_if<float>(inputs.Find(*state.Property)) : nullptr;
  const float number = bound ? *bound : state.Number;
  const bool known = number >= 0 && number < choices.size();
  return choices[known ? static_cast<std::size_t>(number) : 0];
}

std::array<GLenum, 4> BlendOf(const ShaderPass& pass, const DrawInputs& inputs) {
  const auto factor = [&](const StateValue& state) { return Choose(kBlendFactors, state, inputs); };
  const GLenum source = factor(pass.Blend[0]);
  const GLenum destination = factor(pass.Blend[1]);
  // Without separate alpha factors, alpha 0.5 over an opaque target gives 0.5 + 0.5 = 1 with
  // `GL_ONE`, where `GL_SRC_ALPHA` would give 0.25 + 0.5 = 0.75.
  if (const auto& alpha = pass.AlphaBlend)
    return {source, destination, factor((*alpha)[0]), factor((*alpha)[1])};
  // Weighting alpha by itself would leave holes in an opaque target.
  return {source, destination, source == GL_SRC_ALPHA ? GL_ONE : source, destination};
}

}  // namespace

RasterState RasterStateOf(const ShaderPass& pass, const DrawInputs& inputs) {
  // A negative determinant, as from a scale of (-1, 1, 1), reverses the winding of triangles, so
  // the front face is swapped to keep culling the same side.
  const bool mirrored = glm::determinant(glm::mat3(inputs.Model)) < 0;
  RasterState state{
      .Blend = BlendOf(pass, inputs),
      .DepthTest = Choose(kDepthTests, pass.DepthTest, inputs),
      .DepthWrite = Choose(kSwitches, pass.DepthWrite, inputs) == GL_TRUE,
      .Cull = Choose(kCulledFaces, pass.Cull, inputs),
      .FrontFace = static_cast<GLenum>(mirrored ? GL_CCW : GL_CW),
  };
  // Such a test rejects nothing and stores nothing. With depth writing on it has to stay, since
  // OpenGL writes no depth while the test is disabled.
  if (state.DepthTest == GL_ALWAYS && !state.DepthWrite) state.DepthTest = GL_NONE;
  return state;
}

}  // namespace quennath::render::detail
