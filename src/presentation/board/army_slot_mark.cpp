/*
 * Paints the glowing slot marks on the CPU and puts them on scene objects. Building a `Kit` fixes
 * the radius and margin, computes two pictures texel by texel, uploads them as textures and wraps
 * them in an open and a filled material over one plate mesh. `On` and `Over` go through `Make`,
 * which hangs a mark with that shared mesh under a slot or the board, and `Shows` then swaps the
 * shared materials. A mark keeps a plain pointer to its kit and reads the materials through it, so
 * the kit object must outlive calls to `Shows` and `Filled`, even once disposed of.
 */
#include "presentation/board/army_slot_mark.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "platform/math/interpolation.h"
#include "platform/render/shader.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/scene/object.h"
#include "presentation/board/board_cards.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/detail/plates.h"
#include "presentation/board/duel_presenter.h"

namespace quennath::presentation {
namespace {

constexpr float kSourceAlpha = 5, kOneMinusSourceAlpha = 10;
constexpr float kShadeDarkness = 0.12f;

// Clamps before scaling, so a channel outside 0 to 1 cannot wrap around in the byte. Halves round
// away from zero: 0.5 gives 127.5 and is stored as 128.
std::byte Byte(float channel) {
  return static_cast<std::byte>(static_cast<int>(std::lround(Clamp01(channel) * 255.0f)));
}

}  // namespace

// The kit.

ArmySlotMark::Kit::Kit(const DuelPresenter& board)
    : Kit(board, {board.CardWidth(), board.CardHeight()}, TexelsPerUnit) {}

ArmySlotMark::Kit::Kit(const DuelPresenter& board, Vec2 size)
    : Kit(board, size, AreaTexelsPerUnit) {}

ArmySlotMark::Kit::Kit(const DuelPresenter& board, Vec2 size, float texelsPerUnit)
    : texelsPerUnit_(texelsPerUnit) {
  const float corner = board.CornerRadius();
  // A negative corner counts as square, and the radius stops at half the shorter side, where the
  // corner arcs meet: a 2.5 by 3.5 plate allows at most 1.25.
  radius_ = corner < 0 ? 0.0f : std::min(corner, std::min(size.x, size.y) / 2);
  // Taken from the card width even for the play area, so the glow reaches equally far around both
  // kinds of mark. `Picture` reads the radius and the margin, so both must be set before it runs.
  margin_ = board.CardWidth() * MarginFraction;
  // The mesh grows by the margin on both sides to give the glow room: a 2.5 by 3.5 card with a
  // margin of 0.5 gets a 3.5 by 4.5 plate.
  Shape = render::Mesh::Create("Army slot mark", Plate(size.x + 2 * margin_, size.y + 2 * margin_));
  const Color colour = board.PlayerColour();
  openPicture_ = Picture(size, colour, OpenLook, "open");
  targetPicture_ = Picture(size, colour, TargetLook, "filled");
  Open = Surface(openPicture_, "Army slot mark, open");
  Target = Surface(targetPicture_, "Army slot mark, filled");
}

ArmySlotMark::Kit::~Kit() = default;

// Drops the kit's own references. `Target` is null afterwards, so `Filled` answers false for marks
// of this kit, whatever they still draw.
void ArmySlotMark::Kit::Dispose() {
  Open.reset();
  Target.reset();
  openPicture_.reset();
  targetPicture_.reset();
  Shape.reset();
}

render::MeshData ArmySlotMark::Kit::Plate(float width, float height) {
  return detail::PlateData(width, height);
}

float ArmySlotMark::Kit::FromTheEdge(float x, float y, float halfWidth, float halfHeight,
                                     float radius) {
  return detail::FromTheEdge(x, y, halfWidth, halfHeight, radius);
}

// The same darkening that `Texel` mixes in beneath the wash, but opaque whatever alpha the given
// colour has.
Color ArmySlotMark::Kit::Shaded(Color colour) {
  return {colour.R * kShadeDarkness, colour.G * kShadeDarkness, colour.B * kShadeDarkness, 1};
}

// Layers a border line, a glow outside and a wash inside over a dark shade, all driven by the
// signed distance `e` from the plate's edge.
Color ArmySlotMark::Kit::Texel(float x, float y, Vec2 size, float radius, float margin, float texel,
                               Color colour, const Look& look) {
  const float e = FromTheEdge(x, y, size.x / 2, size.y / 2, radius);
  // The line straddles the edge, at full strength up to half its width and then fading over one
  // texel to smooth it. With a width of 0.06 and texels of 0.0104, it is full up to 0.03 and gone
  // at about 0.0404.
  const float line = look.LineAlpha * (1 - Clamp01((std::abs(e) - look.Line / 2) / texel));
  float glow = 0;
  if (e > 0) {
    const float fall = Clamp01(1 - e / margin);
    // The exponential alone would never reach zero and would leave a visible cut at the mesh
    // border. The squared fall brings it to zero at the margin: halfway out it scales the glow by
    // 0.25.
    glow = fall * fall * look.GlowAlpha * std::exp(-e / look.Glow);
  }
  // Strongest at the edge and fading towards the middle, where `e` grows more negative, but never
  // below the floor. In the open look it starts at 0.25 and meets the floor of 0.05 about 0.4
  // units in.
  const float wash = e <= 0 ? std::max(look.Floor, look.WashAlpha * std::exp(e / look.Wash)) : 0;
  const float whiten = Clamp01(line * look.Whiten);
  const float shade = e <= 0 ? look.Shade : 0;
  const float cover = std::max({glow, wash, line});
  // The bright layers lie over the shade, which fills what they leave uncovered: a cover of 0.05
  // over a shade of 0.6 gives 0.05 + 0.95 * 0.6 = 0.62.
  const float alpha = cover + (1 - cover) * shade;
  const auto channel = [&](float c) {
    const float lit = c + (1 - c) * whiten;
    // Avoids dividing by zero. Invisible texels keep the mark's colour instead of black, so
    // bilinear filtering draws no dark fringe into the glow's rim.
    if (alpha <= 0) return lit;
    // Divides the alpha back out, because the material's source-alpha blending multiplies the
    // colour by it again.
    return (cover * lit + c * kShadeDarkness * shade * (1 - cover)) / alpha;
  };
  return {channel(colour.R), channel(colour.G), channel(colour.B), alpha};
}

std::shared_ptr<render::Texture> ArmySlotMark::Kit::Picture(Vec2 size, Color colour,
                                                            const Look& look,
                                                            std::string_view called) const {
  const float fullWidth = size.x + 2 * margin_, fullHeight = size.y + 2 * margin_;
  // Rounds up so that a fraction of a texel still gets a column. A 3.5 by 4.5 plate at 96 texels
  // per unit makes 336 by 432 texels.
  const int columns = static_cast<int>(std::ceil(fullWidth * texelsPerUnit_));
  const int rows = static_cast<int>(std::ceil(fullHeight * texelsPerUnit_));
  // Measured from the rounded column count, so the line's soft rim matches the real texel width.
  const float texel = fullWidth / static_cast<float>(columns);
  std::vector<std::byte> texels(static_cast<std::size_t>(columns) * rows * 4);
  std::size_t at = 0;
  for (int i = 0; i < rows; ++i) {
    // Samples at texel centres, measured from the plate's middle. Rows start at the lowest y: with
    // 432 rows over 4.5 units the first lies at about -2.245.
    const float y = fullHeight * (i + 0.5f) / rows - fullHeight / 2;
    for (int j = 0; j < columns; ++j) {
      const float x = fullWidth * (j + 0.5f) / columns - fullWidth / 2;
      const Color c = Texel(x, y, size, radius_, margin_, texel, colour, look);
      texels[at++] = Byte(c.R);
      texels[at++] = Byte(c.G);
      texels[at++] = Byte(c.B);
      texels[at++] = Byte(c.A);
    }
  }
  auto picture = render::Texture::Create({.Name = "Army slot mark, " + std::string(called),
                                          .Size = {columns, rows},
                                          .Format = render::TextureFormat::Rgba8,
                                          .Mips = 1,
                                          .Filter = render::Filter::Bilinear,
                                          .Wrap = render::Wrap::Clamp});
  picture->Upload(texels);
  return picture;
}

std::shared_ptr<render::Material> ArmySlotMark::Kit::Surface(
    std::shared_ptr<render::Texture> picture, std::string_view called) {
  auto shader = render::Shader::Find(UnlitShader);
  // Fails while the kit is being built, so no mark can be made from a kit without its materials.
  if (!shader) {
    throw InvalidOperationError("there is no shader called " + std::string(UnlitShader) +
                                ", so the army slot marks cannot be drawn. A player build needs it "
                                "among the shaders it always includes; it lives under "
                                "assets/shaders");
  }
  auto surface = render::Material::Create(std::move(shader), std::string(called));
  surface->SetMainTexture(std::move(picture));
  // White, since the player colour is already painted into the texels.
  surface->SetMainColor(Color::White());
  surface->SetQueue(render::kTransparentQueue + MarkQueueOffset);
  surface->Set(Opacity, 1.0f);
  surface->Set(SourceBlend, kSourceAlpha);
  surface->Set(DestinationBlend, kOneMinusSourceAlpha);
  // A mark is mostly see-through, and writing depth would let its faint glow hide things drawn
  // behind it later.
  surface->Set(DepthWrite, 0.0f);
  return surface;
}

// The marks.

ArmySlotMark& ArmySlotMark::Make(scene::Object& parent, std::string name, Vec3 at, Kit& kit,
                                 CardZone* zone) {
  scene::Object& made = parent.AddChild(std::move(name));
  // Without the parent's layer the mark would not be drawn in the same camera pass as the cards
  // around it.
  BoardCards::Under(made, parent);
  made.SetLocalPosition(at);
  auto& mark = made.Add<ArmySlotMark>(kit, zone);
  auto& plate = made.Add<scene::MeshRenderer>(kit.Shape, kit.Open);
  // `plate_` is null until here, and `Shows`, `Filled` and `Plate` all dereference it, so nothing
  // may call them earlier.
  mark.plate_ = &plate;
  return mark;
}

ArmySlotMark& ArmySlotMark::Over(const DuelPresenter& board, Rect area, Kit& kit) {
  const Vec2 centre = area.Center();
  // The plate faces -z, so the negative offset lifts it one card thickness off the board, towards
  // the side it is seen from.
  return Make(board.Owner(), "Play area mark", {centre.x, centre.y, -board.CardThickness()}, kit,
              nullptr);
}

ArmySlotMark& ArmySlotMark::On(CardZone& slot, const DuelPresenter& board, Kit& kit) {
  return Make(slot.Owner(), "Army slot mark", {0, 0, -board.CardThickness()}, kit, &slot);
}

void ArmySlotMark::Shows(bool open, bool filled) {
  scene::Object& object = Owner();
  if (object.IsActiveSelf() != open) object.SetActive(open);
  const auto& wanted = filled ? kit_->Target : kit_->Open;
  // Materials are compared by pointer, so repeated calls with the same look during a drag leave
  // the renderer alone.
  if (plate_->Materials.size() != 1 || plate_->Materials[0] != wanted) plate_->Materials = {wanted};
}

void ArmySlotMark::Retire() { DuelPresenter::Retire(Owner()); }

bool ArmySlotMark::Bordered() const { return Owner().IsActiveSelf(); }

// Compares the plate with the kit's current filled material, so a hidden mark is not filled even
// when it already carries that look.
bool ArmySlotMark::Filled() const {
  return Bordered() && kit_->Target && plate_->Materials.size() == 1 &&
         plate_->Materials[0] == kit_->Target;
}

}  // namespace quennath::presentation
