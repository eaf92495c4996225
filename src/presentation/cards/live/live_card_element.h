#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/profiling.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/ui/element.h"
#include "presentation/cards/live/live_card_cache.h"
#include "presentation/cards/live/live_card_face.h"
#include "presentation/cards/live/live_card_foil.h"
#include "wire/catalogue.h"
#include "wire/enumerations.h"

namespace quennath::ui {
class Canvas;
}

namespace quennath::presentation {

/// The rounded outline of a whole card fitted into a box, y down.
struct WholeCard {
  static constexpr float Aspect = 0.71428573F;
  static constexpr float CornerFraction = 0.04F;
  static constexpr int CornerSegments = 8;

  /// The largest 5:7 rectangle inside the box, centred.
  static Rect Fitted(const Rect& box);
  static float Radius(const Rect& card);
  /// Clockwise on screen from the left end of the top-left corner.
  static std::array<Vec2, 36> Outline(const Rect& card);
  /// The fitted card as a fan of triangles, with `texture` stretched over it when given; a
  /// `material` draws it in place of the toolkit's own.
  static void Draw(ui::Canvas& canvas, const Rect& box, Color tint,
                   std::shared_ptr<render::Texture> texture,
                   std::shared_ptr<render::Material> material = nullptr);
};

/// An interface element that shows one printing as a live card: art from the card-art store at
/// the tier its cache asks for, the face drawn into its own cache at its size in device pixels,
/// the foil of its finish with a shimmer that follows the pointer, and the current card language.
/// It fills its box, cropped, or in whole-card mode shows the rounded card fitted into it.
/// Main thread; owned by its parent, and inert outside a panel.
class LiveCardElement : public ui::Element {
 public:
  static constexpr std::string_view kType = "LiveCardElement";
  static constexpr std::string_view ShaderName = "Quennath/UI/LiveCard";
  static constexpr int LanguageCheck = 250;
  static constexpr int SettleCheck = 100;
  static constexpr int ShimmerEvery = 33;
  /// The time spent drawing foil pictures, which a foil costs at each repaint and shimmer.
  static inline ProfileSection DrawFoilMarker{"LiveCardElement.DrawFoil"};

  LiveCardElement();
  ~LiveCardElement() override;
  std::string_view Type() const override { return kType; }

  /// The holder's first live card element, or a new one filling it as its first child.
  static ui::Ref<LiveCardElement> In(ui::Element& holder);
  static void Out(ui::Element* holder);

  /// Shows a printing with art from the store.
  void Show(const wire::CatalogueEntry& shown, wire::Finish finished);
  /// Shows a printing over art that the caller owns.
  void Show(const wire::CatalogueEntry& shown, std::shared_ptr<render::Texture> artOnly,
            wire::Finish finished);
  /// Gives store art back; it is asked again when the element returns to a panel.
  void LetGo();
  /// Swaps what two elements show, caches and drawn textures included.
  void Trade(LiveCardElement& other);
  /// The periodic check for a new card language, lost textures, or a card no longer displayed,
  /// which gives its drawn textures up until it is displayed again.
  void Refresh();
  /// Shows this foil whatever the finish calls for, until it is given none: for a showcase of
  /// the finishes.
  void SetFoil(std::optional<LiveCardFoil> foil);

  const SharedFace& Face() const { return face_; }
  LiveCardCache& Cache() { return *cache_; }
  const std::optional<wire::CatalogueEntry>& Printing() const { return printing_; }
  const std::shared_ptr<render::Texture>& Art() const { return art_; }
  wire::Finish Finish() const { return finish_; }
  bool Whole() const { return whole_; }
  void SetWhole(bool whole);
  LiveCardDrawing Drawing() const { return cache_->Drawing(); }
  void SetDrawing(LiveCardDrawing drawing);
  /// The element's material and its foil's, while it is in a panel.
  const std::shared_ptr<render::Material>& Material() const;
  const std::shared_ptr<render::Material>& FoilMaterial() const;

  /// Elements constructed, and foil pictures drawn, in the process.
  static int Made();
  static int FoilsDrawn();

 protected:
  void Paint(ui::Canvas& canvas) override;

 private:
  struct Awaited;
  struct Parts;

  void Lay();
  void Bind();
  /// The element's mesh: the card cropped to fill the box, or whole and rounded inside it, drawn by
  /// the element's material from the cache's textures.
  void DrawFace(ui::Canvas& canvas);
  void Foil();
  /// The card's size in device pixels: covering the box, or fitted into it whole.
  Int2 Seen() const;
  void Size();
  void DrawFoil();
  void Shimmer();
  void Pointed(const ui::PointerMoveEvent& moved);
  void Watch();
  void Unwatch();
  void Stow();
  void Retier();
  void Subscribe();

  std::unique_ptr<LiveCardCache> cache_;
  std::unique_ptr<Parts> parts_;
  std::optional<wire::CatalogueEntry> printing_;
  std::shared_ptr<render::Texture> art_;
  SharedFace face_;
  wire::Finish finish_ = wire::Finish::NonFoil;
  bool whole_ = false;
};

/// An interface element that shows one picture, a card back or a sleeve, on the rounded outline.
/// Main thread; owned by its parent.
class CardBackElement : public ui::Element {
 public:
  static constexpr std::string_view kType = "CardBackElement";

  CardBackElement();
  std::string_view Type() const override { return kType; }

  static ui::Ref<CardBackElement> In(ui::Element& holder);
  static void Out(ui::Element* holder);

  const std::shared_ptr<render::Texture>& Picture() const { return picture_; }
  void SetPicture(std::shared_ptr<render::Texture> picture);

 protected:
  void Paint(ui::Canvas& canvas) override;

 private:
  std::shared_ptr<render::Texture> picture_;
};

}  // namespace quennath::presentation
