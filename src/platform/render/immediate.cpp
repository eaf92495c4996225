#include "platform/render/immediate.h"

#include <utility>

namespace quennath::render {

Immediate::Immediate()
    : pass_({.Space = ColorSpace::Display}),
      material_(Material::Create("Hidden/Quennath/Immediate")) {}

void Immediate::Fill(const Rect& area, Color color) { Label(area, nullptr, color); }

void Immediate::Label(const Rect& area, std::shared_ptr<Texture> lettering, Color color) {
  if (!area.HasArea()) return;
  const bool isCoverage = lettering && lettering->Options().Format == TextureFormat::R8;
  const bool isPremultiplied = lettering && lettering->Options().Premultiplied;
  material_->Set("_Area", Vec4(area.Min(), area.Size()));
  material_->Set("_IsCoverage", isCoverage ? 1.f : 0.f);
  material_->Set("_IsPremultiplied", isPremultiplied ? 1.f : 0.f);
  material_->SetMainTexture(std::move(lettering));
  material_->SetMainColor(color.Premultiplied());
  pass_.DrawGenerated(*material_, 6, 1);
}

}  // namespace quennath::render
