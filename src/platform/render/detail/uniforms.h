#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "platform/render/detail/context.h"
#include "platform/render/detail/draw_inputs.h"
#include "platform/render/detail/shader_document.h"
#include "platform/render/draw_print.h"

namespace quennath::render::detail {

/// The uniforms that a linked program really reads, and what each was last given.
class Uniforms {
 public:
  /// `program` must be in use. Throws `ShaderError` for a uniform that no property can fill.
  Uniforms(GLuint program, const ShaderDocument& document, const std::string& origin);

  /// Sends the values that differ from the last draw's, and binds the textures.
  void Fill(Context& context, const DrawInputs& inputs);
  /// Notes in `print` every value and texture that `Fill` would give.
  void Note(const DrawInputs& inputs, DrawPrint& print) const;

  /// What the renderer supplies itself; vectors are in the first column.
  using BuiltIn = Mat4 (*)(const DrawInputs&);

 private:
  struct Value {
    PropertyId Id;
    GLint Location;
    GLenum Type;
    BuiltIn Supplied = nullptr;
    const PropertyValue* Default = nullptr;
    std::optional<PropertyId> TexelSizeOf;
    /// As long as the whole uniform; zero after linking.
    std::vector<float> Sent;

    void Fill(const DrawInputs& inputs);
    /// Calls `use` with the numbers that the uniform is to have.
    template <class Use>
    void Gather(const DrawInputs& inputs, Use&& use) const;
    void Send(std::span<const float> numbers);
  };

  struct Sampler {
    PropertyId Id;
    PlainTexture Fallback;
  };

  std::vector<Value> values_;
  /// In the order of their units.
  std::vector<Sampler> samplers_;
};

}  // namespace quennath::render::detail
