#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/math/color.h"
#include "platform/render/properties.h"
#include "platform/render/shader.h"
#include "platform/render/texture.h"

namespace quennath::render {

inline constexpr int kOpaqueQueue = 2000;
/// Queues up to this one are opaque and drawn near to far; later ones far to near.
inline constexpr int kLastOpaqueQueue = 2500;
inline constexpr int kTransparentQueue = 3000;

/// A shader with values for it. Its `Revision` also follows its shader, keywords and queue.
/// Main thread.
class Material : public PropertyBlock {
 public:
  static std::shared_ptr<Material> Create(std::shared_ptr<Shader> shader, std::string name = {});
  /// Throws `InvalidOperationError` when there is no shader called `shaderName`.
  static std::shared_ptr<Material> Create(std::string_view shaderName, std::string name = {});

  Material(std::shared_ptr<Shader> shader, std::string name);

  /// Another material with this one's shader, values, keywords and queue.
  std::shared_ptr<Material> Copy(std::string name) const;
  /// Whether a draw with this material and `own` values over it would look the same as one with
  /// `other` and `theirs`: one shader, the same keywords and queue, and the same value (`except`
  /// aside) of each property that the shader declares and of each that either side sets, since the
  /// program fills a uniform by its name. The names may differ.
  bool DrawsAlike(const PropertyBlock& own, const Material& other, const PropertyBlock& theirs,
                  std::optional<PropertyId> except = std::nullopt) const;

  const std::string& Name() const { return name_; }
  const std::shared_ptr<Shader>& GetShader() const { return shader_; }
  /// Values, keywords and a queue that was set all stay.
  void SetShader(std::shared_ptr<Shader> shader);
  std::optional<int> FindPass(std::string_view name) const { return shader_->FindPass(name); }

  void SetKeyword(std::string_view keyword, bool on);
  const KeywordSet& Keywords() const { return keywords_; }

  /// The shader's, until one is set.
  int Queue() const;
  void SetQueue(int queue);

  std::shared_ptr<Texture> MainTexture() const { return GetTexture(kMainTexture); }
  void SetMainTexture(std::shared_ptr<Texture> texture) { Set(kMainTexture, std::move(texture)); }
  Color MainColor() const { return GetColor(kMainColor); }
  void SetMainColor(Color color) { Set(kMainColor, color); }

 private:
  const PropertyValue* Read(PropertyId property) const override;

  std::shared_ptr<Shader> shader_;
  std::string name_;
  KeywordSet keywords_;
  std::optional<int> queue_;
};

}  // namespace quennath::render
