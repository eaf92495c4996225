#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/properties.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"

namespace quennath::scene {
class MeshRenderer;
class Object;
}  // namespace quennath::scene

namespace quennath::presentation {

class CardZone;
class DuelPresenter;

/// A glowing plate over a slot that a dragged card may be dropped into, or over the whole play
/// area, in an open look or a filled one. Main thread; a component on a generated object, made
/// with `On` or `Over` and retired by the drag that made it.
class ArmySlotMark final : public scene::Component {
 public:
  /// The mesh, pictures and materials shared by the marks of one drag, in the seat's player
  /// colour. Made at the lift and disposed of when the drag lets go.
  class Kit {
   public:
    static constexpr std::string_view UnlitShader = "Quennath/Card Unlit";
    /// Texels per world unit of a card-sized mark.
    static constexpr float TexelsPerUnit = 96.0f;
    /// Above the transparent queue: the marks draw at 3100.
    static constexpr int MarkQueueOffset = 100;
    /// Texels per world unit of the play-area mark.
    static constexpr float AreaTexelsPerUnit = 24.0f;
    /// The glow's margin around the plate, as a share of the card width.
    static constexpr float MarginFraction = 0.2f;

    static constexpr render::PropertyId Opacity{"_Alpha"};
    static constexpr render::PropertyId SourceBlend{"_SrcBlend"};
    static constexpr render::PropertyId DestinationBlend{"_DstBlend"};
    static constexpr render::PropertyId DepthWrite{"_ZWrite"};

    /// How a picture is drawn: lengths in world units, alphas from 0 to 1.
    struct Look {
      float Shade, Line, LineAlpha, Glow, GlowAlpha, Wash, WashAlpha, Floor, Whiten;
    };
    static constexpr Look OpenLook{0.6f, 0.06f, 0.95f, 0.1f, 0.4f, 0.25f, 0.25f, 0.05f, 0.2f};
    static constexpr Look TargetLook{0.6f, 0.09f, 1.0f, 0.2f, 0.9f, 0.45f, 0.85f, 0.5f, 0.5f};

    /// Card-sized, from the board's card dimensions.
    explicit Kit(const DuelPresenter& board);
    /// Of any size, at the play area's coarser texel density.
    Kit(const DuelPresenter& board, Vec2 size);
    Kit(const Kit&) = delete;
    Kit& operator=(const Kit&) = delete;
    ~Kit();

    float TexelsPerWorldUnit() const { return texelsPerUnit_; }
    const std::shared_ptr<render::Texture>& OpenPicture() const { return openPicture_; }
    const std::shared_ptr<render::Texture>& TargetPicture() const { return targetPicture_; }
    /// The corner radius the pictures were drawn with, and their glow margin.
    float Radius() const { return radius_; }
    float Margin() const { return margin_; }

    /// Gives the mesh, the pictures and the materials up. Marks still showing keep what they draw.
    void Dispose();

    /// Signed distance from the rounded rectangle of half extents `halfWidth` by `halfHeight`,
    /// negative inside.
    static float FromTheEdge(float x, float y, float halfWidth, float halfHeight, float radius);
    /// One texel of a picture, its centre at (`x`, `y`) from the plate's middle, `texel` wide.
    static Color Texel(float x, float y, Vec2 size, float radius, float margin, float texel,
                       Color colour, const Look& look);
    /// The player colour darkened as the shade inside a mark.
    static Color Shaded(Color colour);
    /// The plate: a rectangle around the origin facing −z.
    static render::MeshData Plate(float width, float height);

    std::shared_ptr<render::Mesh> Shape;
    std::shared_ptr<render::Material> Open;
    std::shared_ptr<render::Material> Target;

   private:
    Kit(const DuelPresenter& board, Vec2 size, float texelsPerUnit);
    std::shared_ptr<render::Texture> Picture(Vec2 size, Color colour, const Look& look,
                                             std::string_view called) const;
    static std::shared_ptr<render::Material> Surface(std::shared_ptr<render::Texture> picture,
                                                     std::string_view called);

    float texelsPerUnit_;
    float radius_ = 0;
    float margin_ = 0;
    std::shared_ptr<render::Texture> openPicture_;
    std::shared_ptr<render::Texture> targetPicture_;
  };

  /// Over the play area, as the board's child, `area` in the board's local space.
  static ArmySlotMark& Over(const DuelPresenter& board, Rect area, Kit& kit);
  /// Over one slot, as its zone object's child.
  static ArmySlotMark& On(CardZone& slot, const DuelPresenter& board, Kit& kit);

  ArmySlotMark(Kit& kit, CardZone* zone) : kit_(&kit), zone_(zone) {}

  /// Shows the mark when `open`, in the filled look when `filled`. A hidden mark still takes the
  /// look it is given.
  void Shows(bool open, bool filled);
  void Retire();

  /// None for the play-area mark.
  CardZone* Zone() const { return zone_; }
  bool Bordered() const;
  bool Filled() const;
  scene::MeshRenderer& Plate() const { return *plate_; }

 private:
  static ArmySlotMark& Make(scene::Object& parent, std::string name, Vec3 at, Kit& kit,
                            CardZone* zone);

  Kit* kit_;
  CardZone* zone_;
  scene::MeshRenderer* plate_ = nullptr;
};

}  // namespace quennath::presentation
