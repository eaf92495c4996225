#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/properties.h"

namespace quennath::render::detail {

/// A line of GLSL, and where it was written.
struct SourceLine {
  std::string Text;
  /// "shaders/unlit.shader:12".
  std::string Origin;
};

enum class PlainTexture { White, Black, Clear };

struct DeclaredProperty {
  PropertyId Id;
  PropertyValue Default;
  PlainTexture Fallback = PlainTexture::White;
};

/// The number of a render state, or the property that holds it, with that property's default.
struct StateValue {
  int Number = 0;
  std::optional<PropertyId> Property;
};

struct Keyword {
  /// Empty for "none of the others".
  std::string Name;
  PropertyId Id;
};

/// One pass, with everything that the document shares among its passes folded in.
struct ShaderPass {
  std::string Name;
  std::string Origin;
  std::vector<SourceLine> Vertex;
  std::vector<SourceLine> Fragment;
  /// A variant takes one keyword from each list.
  std::vector<std::vector<Keyword>> Choices;
  int Outputs = 1;

  std::array<StateValue, 2> Blend{{{.Number = 1}, {.Number = 0}}};
  std::optional<std::array<StateValue, 2>> AlphaBlend;
  StateValue DepthTest{.Number = 4};
  StateValue DepthWrite{.Number = 1};
  StateValue Cull{.Number = 2};
  /// Whether the pass sees where an object stands only through the one product
  /// `uModelViewProjection * vec4(inPosition, 1.0)`, so that meshes set out in the world already
  /// draw alike with no model at all; draws of such a pass may share one draw.
  bool SeesTheModelOnlyInItsPosition = false;
  /// Whether the pass reads its uv only as `inUv.xy * _MainTex_ST.xy + _MainTex_ST.zw`, so that
  /// a mesh whose uv already carries that tiling draws alike under no tiling at all.
  bool TilesItsUvOnlyByItsMainTexture = false;

  int VariantCount() const;
  int VariantFor(const KeywordSet& own, const KeywordSet& global) const;
  std::vector<std::string> KeywordsOf(int variant) const;
};

/// A shader document as read; it needs no device.
struct ShaderDocument {
  std::string Name;
  int Queue = kOpaqueQueue;
  std::vector<DeclaredProperty> Properties;
  std::vector<ShaderPass> Passes;

  const DeclaredProperty* FindProperty(PropertyId property) const;
};

bool SeesTheModelOnlyInItsPosition(const ShaderPass& pass);
bool TilesItsUvOnlyByItsMainTexture(const ShaderPass& pass);

/// Throws `ShaderError`.
ShaderDocument ParseShaderDocument(std::string_view text, std::string_view path);
/// The name that a document declares, without reading the rest of it.
std::optional<std::string> DeclaredShaderName(std::string_view text);

}  // namespace quennath::render::detail
