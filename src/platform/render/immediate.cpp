/*
 * Draws each rectangle as one generated draw in a single pass in display space, made with the
 * object and kept as long as it. A fill is a label without a texture, so both share one path.
 */
#include "platform/render/immediate.h"

#include <utility>
#include "core/scratch.h"
#include "platform/render/detail/own_material.h"

namespace quennath::render {

Immediate::Immediate() : pass_({.Space = ColorSpace::Display}) {}

void Immediate::Fill(const Rect& area, Color color) { Label(area, nullptr, color); }

void Immediate::Label(const Rect& area, std::shared_ptr<Texture> lettering, Color color) {
  if (!area.HasArea()) return;
  const bool isCoverage = lettering && lettering->Options().Format == TextureFormat::R8;
  const bool isPremultiplied = lettering && lettering->Options().Premultiplied;
  const Scratch<PropertyBlock> properties;
  // Corner, then size: an area from (10, 20) to (110, 50) goes as (10, 20, 100, 30).
  properties->Set("_Area", Vec4(area.Min(), area.Size()));
  properties->Set("_IsCoverage", isCoverage ? 1.f : 0.f);
  properties->Set("_IsPremultiplied", isPremultiplied ? 1.f : 0.f);
  // Empties the pointer, so both flags must be worked out before this.
  properties->Set(kMainTexture, std::move(lettering));
  properties->Set(kMainColor, color.Premultiplied());
  pass_.DrawGenerated(detail::OwnMaterial("Hidden/Quennath/Immediate"), 6, 1,
                      {.Properties = &*properties});
}

}  // namespace quennath::render
