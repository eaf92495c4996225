/*
 * Supplies a program's uniforms for each draw. The constructor asks GL once for the active
 * uniforms, gives each 2D sampler a texture unit, and keeps for the others a copy of the numbers
 * last sent. Fill sends the numbers that changed and binds the textures, while Note adds the same
 * numbers and the textures' identities to a DrawPrint. Both get their numbers from Gather, which
 * picks one source for each uniform. The GL calls that set uniforms act on the program in use, so
 * it must be this one during construction and Fill.
 */
#include "platform/render/detail/uniforms.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>
#include <utility>
#include <variant>

#include <fmt/core.h>
#include <glm/gtc/type_ptr.hpp>

#include "core/clock.h"
#include "platform/render/detail/texture_storage.h"
#include "platform/render/shader.h"

namespace quennath::render::detail {
namespace {

constexpr std::string_view kTexelSizeSuffix = "_TexelSize";

// Lets all built-ins share the type Mat4. Matrices are stored by column, so the vector's numbers
// come first, and Send fills a float or a vec4 from the front.
Mat4 AsColumn(Vec4 vector) { return {vector, Vec4(0), Vec4(0), Vec4(0)}; }

// The cofactors rather than the inverse, so that a scale of zero divides nothing.
Mat4 NormalMatrix(const DrawInputs& inputs) {
  const glm::mat3 model(inputs.Model);
  // The cofactors are the inverse transpose times the determinant, so a mirrored model would turn
  // its normals round without this sign. Lengths are not kept: a scale of 2 makes normals 4 times
  // as long.
  const float side = glm::determinant(model) < 0 ? -1 : 1;
  return glm::mat3(glm::cross(model[1], model[2]), glm::cross(model[2], model[0]),
                   glm::cross(model[0], model[1])) *
         side;
}

Mat4 TargetSize(const DrawInputs& inputs) {
  const Vec2 size(inputs.TargetSize);
  // A target of 800 by 400 gives 800, 400, 0.00125, 0.0025.
  return AsColumn({size, 1.f / size});
}

constexpr std::pair<std::string_view, Uniforms::BuiltIn> kBuiltIns[] = {
    {"uModel", [](const DrawInputs& draw) { return draw.Model; }},
    {"uView", [](const DrawInputs& draw) { return draw.Camera.View; }},
    {"uProjection", [](const DrawInputs& draw) { return draw.Camera.Projection; }},
    {"uViewProjection", [](const DrawInputs& draw) { return draw.Camera.ViewProjection; }},
    {"uModelViewProjection",
     [](const DrawInputs& draw) { return draw.Camera.ViewProjection * draw.Model; }},
    {"uCameraPosition", [](const DrawInputs& draw) { return AsColumn(draw.Camera.Position); }},
    {"uLinearSpace", [](const DrawInputs& draw) { return AsColumn(Vec4(draw.Linear)); }},
    {"uNormalMatrix", NormalMatrix},
    {"uTargetSize", TargetSize},
    {"uSeconds",
     [](const DrawInputs&) { return AsColumn(Vec4(static_cast<float>(Clock::Now().count()))); }},
};

Uniforms::BuiltIn FindBuiltIn(std::string_view name) {
  for (const auto& [builtInName, supply] : kBuiltIns)
    if (builtInName == name) return supply;
  return nullptr;
}

/// Zero for a type that properties cannot hold.
std::size_t FloatsIn(GLenum type) {
  switch (type) {
    case GL_FLOAT: return 1;
    case GL_FLOAT_VEC2: return 2;
    case GL_FLOAT_VEC3: return 3;
    case GL_FLOAT_VEC4: return 4;
    case GL_FLOAT_MAT3: return 9;
    case GL_FLOAT_MAT4: return 16;
    default: return 0;
  }
}

// The span points into `value`, which has to outlive it. A null value, a texture or an empty list
// gives no numbers, and Send turns those into zeros.
std::span<const float> NumbersOf(const PropertyValue* value, bool linear) {
  if (const auto* number = std::get_if<float>(value)) return {number, 1};
  if (const auto* vector = std::get_if<Vec4>(value)) return {glm::value_ptr(*vector), 4};
  // The written colour is read as four floats from `R` on, so its channels must stay together and
  // in order.
  if (const auto* color = std::get_if<ColorValue>(value))
    return {linear ? glm::value_ptr(color->Linear) : &color->Written.R, 4};
  if (const auto* matrix = std::get_if<Mat4>(value)) return {glm::value_ptr(*matrix), 16};
  if (const auto* vectors = std::get_if<std::vector<Vec4>>(value); vectors && !vectors->empty())
    return {glm::value_ptr(vectors->front()), vectors->size() * 4};
  return {};
}

// A texture that is not resident counts as missing, because BindForSampling would not make it so.
const Texture* FindTexture(const DrawInputs& inputs, PropertyId property) {
  const auto* texture = std::get_if<std::shared_ptr<Texture>>(inputs.Find(property));
  return texture && *texture && (*texture)->Storage().IsResident() ? texture->get() : nullptr;
}

std::shared_ptr<Texture> TextureFor(PlainTexture plain) {
  if (plain == PlainTexture::White) return Texture::White();
  return plain == PlainTexture::Black ? Texture::Black() : Texture::Transparent();
}

}  // namespace

Uniforms::Uniforms(GLuint program, const ShaderDocument& document, const std::string& origin) {
  GLint count = 0;
  glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
  for (GLint index = 0; index < count; ++index) {
    std::array<char, 256> buffer{};
    GLint elements = 0;
    GLenum type = GL_NONE;
    glGetActiveUniform(program, index, buffer.size(), nullptr, &elements, &type, buffer.data());
    const GLint location = glGetUniformLocation(program, buffer.data());
    std::string_view name = buffer.data();
    // GL reports an array as `_Points[0]`, while the document knows it as `_Points`; the location
    // above is asked for under GL's own name.
    name = name.substr(0, name.find('['));
    const DeclaredProperty* declared = document.FindProperty(name);

    // Units from kEditingUnit on are kept for editing. A sampler too many falls through to the
    // error below, since FloatsIn gives 0 for its type.
    if (type == GL_SAMPLER_2D && samplers_.size() < Context::kEditingUnit) {
      // The unit is the sampler's place in `samplers_`, and Fill counts units in that same order.
      glUniform1i(location, static_cast<GLint>(samplers_.size()));
      samplers_.push_back({name, declared ? declared->Fallback : PlainTexture::Clear});
      continue;
    }
    if (FloatsIn(type) == 0)
      throw ShaderError(fmt::format("{}: no property can fill the uniform {}", origin, name));
    // `Default` points into the document, so the document must outlive this object and its
    // property list must not be reallocated.
    Value& value = values_.emplace_back(Value{.Id = name,
                                              .Location = location,
                                              .Type = type,
                                              .Supplied = FindBuiltIn(name),
                                              .Default = declared ? &declared->Default : nullptr});
    // Starts as zeros, as GL sets uniforms on linking, so nothing is sent while the numbers are
    // all zero.
    value.Sent.resize(FloatsIn(type) * elements);
    // `_MainTex_TexelSize` is to follow the size of `_MainTex`.
    if (name.ends_with(kTexelSizeSuffix))
      value.TexelSizeOf = name.substr(0, name.size() - kTexelSizeSuffix.size());
  }
}

void Uniforms::Fill(Context& context, const DrawInputs& inputs) {
  for (Value& value : values_) value.Fill(inputs);
  for (int unit = 0; const Sampler& sampler : samplers_) {
    const Texture* texture = FindTexture(inputs, sampler.Id);
    if (!texture) texture = TextureFor(sampler.Fallback).get();
    texture->Storage().BindForSampling(context, unit++, inputs.Linear);
  }
}

void Uniforms::Note(const DrawInputs& inputs, DrawPrint& print) const {
  for (const Value& value : values_)
    value.Gather(inputs, [&print](std::span<const float> numbers) { print.AddAll(numbers); });
  for (const Sampler& sampler : samplers_) {
    // The choice of texture must match the one in Fill, or the print would describe another draw.
    const Texture* texture = FindTexture(inputs, sampler.Id);
    if (!texture) texture = TextureFor(sampler.Fallback).get();
    print.Add(texture->Serial());
    print.Add(texture->Revision());
    // Depends on the limit of the mip group as well as on the texture, so the serial and revision
    // do not cover it.
    print.Add(texture->Storage().FirstSampledMip());
  }
}

// Takes a callback because some spans point at locals of this function; `use` must not keep them
// past its call.
template <class Use>
void Uniforms::Value::Gather(const DrawInputs& inputs, Use&& use) const {
  // A built-in comes before a property of the same name, and a property set for the draw before
  // the texel size and the declared default.
  if (Supplied) {
    const Mat4 matrix = Supplied(inputs);
    use(std::span<const float>(glm::value_ptr(matrix), 16));
  } else if (const PropertyValue* value = inputs.Find(Id)) {
    use(NumbersOf(value, inputs.Linear));
  } else if (TexelSizeOf) {
    const Texture* texture = FindTexture(inputs, *TexelSizeOf);
    // A missing texture counts as 1 by 1. One of 64 by 32 gives 0.015625, 0.03125, 64, 32.
    const Vec2 size(texture ? texture->Size() : Int2(1));
    const std::array numbers{1 / size.x, 1 / size.y, size.x, size.y};
    use(std::span<const float>(numbers));
  } else {
    // An undeclared uniform has a null default and so ends up as zeros.
    use(NumbersOf(Default, inputs.Linear));
  }
}

void Uniforms::Value::Fill(const DrawInputs& inputs) {
  Gather(inputs, [this](std::span<const float> numbers) { Send(numbers); });
}

// Numbers beyond the uniform are dropped, and those it lacks are zero.
void Uniforms::Value::Send(std::span<const float> numbers) {
  const bool cornerOfMatrix = Type == GL_FLOAT_MAT3 && numbers.size() == 16;
  bool changed = false;
  for (std::size_t place = 0; place < Sent.size(); ++place) {
    // Takes the upper left 3 by 3 of a 4 by 4 matrix by skipping the fourth number of each column:
    // places 0 to 8 read 0, 1, 2, 4, 5, 6, 8, 9, 10.
    const std::size_t from = cornerOfMatrix ? place + place / 3 : place;
    const float number = from < numbers.size() ? numbers[from] : 0;
    // Stores the new number and compares it with the old one; the loop runs on after a change, so
    // that `Sent` is complete.
    changed |= std::exchange(Sent[place], number) != number;
  }
  // Holds only as long as nothing but Send sets these uniforms in the program.
  if (!changed) return;

  // For an array, the number of its elements: 32 floats of a vec4 are 8.
  const auto elements = static_cast<GLsizei>(Sent.size() / FloatsIn(Type));
  switch (Type) {
    case GL_FLOAT: glUniform1fv(Location, elements, Sent.data()); break;
    case GL_FLOAT_VEC2: glUniform2fv(Location, elements, Sent.data()); break;
    case GL_FLOAT_VEC3: glUniform3fv(Location, elements, Sent.data()); break;
    case GL_FLOAT_VEC4: glUniform4fv(Location, elements, Sent.data()); break;
    case GL_FLOAT_MAT3: glUniformMatrix3fv(Location, elements, GL_FALSE, Sent.data()); break;
    case GL_FLOAT_MAT4: glUniformMatrix4fv(Location, elements, GL_FALSE, Sent.data()); break;
  }
}

}  // namespace quennath::render::detail
