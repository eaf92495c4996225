#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "platform/render/properties.h"

namespace quennath::render {

namespace detail {
struct ShaderDocument;
class ShaderPrograms;
}  // namespace detail

/// A mistake in a shader document. Its sentence begins with the file and the line.
class ShaderError : public Error {
 public:
  using Error::Error;
};

/// A shader document of the assets (docs/shaders.md): its properties with their defaults, and its
/// passes. Each variant of a pass is compiled when first drawn; one that does not compile logs an
/// error, once, and draws nothing. Main thread.
class Shader {
 public:
  /// By the name that the document declares; null when there is none. Throws `ShaderError`.
  static std::shared_ptr<Shader> Find(std::string_view name);
  /// The names of all the documents under "shaders/", in order.
  static std::vector<std::string> Names();
  /// From a document's text, which errors call `path`. Throws `ShaderError`.
  static std::shared_ptr<Shader> Parse(std::string_view text, std::string_view path);

  explicit Shader(detail::ShaderDocument document);
  ~Shader();

  const std::string& Name() const;
  int Queue() const;
  int PassCount() const;
  std::optional<int> FindPass(std::string_view name) const;
  /// Null for a property that the document does not declare.
  const PropertyValue* Default(PropertyId property) const;
  /// Whether the pass sees where an object stands only as the product that places its vertices,
  /// so that vertices already set out in the world draw alike with no model at all.
  bool SeesTheModelOnlyInItsPosition(int pass) const;
  /// Whether the pass reads its uv only as tiled by "_MainTex_ST", so that a mesh whose uv already
  /// carries the tiling draws alike with none.
  bool TilesItsUvOnlyByItsMainTexture(int pass) const;

  /// For the renderer itself.
  const detail::ShaderDocument& Document() const { return *document_; }
  detail::ShaderPrograms& Programs() const { return *programs_; }

 private:
  std::unique_ptr<const detail::ShaderDocument> document_;
  std::unique_ptr<detail::ShaderPrograms> programs_;
};

}  // namespace quennath::render
