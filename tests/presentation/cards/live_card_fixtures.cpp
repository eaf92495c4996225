/*
 * Paints small template pictures, writes them as PNG files into one temporary folder and mounts it
 * as assets, and also builds card drawings by hand. A drawing is gathered through chained calls
 * that append layers and glyphs, and Build hands them on as a shared drawing. Layers keep the
 * order of the calls, bottom first.
 */
#include "live_card_fixtures.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>

#include "platform/host/resources.h"
#include "platform/render/image.h"
#include "support/temporary_folder.h"

namespace quennath::presentation {
namespace {

void Write(const std::filesystem::path& file, const render::Image& image) {
  // The unnamed stream closes at the end of this statement, so its output is flushed before the
  // folder is mounted.
  std::ofstream(file, std::ios::binary) << render::EncodePng(image);
}

/// Fills a rectangle given in fractions of the picture, from its bottom as textures are.
void Fill(render::Image& image, Rect area, Rgba8 colour) {
  const Vec2 size = image.Size;
  // Rounding outwards also paints texels that are only partly covered: 0.043 to 0.957 of 70 rows
  // is 3.01 to 66.99, so rows 3 to 66 are filled. Nothing is clamped, so the area must lie within
  // 0 to 1.
  const Int2 from = glm::floor(area.Min() * size);
  const Int2 to = glm::ceil(area.Max() * size);
  for (int y = from.y; y < to.y; ++y)
    for (int x = from.x; x < to.x; ++x) image.Pixels[y * image.Size.x + x] = colour;
}

}  // namespace

void MountLiveCardTemplates() {
  // The static keeps the folder alive between calls, so later calls mount it again without
  // painting anything.
  static const std::unique_ptr<TemporaryFolder> folder = [] {
    auto made = std::make_unique<TemporaryFolder>();
    const std::filesystem::path templates = *made / "Resources/LiveCard";
    std::filesystem::create_directories(templates);

    render::Image frame = render::Image::Filled({50, 70}, kFixtureFrame);
    Fill(frame, {0.06F, 0.043F, 0.88F, 0.914F}, {});
    for (const char* name : {"Fury", "Gold", "Legend", "Mana", "Sparks", "Universal", "Wish"})
      Write(templates / (std::string("LiveCardFrame-") + name + ".png"), frame);

    render::Image icons = render::Image::Filled({256, 256}, {});
    Fill(icons, {0.01171875F, 0.86572266F, 0.68115234F, 0.12841797F}, kFixturePanel);
    Fill(icons, {0.3076172F, 0.6513672F, 0.12402344F, 0.0625F}, {255, 255, 255, 255});
    Write(templates / "LiveCardIcons.png", icons);

    return made;
  }();
  // The index is process state, which every test ends.
  host::Assets::Mount(folder->Path());
}

wire::CatalogueEntry PrintingCalled(std::string id) {
  wire::CatalogueEntry printing;
  printing.Id.Value = std::move(id);
  return printing;
}

HandLaid HandLaid::Plain() {
  HandLaid laid;
  laid.Layer(CardLayerKind::Art, "", {-0.0246975F, -0.0165291F, 1.0487224F, 1.0330583F})
      .Layer(CardLayerKind::Image, "textbox.png",
             {-0.0246975F, -0.0165291F, 1.0487224F, 1.0330583F})
      .Layer(CardLayerKind::Text, "requirements")
      .Layer(CardLayerKind::Image, "Mana BG fullbleed.png",
             {-0.0926391F, -0.0732272F, 1.1839329F, 1.1474154F})
      .Layer(CardLayerKind::Text, "overlay");
  // Layer stores a string even when it is empty, so the art's asset has to be cleared afterwards
  // to be absent.
  laid.Layers.front().Asset.reset();
  return laid;
}

HandLaid& HandLaid::Layer(CardLayerKind kind, std::string asset, Rect box) {
  Layers.push_back({.Kind = kind, .Asset = std::move(asset), .Box = box});
  return *this;
}

HandLaid& HandLaid::Glyph(text::DistanceFieldAtlas& font, char32_t unicode, Vec2 pen, float size,
                          Color fill, CardElement element) {
  const text::FieldGlyph* record = font.Character(unicode);
  // Scales font units to card heights; widths take a further 1.4. With k = 0.002, a record 20 wide
  // and 30 high gives a box of 0.056 by 0.06.
  const float k = size / static_cast<float>(font.Options().SamplingSize);
  CardGlyph glyph{.Element = element, .Font = &font, .Unicode = unicode, .Fill = fill};
  if (record) {
    glyph.Glyph = record->Index;
    glyph.Box = {pen.x + k * record->Bearing.x * 1.4F, pen.y - k * record->Bearing.y,
                 record->Size.x * k * 1.4F, record->Size.y * k};
  }
  // A character that the font lacks is still appended, with its box left at the default, so Last
  // always refers to the glyph just requested.
  glyph.Baseline = pen.y;
  Glyphs.push_back(glyph);
  return *this;
}

SharedDrawing HandLaid::Build() const {
  return std::make_shared<CardDrawing>(Layers, Glyphs, NameXScale, std::vector<CardTextLine>{},
                                       std::vector<std::string>{}, std::map<CardTextArea, Rect>{},
                                       TypeLineXScale);
}

}  // namespace quennath::presentation
