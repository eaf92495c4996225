#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/render/texture.h"

namespace quennath::render {

/// The name of a shader property, looked up once.
class PropertyId {
 public:
  PropertyId(std::string_view name);
  PropertyId(const char* name) : PropertyId(std::string_view(name)) {}

  bool operator==(const PropertyId&) const = default;

 private:
  int index_;
};

/// Values for a shader's properties. A draw takes each from its own block, else its material, else
/// the globals, else the shader's default.
class PropertyBlock {
 public:
  void Set(PropertyId property, float value);
  void Set(PropertyId property, Vec4 value);
  /// Reaches the shader in the colour space of the pass.
  void Set(PropertyId property, Color value);
  void Set(PropertyId property, const Mat4& value);
  void Set(PropertyId property, std::span<const Vec4> values);
  void Set(PropertyId property, std::shared_ptr<Texture> value);
  void Clear();
};

/// The properties that every shader sees. Main thread.
PropertyBlock& Globals();

/// A shader document of the assets: its properties with their defaults, and its passes.
class Shader {
 public:
  /// By the name that the document declares; null when there is none.
  static std::shared_ptr<Shader> Find(std::string_view name);

  const std::string& Name() const;
  std::optional<int> FindPass(std::string_view name) const;
};

/// Queues up to this one are opaque and drawn near to far; later ones far to near.
inline constexpr int kLastOpaqueQueue = 2500;

/// A shader with values for it. Main thread.
class Material : public PropertyBlock {
 public:
  static std::shared_ptr<Material> Create(std::shared_ptr<Shader> shader, std::string name = {});
  /// Throws `InvalidOperationError` when there is no shader called `shaderName`.
  static std::shared_ptr<Material> Create(std::string_view shaderName, std::string name = {});

  const std::shared_ptr<Shader>& GetShader() const;
  void SetKeyword(std::string_view keyword, bool on);
  int Queue() const;
  void SetQueue(int queue);
};

}  // namespace quennath::render
