#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/text/text_layout.h"

namespace quennath::text {

struct TextMeshOptions {
  /// Its `Size` is in the mesh's units. Underlines are not drawn.
  TextStyle Style{.Size = 1, .Align = Align::Center};
  Color Fill = Color::White();
  Color Outline = Color::Black();
  /// How far the outline reaches beyond the ink, in ems; at most a quarter.
  float OutlineWidth = 0;
};

/// Text for the 3D scene, sharp from any distance: flat, centred on the origin and facing -z.
struct TextMesh {
  std::shared_ptr<render::Mesh> Mesh;
  /// One for each sub-mesh, of the shader "Quennath/Text". "_Color" tints and fades it.
  std::vector<std::shared_ptr<render::Material>> Materials;
};

/// Main thread.
TextMesh BuildTextMesh(std::string_view text, const TextMeshOptions& options = {});

}  // namespace quennath::text
