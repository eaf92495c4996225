#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "menus/matchmaking/cut_layer.h"
#include "platform/render/texture.h"
#include "wire/catalogue.h"

namespace quennath::menus {

/// The key art of the chosen deck's featured card on the duel deck card: cropped to cover the card,
/// dimmed by a scrim, tinted by a fade colour that deepens below the caption, and fading into what
/// lies behind towards the card's foot. Its four colours are the sheet's "--cut-scrim",
/// "--cut-fade-mid", "--cut-fade-foot" and "--cut-empty" (what stands in for art not there yet).
///
/// Main thread; the matchmaking screen makes it the first child of "duel-deck" and keeps
/// `SetCaptionTop` at the top of the caption. It loads the smallest art tier that covers its shown
/// height from the card-art store, holds at most one texture at a time and gives it back when it
/// swaps or leaves its panel; an answer to an older request is given back unseen.
class DuelArt : public CutLayer {
 public:
  static constexpr std::string_view ElementName = "duel-art";
  static constexpr std::string_view ClassName = "mm-duel-art";
  static constexpr std::string_view ScrimProperty = "--cut-scrim";
  static constexpr std::string_view FadeMidProperty = "--cut-fade-mid";
  static constexpr std::string_view FadeFootProperty = "--cut-fade-foot";
  static constexpr std::string_view EmptyProperty = "--cut-empty";
  static constexpr float Overscan = 1.08F;
  /// The line of the picture, as a fraction of its height, that is put at `SubjectAt` of the
  /// card's.
  static constexpr float SubjectLine = 0.32F;
  static constexpr float SubjectAt = 0.4F;
  static constexpr float FadeAbove = 46;
  static constexpr float FadeBelow = 6;
  /// The bands of a card's height: rows are never further apart than a `Rows`th of it.
  static constexpr int Rows = 24;

  /// The fade's colour at a height, and how much of it shows.
  struct Shade {
    Color Colour;
    float Weight = 0;
  };
  /// What each of the three passes lays down at a height.
  struct Alphas {
    float Art = 0;
    float Scrim = 0;
    float Fade = 0;
  };

  DuelArt();
  ~DuelArt() override;

  /// Shows `card`'s art for deck `deck`; nothing changes for the deck and the very entry shown. No
  /// card shows the "--cut-empty" colour.
  void Show(std::string_view deck, std::shared_ptr<const wire::CatalogueEntry> card);
  const std::shared_ptr<const wire::CatalogueEntry>& Card() const { return card_; }
  const std::shared_ptr<render::Texture>& Texture() const { return texture_; }
  /// The art tier loaded, or the empty text.
  const std::string& ShownTier() const { return shownTier_; }

  /// The top of the caption, in the layer's units; not a number puts it at half the height.
  float CaptionTop() const { return captionTop_; }
  void SetCaptionTop(float top);

  /// Art, scrim and fade, back to front.
  std::vector<ui::CanvasMesh> Draw(float wide, float tall) const override;

  // The drawing's parts, plain functions of their values.
  /// The band edges down the card: never more than a `Rows`th of `tall` apart, and the end of the
  /// cut, the start and end of the fade and the caption line each on a row.
  static std::vector<float> Cuts(float tall, float caption);
  /// Where a picture of `size` lies so as to cover a card of `wide` by `tall`.
  static Rect Crop(float wide, float tall, Vec2 size);
  static Shade Fade(float y, float tall, float caption, Color mid, Color foot);
  static float Mask(float y, float tall, float caption);
  static Alphas Masked(float y, float tall, float caption, const Shade& fade, Color scrim);

 protected:
  void Resolve() override;

 private:
  void Reload();
  void Swap(std::shared_ptr<render::Texture> next);
  void Forget();

  std::optional<Color> scrim_;
  std::optional<Color> fadeMid_;
  std::optional<Color> fadeFoot_;
  std::optional<Color> empty_;
  std::shared_ptr<render::Texture> texture_;
  std::string shownDeck_;
  std::shared_ptr<const wire::CatalogueEntry> card_;
  std::string shownTier_;
  std::uint64_t asked_ = 0;
  float captionTop_;
};

}  // namespace quennath::menus
